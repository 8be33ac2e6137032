#include "platform/win32_pipe_channel_win32.h"

#include <algorithm>

namespace {

// How long a read waits between two looks at an empty pipe.
constexpr DWORD kEmptyPipeWait = 5;

}  // namespace

Win32PipeChannel::~Win32PipeChannel() {
    CloseHandle(read_);
    CloseHandle(write_);
}

std::ptrdiff_t Win32PipeChannel::Read(char* buffer, std::size_t size) {
    for (;;) {
        if (closed_) return -1;
        DWORD available = 0;
        if (!PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr))
            return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
        if (available == 0) {
            Sleep(kEmptyPipeWait);
            continue;
        }
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>({size, available, 1u << 20}));
        if (!ReadFile(read_, buffer, want, &got, nullptr)) return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
        return static_cast<std::ptrdiff_t>(got);
    }
}

bool Win32PipeChannel::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (closed_) return false;
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(write_, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

void Win32PipeChannel::Close() {
    closed_ = true;
    CancelIoEx(write_, nullptr);
}
