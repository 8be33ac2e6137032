#pragma once
// What the X11 port's tests run against: a private Xvfb display, optionally a real window manager
// (openbox) on it, and windows of the test's own, drawn with known pixels, that record the clicks
// and keys they receive.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "picture/color.h"
#include "picture/geometry.h"

// A program started with posix_spawnp, ended (SIGTERM, then waited for) when this goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself (-displayfd).
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& Name() const { return name_; }  // ":N", empty when it did not start

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Polls until the condition holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10));

// The colour the test windows show at a window-relative pixel: every pixel differs from its
// neighbours, so a capture one pixel off shows.
Color TestPattern(int x, int y);

struct ReceivedInput {
    enum Kind { Press, Release, Key } kind;
    int x = 0, y = 0;          // window-relative (clicks)
    unsigned int button = 0;   // 1 left, 2 middle, 3 right
    unsigned long keysym = 0;  // keys
    unsigned int state = 0;    // modifiers held
};

// A top-level window of the test's own, on its own connection, showing TestPattern. An
// override-redirect one is a pop-up (a context menu, a tooltip): the window manager never sees it.
class TestWindow {
public:
    TestWindow(const std::string& display, const Rect& rect, const std::string& title, const std::string& instance,
               const std::string& className, bool overrideRedirect = false);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window Id() const { return window_; }
    // Handles pending events: redraws after exposure, records clicks and keys.
    void Process();
    const std::vector<ReceivedInput>& Received() const { return received_; }
    void Map();
    void Unmap();
    void Raise();
    void Iconify();
    // True once the window is mapped and its pixels drawn.
    bool Shown() const { return shown_; }

private:
    void Draw();

    Display* display_ = nullptr;
    Window window_ = 0;
    int width_ = 0, height_ = 0;
    bool shown_ = false;
    std::vector<ReceivedInput> received_;
};
