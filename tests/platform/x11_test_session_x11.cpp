/*
 * Starts helper programs and a private Xvfb server for the X11 tests, and puts up windows that
 * paint a known pattern and record the input they get. Each window talks to the server over its
 * own connection and has no thread or event loop behind it. Painting and recording happen only
 * while its Process runs, so tests call that inside the condition they give to WaitFor. Failures
 * to start show as an empty server name or a pid of -1. The process owners end their child and
 * wait for it when destroyed.
 */
#include "platform/x11_test_session_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace {

// The environment with the given entries added (replacing ones of the same name).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    // Names are compared up to and including the "=": an extra "DISPLAY=:5" drops an inherited
    // "DISPLAY=:0", so the child sees one entry for that name.
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) entries.push_back(entry);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The pointers borrow the strings' buffers, so the vector must stay alive and unchanged until the
// spawn call returns. The closing null marks the end of the list for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The guard matters: kill with 0 would signal the test's own process group, and with -1 every
// process it may signal. waitpid then blocks until the child is gone and leaves no zombie.
void EndProcess(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = EnvironmentWith(extraEnvironment);
    std::vector<char*> argp = Pointers(args), envp = Pointers(env);
    if (posix_spawnp(&pid_, argp[0], nullptr, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
}

ChildProcess::~ChildProcess() { EndProcess(pid_); }

XvfbServer::XvfbServer(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs only the write end, which it inherits under the same number that is passed
    // to -displayfd.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                                     "tcp", "-noreset"};
    std::vector<char*> argp = Pointers(args);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argp.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, the read below meets end of file if Xvfb
    // exits without writing, instead of waiting forever.
    close(pipeFds[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(pipeFds[0]);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    // "99" becomes ":99"; without a number the name stays empty, which tests check first.
    if (!number.empty()) name_ = ":" + number;
}

XvfbServer::~XvfbServer() { EndProcess(pid_); }

// The condition is tried before the clock is read, so it runs at least once. The limit is only
// checked between tries, so a slow condition can overrun it.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The casts wrap modulo 256: at (40, 10) the first value is 290, stored as 34. Neighbouring pixels
// differ, (0, 0) giving 0, 0, 0 and (1, 0) giving 7, 3, 1, so a capture that is off by one pixel
// is noticed.
Color TestPattern(int x, int y) {
    return MakeColor(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + 3 * x),
                     static_cast<uint8_t>(x ^ (y * 3)));
}

TestWindow::TestWindow(const std::string& display, const Rect& rect, const std::string& title,
                       const std::string& instance, const std::string& className, bool overrideRedirect)
    : width_(OuterWidth(rect)), height_(OuterHeight(rect)) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display_, screen);
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;
    // An override-redirect window is mapped without the window manager stepping in, as menus and
    // tooltips are.
    attributes.override_redirect = overrideRedirect ? True : False;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), rect.left, rect.top, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);
    // Where the test put it, even under a window manager.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = rect.left;
    hints.y = rect.top;
    hints.width = width_;
    hints.height = height_;
    XSetWMNormalHints(display_, window_, &hints);
    XClassHint classHint{const_cast<char*>(instance.c_str()), const_cast<char*>(className.c_str())};
    XSetClassHint(display_, window_, &classHint);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XStoreName(display_, window_, title.c_str());
    XMapRaised(display_, window_);
    // Flushing sends the requests but doesn't wait for the window to appear; callers poll for
    // that.
    XFlush(display_);
}

TestWindow::~TestWindow() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void TestWindow::Draw() {
    const int screen = DefaultScreen(display_);
    XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, 0);
    // The image is created without data because its row length, padding included, is known only
    // afterwards. XDestroyImage releases this buffer with free, so it has to come from the malloc
    // family.
    image->data = static_cast<char*>(calloc(static_cast<size_t>(image->bytes_per_line) * height_, 1));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Color c = TestPattern(x, y);
            XPutPixel(image, x, y, (static_cast<unsigned long>(RedOf(c)) << 16) | (GreenOf(c) << 8) | BlueOf(c));
        }
    XPutImage(display_, window_, DefaultGC(display_, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width_),
              static_cast<unsigned>(height_));
    XDestroyImage(image);  // frees the data too
    // Waits until the server has handled the drawing, so a capture over another connection finds
    // the pattern once shown_ is set.
    XSync(display_, False);
}

void TestWindow::Process() {
    if (!display_) return;
    // XPending keeps this from blocking, as XNextEvent would wait on an empty queue.
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        switch (e.type) {
            case Expose:
                // Exposures come in runs that count down to 0; one full redraw at the last covers
                // them all.
                if (e.xexpose.count == 0) {
                    Draw();
                    shown_ = true;
                }
                break;
            case ButtonPress:
            case ButtonRelease:
                received_.push_back({e.type == ButtonPress ? ReceivedInput::Press : ReceivedInput::Release,
                                     e.xbutton.x, e.xbutton.y, e.xbutton.button, 0, e.xbutton.state});
                break;
            case KeyPress:
                // Index 0 gives the keysym without modifiers, so the 0 key is recorded as XK_0
                // even with Shift held; the modifiers are in the state.
                received_.push_back({ReceivedInput::Key, 0, 0, 0, XLookupKeysym(&e.xkey, 0), e.xkey.state});
                break;
            default: break;
        }
    }
}

void TestWindow::Map() {
    XMapRaised(display_, window_);
    XFlush(display_);
}

void TestWindow::Unmap() {
    XUnmapWindow(display_, window_);
    XFlush(display_);
}

void TestWindow::Raise() {
    XRaiseWindow(display_, window_);
    XFlush(display_);
}

// This only sends a request to the window manager, so without one the window stays as it is.
void TestWindow::Iconify() {
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    XFlush(display_);
}
