#pragma once
// Reading a file by parts, at any offset, so that a file of any size is read a bounded piece at a
// time: the round log may be years of play, or a damaged file of gigabytes.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class FileBytes {
public:
    virtual ~FileBytes() = default;
    // The size when it was opened (or locked): what another program adds meanwhile is not seen.
    virtual std::uintmax_t Size() const = 0;
    // Up to into.size() bytes from `offset`, fewer only at the end; nothing on a read error.
    virtual std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into) = 0;
};

// Bytes in memory (tests, and text already read).
class MemoryBytes : public FileBytes {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::uintmax_t Size() const override { return bytes_.size(); }
    std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into) override;

private:
    std::string_view bytes_;
};

// A file opened for reading. Opening a missing file gives nothing with `missing` set; any other
// failure gives nothing with the reason in `error`.
class ReadFile : public FileBytes {
public:
    static std::unique_ptr<ReadFile> Open(const std::string& path, std::string& error, bool& missing);
    std::uintmax_t Size() const override { return size_; }
    std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into) override;

private:
    ReadFile(std::ifstream in, std::uintmax_t size) : in_(std::move(in)), size_(size) {}
    std::ifstream in_;
    std::uintmax_t size_;
};
