#include "files/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

std::optional<size_t> MemoryBytes::ReadAt(std::uintmax_t offset, std::span<char> into) {
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<size_t>(into.size(), bytes_.size() - static_cast<size_t>(offset));
    std::memcpy(into.data(), bytes_.data() + offset, n);
    return n;
}

std::unique_ptr<ReadFile> ReadFile::Open(const std::string& path, std::string& error, bool& missing) {
    missing = false;
    std::error_code ignored;
    const auto status = std::filesystem::status(path, ignored);
    if (status.type() == std::filesystem::file_type::not_found) {
        missing = true;
        return nullptr;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        error = "cannot read " + path + ": not a file";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) {
        error = "cannot read " + path;
        return nullptr;
    }
    return std::unique_ptr<ReadFile>(new ReadFile(std::move(in), static_cast<std::uintmax_t>(end)));
}

std::optional<size_t> ReadFile::ReadAt(std::uintmax_t offset, std::span<char> into) {
    if (offset >= size_) return 0;
    const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(into.size(), size_ - offset));
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    in_.read(into.data(), static_cast<std::streamsize>(want));
    if (in_.bad()) return std::nullopt;
    return static_cast<size_t>(in_.gcount());
}
