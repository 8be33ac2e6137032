#pragma once
// CConfig: single keys of the settings file "Zorvik.ini" beside the executable (its path:
// SettingsFilePath in platform/program_location.h). An instance is
// made for each load or save and dropped after it; the storage behind it is the platform's
// profile store unless one is handed in (tests run the same logic on both backends).

#include <memory>
#include <string>

#include "settings/profile_store.h"

// The string reader's buffer: values come back with at most 32,766 characters.
inline constexpr size_t kSettingsStringBufferSize = 32767;

class CConfig {
public:
    // The settings file beside the executable, on the platform's profile store.
    CConfig();
    // A settings file at the given path, on the platform's profile store.
    explicit CConfig(std::string path);
    // A settings file at the given path on the given store.
    CConfig(std::string path, std::unique_ptr<ProfileStore> store);
    virtual ~CConfig();

    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    const std::string& Path() const { return path_; }

    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Both return false when the file could not be written; callers may ignore it.
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& text);
    // All keys of one save; see ProfileStore::WriteEntries.
    ProfileWriteResult WriteEntries(const std::vector<ProfileEntry>& entries);

private:
    std::string path_;
    std::unique_ptr<ProfileStore> store_;
};
