#include "settings/system_profile_store.h"

#include <windows.h>

#include <algorithm>
#include <vector>

std::string SystemProfileStore::GetString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue, size_t bufferSize) const {
    if (bufferSize == 0) return {};
    std::vector<char> buffer(bufferSize, '\0');
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), path_.c_str());
    return std::string(buffer.data(), std::min<size_t>(length, buffer.size() - 1));
}

int SystemProfileStore::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, path_.c_str()));
}

bool SystemProfileStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) != FALSE;
}

std::unique_ptr<ProfileStore> MakePlatformProfileStore(const std::string& path) {
    return std::make_unique<SystemProfileStore>(path);
}
