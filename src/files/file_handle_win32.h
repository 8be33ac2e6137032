#pragma once
// What the Windows file writers share: an owned file handle and the system's words for an error.

#include <windows.h>

#include <string>

#include "window_kit/unique_handle.h"

struct CloseFileHandle {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using FileHandle = UniqueHandle<HANDLE, CloseFileHandle>;

// The system's message for an error code, without its closing full stop and line end.
inline std::string SystemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}
