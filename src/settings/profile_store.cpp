#include "settings/profile_store.h"

ProfileWriteResult ProfileStore::WriteEntries(const std::vector<ProfileEntry>& entries) {
    ProfileWriteResult result;
    for (const ProfileEntry& entry : entries) {
        if (!WriteString(entry.section, entry.key, entry.value)) {
            result.ok = false;
            if (result.error.empty()) result.error = "the key " + entry.key + " could not be written";
        }
    }
    return result;
}
