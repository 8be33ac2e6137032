#include "platform/program_location.h"

#include <windows.h>

#include <vector>

namespace {
// The longest path the system can name (the "\\?\" form).
constexpr std::size_t kLongestPath = 32768;
}  // namespace

char ProgramPathSeparator() { return '\\'; }

std::string ExecutablePath() {
    // Grow the buffer until the whole path fits; a path longer than MAX_PATH is not cut short.
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return std::string(buffer.data(), length);
        if (buffer.size() >= kLongestPath) return {};
        buffer.resize(buffer.size() * 2);
    }
}
