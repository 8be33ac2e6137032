#pragma once
// Storage of one profile (INI) file, read one key at a time and written a key or a whole save at
// a time. Two backends keep the same contract: the system's profile functions in the Windows
// builds, and the portable INI reader and writer (IniFileStore) everywhere, so the settings logic
// can be tested on both.

#include <memory>
#include <string>
#include <vector>

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

struct ProfileWriteResult {
    bool ok = true;
    std::string error;  // why the file could not be written, in words; empty on success

    explicit operator bool() const { return ok; }
};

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

    // Creates or replaces every key of one save. The portable store writes the file once, whole,
    // so it holds all of them or none; the system's functions write them one by one, every one
    // tried even after one fails.
    virtual ProfileWriteResult WriteEntries(const std::vector<ProfileEntry>& entries);
};

// The profile store the platform uses for a file: the system's profile functions on Windows,
// the portable INI store elsewhere.
std::unique_ptr<ProfileStore> MakePlatformProfileStore(const std::string& path);
