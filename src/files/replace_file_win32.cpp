// Replacing a file on Windows: CreateFile(CREATE_NEW) + WriteFile + FlushFileBuffers + MoveFileEx
// with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH. Paths are 8-bit text in the ANSI code
// page, as everywhere in the program.
#include "files/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "files/file_handle_win32.h"

namespace {

FileWriteResult Failed(const std::string& what, DWORD error) { return {false, what + ": " + SystemMessage(error)}; }

std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + "." + std::to_string(::GetCurrentProcessId()) + "." + std::to_string(counter++) + ".tmp";
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {false, path + " is not a file"};
        if (attributes & FILE_ATTRIBUTE_READONLY) return {false, path + " is read-only"};
    }
    const std::string temporary = TemporaryNameFor(path);
    HANDLE raw = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return Failed("cannot create a file in the folder of " + path, ::GetLastError());
    FileHandle file(raw);
    auto fail = [&](const std::string& what) {
        const DWORD error = ::GetLastError();
        file.reset();
        ::DeleteFileA(temporary.c_str());
        return Failed(what, error);
    };
    if (!WriteAll(file.get(), bytes)) return fail("cannot write " + path);
    if (!::FlushFileBuffers(file.get())) return fail("cannot flush " + path + " to disk");
    if (!::CloseHandle(file.release())) return fail("cannot write " + path);
    if (!::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail("cannot replace " + path);
    return {true, {}};
}
