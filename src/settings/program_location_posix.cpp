// The native build's answers where the Windows builds ask the system (see the _win32 files):
// the executable's path from /proc and the portable INI store for profile files.
#ifndef _WIN32

#include <filesystem>
#include <system_error>

#include "settings/ini_file_store.h"
#include "settings/program_location.h"

char ProgramPathSeparator() { return '/'; }

std::string ExecutablePath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

std::unique_ptr<ProfileStore> MakePlatformProfileStore(const std::string& path) {
    return std::make_unique<IniFileStore>(path);
}

#endif
