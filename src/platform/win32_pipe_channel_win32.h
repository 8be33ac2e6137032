#pragma once
// Win32PipeChannel: the program's ends of the two anonymous pipes to the browser as a
// ByteChannel. Anonymous pipes have no overlapped reads, so a read first asks how much is there
// and waits in short steps while nothing is, which lets Close end it at once; a write blocks only
// while the browser does not read, and Close cancels it.

#include <windows.h>

#include <atomic>

#include "platform/browser_connection.h"

class Win32PipeChannel final : public ByteChannel {
public:
    // Takes both handles (closed with the channel).
    Win32PipeChannel(HANDLE read, HANDLE write) : read_(read), write_(write) {}
    ~Win32PipeChannel() override;
    Win32PipeChannel(const Win32PipeChannel&) = delete;
    Win32PipeChannel& operator=(const Win32PipeChannel&) = delete;

    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    bool Write(std::string_view bytes) override;
    void Close() override;

private:
    HANDLE read_;
    HANDLE write_;
    std::atomic<bool> closed_{false};
};
