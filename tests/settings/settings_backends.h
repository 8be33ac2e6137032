#pragma once
// The profile stores the settings tests run on: the portable INI store everywhere, the system's
// profile functions as well in the Windows runner (see settings_logic_win32_test.cpp).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "settings/config.h"
#include "settings/profile_store.h"
#include "temp_folder.h"

struct ProfileBackend {
    std::string name;
    std::function<std::unique_ptr<ProfileStore>(const std::string& path)> make;
};

inline std::ostream& operator<<(std::ostream& out, const ProfileBackend& backend) { return out << backend.name; }

inline std::string BackendName(const testing::TestParamInfo<ProfileBackend>& info) { return info.param.name; }

// The settings logic tests (settings_logic_test.cpp): each runs on a file of a fresh folder.
class SettingsLogic : public testing::TestWithParam<ProfileBackend> {
protected:
    // A CConfig on a file of the test folder with the given content (no file for nullptr).
    std::unique_ptr<CConfig> ConfigWith(const char* content, const std::string& name = "Zorvik.ini") {
        const std::string path = content ? folder.Write(name, content) : folder.File(name);
        return std::make_unique<CConfig>(path, GetParam().make(path));
    }
    TempFolder folder;
};
