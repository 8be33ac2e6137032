#include "support/program_folder.h"

#include <windows.h>

#include "support/windows_path.h"

std::string ProgramFolder() {
    // Long paths are possible even when MAX_PATH is the usual limit: grow until the name fits.
    constexpr std::size_t kLongestPath = 32768;
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return FolderOfPath(path);
        }
        if (path.size() >= kLongestPath) return {};
        path.resize(path.size() * 2);
    }
}
