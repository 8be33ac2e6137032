#pragma once
// The Windows profile functions on one file (Windows builds only).

#include <string>

#include "settings/profile_store.h"

class SystemProfileStore : public ProfileStore {
public:
    explicit SystemProfileStore(std::string path) : path_(std::move(path)) {}

    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, size_t bufferSize) const override;
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const override;
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override;

private:
    std::string path_;
};
