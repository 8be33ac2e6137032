#include "settings/config.h"

#include <string>

#include "platform/program_location.h"

CConfig::CConfig() : CConfig(SettingsFilePath()) {}

CConfig::CConfig(std::string path) : path_(std::move(path)), store_(MakePlatformProfileStore(path_)) {}

CConfig::CConfig(std::string path, std::unique_ptr<ProfileStore> store)
    : path_(std::move(path)), store_(std::move(store)) {}

CConfig::~CConfig() = default;

int CConfig::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    return store_->GetInt(section, key, defaultValue);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    return store_->GetString(section, key, defaultValue, kSettingsStringBufferSize);
}

bool CConfig::WriteInt(const std::string& section, const std::string& key, int value) {
    return store_->WriteString(section, key, std::to_string(value));
}

bool CConfig::WriteString(const std::string& section, const std::string& key, const std::string& text) {
    return store_->WriteString(section, key, text);
}

ProfileWriteResult CConfig::WriteEntries(const std::vector<ProfileEntry>& entries) {
    return store_->WriteEntries(entries);
}
