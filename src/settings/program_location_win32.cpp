#include "settings/program_location.h"

#include <windows.h>

#include <vector>

char ProgramPathSeparator() { return '\\'; }

std::string ExecutablePath() {
    // Grow the buffer until the whole path fits; a path longer than MAX_PATH is not cut short.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return std::string(buffer.data(), length);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}
