#pragma once
// The open X11 connection behind X11DesktopPort: the display, its root window, the atoms the port
// asks about, and the shared-memory image the screen is captured into. Only _x11.cpp files
// include this header.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct X11Atoms {
    Atom netClientListStacking, netClientList, netSupportingWmCheck, netWmName, utf8String, netFrameExtents,
        netWmState, netWmStateHidden, netActiveWindow, wmState;
};

// An XImage in a shared-memory segment, for XShmGetImage; released with the connection.
class ShmImage {
public:
    ShmImage() = default;
    ~ShmImage();
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    // An image of at least width x height, made anew when the last one is smaller. nullptr when
    // the segment cannot be made or attached.
    XImage* Ensure(Display* display, int width, int height);
    void Release();

private:

    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
};

struct X11Display {
    Display* display = nullptr;
    Window root = 0;
    int screen = 0;
    X11Atoms atoms{};
    bool shmUsable = false;
    // The root window's pixels can be read. XWayland refuses (BadMatch): each window's own are
    // read instead.
    bool rootReadable = true;
    ShmImage shm;
    // An unmapped input-only window of the port's own whose property changes tell the server's
    // time (ServerTime).
    Window clock = 0;

    explicit X11Display(const std::string& name);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;
};

// Window properties as their item types (32-bit items arrive as long, as Xlib hands them over).
std::vector<unsigned long> WindowProperty32(Display* display, Window w, Atom property, Atom type);
std::optional<std::string> WindowPropertyText(Display* display, Window w, Atom property, Atom type);

// The X server's time now, from the change of a property on the port's own window.
Time ServerTime(X11Display& x);

// XID of the virtual key's keysym; NoSymbol when the program does not send that key.
KeySym KeySymForVirtualKey(int virtualKey);
