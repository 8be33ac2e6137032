#pragma once
// The demo game as a process of its own for an end-to-end run: started with a command line, its
// window waited for, and closed (or ended) when the run is over.

#include <windows.h>

#include <string>

class DemoProcess {
public:
    DemoProcess() = default;
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;
    // Closes the game's window and waits a little for the process, then ends it.
    ~DemoProcess();

    // Starts the game with this command line (the program's quoted path first) and waits up to
    // 20 s for its window; nullptr when either fails.
    HWND Start(const std::string& commandLine);

private:
    PROCESS_INFORMATION info_{};
    HWND game_ = nullptr;
};
