// The native build's executable path, from the process's own link in /proc; the Windows builds
// ask the system (program_location_win32.cpp).

#include <filesystem>
#include <system_error>

#include "platform/program_location.h"

char ProgramPathSeparator() { return '/'; }

std::string ExecutablePath() {
    std::error_code ec;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
