#pragma once
// The portable profile store: IniDocument on a file. Each call reads the file afresh, as the
// system's profile functions do, so two stores on one file always agree. A file that starts with
// a UTF-16 byte order mark is read and written as UTF-16, as the system does (see
// profile_file_encoding.h).
//
// A write reads the file, changes the lines of its keys and replaces the file whole (see
// files/replace_file.h): a full disk or a crash leaves the old file, never a cut one, and the
// failure comes back in words.

#include <string>

#include "settings/profile_store.h"

class IniFileStore : public ProfileStore {
public:
    explicit IniFileStore(std::string path) : path_(std::move(path)) {}

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, size_t bufferSize) const override;
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    ProfileWriteResult WriteEntries(const std::vector<ProfileEntry>& entries) override;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The size of the buffer the system's integer reader reads a value into.
inline constexpr size_t kProfileIntBufferSize = 30;
