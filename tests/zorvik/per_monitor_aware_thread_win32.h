#pragma once
// Windows this thread creates from now on see the display as a per-monitor aware program does
// (the program is, from its manifest), so that on a scaled display they lay themselves out for the
// real dpi; the former awareness comes back at the end. Nothing changes where the system lacks
// the call. The screenshot tests make their windows under one.

#include <windows.h>

namespace win32_test {

class PerMonitorAwareThread {
public:
    PerMonitorAwareThread() {
        set_ = reinterpret_cast<SetAwareness>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleA("user32.dll"), "SetThreadDpiAwarenessContext")));
        if (set_) former_ = set_(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
    ~PerMonitorAwareThread() {
        if (set_ && former_) set_(former_);
    }
    PerMonitorAwareThread(const PerMonitorAwareThread&) = delete;
    PerMonitorAwareThread& operator=(const PerMonitorAwareThread&) = delete;

private:
    using SetAwareness = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
    SetAwareness set_ = nullptr;
    DPI_AWARENESS_CONTEXT former_ = nullptr;
};

}  // namespace win32_test
