// Appending to a file on Windows: a handle with the right to append only (every write then goes to
// the end as one step, whoever else appends) + one WriteFile + FlushFileBuffers.

#include "files/append_file.h"

#include <windows.h>

#include "files/file_handle_win32.h"

FileWriteResult AppendToFile(const std::string& path, std::string_view bytes) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {false, path + " is not a file"};
        if (attributes & FILE_ATTRIBUTE_READONLY) return {false, path + " is read-only"};
    }
    HANDLE raw = ::CreateFileA(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return {false, "cannot open " + path + ": " + SystemMessage(::GetLastError())};
    FileHandle file(raw);
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return {false, "cannot write " + path + ": " + SystemMessage(::GetLastError())};
    if (written != bytes.size()) return {false, "cannot write " + path + ": the disk is full"};
    if (!::FlushFileBuffers(file.get()))
        return {false, "cannot write " + path + ": " + SystemMessage(::GetLastError())};
    return {true, {}};
}

