#pragma once
// The news strip in an end-to-end run. With a ticker file served on 127.0.0.1 the strip must
// appear at the bottom of the assistant's window, show the file's news, scroll, and go when its
// entry runs out; with the server down no strip may appear and the run goes on the same.
//
// The address reaches the assistant through the environment variable it reads at start-up, so
// the watch must be made before the main window.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "picture/image_buffer.h"

class LocalHttpServer;

class TickerWatch {
public:
    enum class Mode { Served, ServerDown };

    explicit TickerWatch(Mode mode);
    ~TickerWatch();
    TickerWatch(const TickerWatch&) = delete;
    TickerWatch& operator=(const TickerWatch&) = delete;

    // Looks at the assistant's window once.
    void Tick(DWORD now, HWND mainWindow);
    // The watch has seen what it waits for (served: the strip came and went).
    bool Done() const;
    std::vector<std::string> Failures() const;
    // What was seen, for the run's summary.
    std::string Seen() const;

private:
    void Watch(DWORD now, HWND mainWindow, HWND strip);

    Mode mode_;
    std::unique_ptr<LocalHttpServer> server_;
    DWORD startedAt_;
    std::vector<std::string> failures_;
    bool appeared_ = false;
    bool scrolled_ = false;
    bool gone_ = false;
    bool placed_ = false;
    std::string text_;
    DWORD appearedAt_ = 0;
    DWORD goneAt_ = 0;
    ImageBuffer firstPicture_;
};
