#pragma once
// Storage of one profile (INI) file, read and written one key at a time. Two backends keep the
// same contract: the system's profile functions in the Windows builds, and the portable INI
// reader and writer (IniFileStore) everywhere, so the settings logic can be tested on both.

#include <memory>
#include <string>

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // The value of key in section, or defaultValue when the file, the section or the key is
    // missing or the key has no '='. At most bufferSize - 1 characters come back, as the system
    // reader fills a buffer of bufferSize characters; a value in matching quotes loses them.
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue, size_t bufferSize) const = 0;

    // The value read as an integer the way the system does (see ParseProfileInteger), or
    // defaultValue when the key is missing or its value is empty.
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) const = 0;

    // Creates or replaces the key; false when the file could not be written.
    virtual bool WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// The profile store the platform uses for a file: the system's profile functions on Windows,
// the portable INI store elsewhere.
std::unique_ptr<ProfileStore> MakePlatformProfileStore(const std::string& path);
