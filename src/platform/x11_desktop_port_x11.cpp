// X11DesktopPort: the connection, the window operations, time and the message pump.

#include "platform/x11_desktop_port.h"

#include <X11/Xresource.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "platform/window_class_map.h"
#include "platform/x11_display_x11.h"
#include "platform/x11_stacking_x11.h"

namespace {

// Windows vanish between being listed and being asked about; Xlib's default handler would end
// the program for the BadWindow that follows. Each call checks its own result instead, so the
// handler only has to return.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

constexpr std::size_t kMaxTitle = 249;
constexpr std::size_t kMaxClass = 99;
constexpr long kIconicState = 3;

Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

}  // namespace

X11Display::X11Display(const std::string& name) {
    XInitThreads();
    display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) throw NoXDisplayError("cannot open the X display " + (name.empty() ? "$DISPLAY" : name));
    XSetErrorHandler(IgnoreXError);
    screen = DefaultScreen(display);
    root = RootWindow(display, screen);
    atoms = {Intern(display, "_NET_CLIENT_LIST_STACKING"), Intern(display, "_NET_CLIENT_LIST"),
             Intern(display, "_NET_SUPPORTING_WM_CHECK"),  Intern(display, "_NET_WM_NAME"),
             Intern(display, "UTF8_STRING"),               Intern(display, "_NET_FRAME_EXTENTS"),
             Intern(display, "_NET_WM_STATE"),             Intern(display, "_NET_WM_STATE_HIDDEN"),
             Intern(display, "_NET_ACTIVE_WINDOW"),        Intern(display, "WM_STATE")};
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        throw std::runtime_error("the X server has no XTEST extension");
    }
    XSetWindowAttributes clockAttributes{};
    clockAttributes.event_mask = PropertyChangeMask;
    clock = XCreateWindow(display, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &clockAttributes);
    // Shared memory works only where client and server share the machine: a local display.
    const char* shown = DisplayString(display);
    shmUsable = XShmQueryExtension(display) && shown && shown[0] == ':';
    if (XImage* probe = XGetImage(display, root, 0, 0, 1, 1, AllPlanes, ZPixmap))
        XDestroyImage(probe);
    else
        rootReadable = shmUsable = false;
}

X11Display::~X11Display() {
    shm.Release();  // the segment is detached while the connection still exists
    XCloseDisplay(display);
}

std::vector<unsigned long> WindowProperty32(Display* display, Window w, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, w, property, 0, 65536, False, type, &actualType, &format, &count, &after,
                           &data) != Success)
        return items;
    if (data && format == 32 && actualType == type) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

std::optional<std::string> WindowPropertyText(Display* display, Window w, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, w, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) != Success)
        return std::nullopt;
    std::optional<std::string> text;
    if (data && format == 8 && actualType == type) text = std::string(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
}

X11DesktopPort::X11DesktopPort(const std::string& displayName) : x_(std::make_unique<X11Display>(displayName)) {
    // The server hands the resources over once, when the connection opens: read them once.
    SetDisplayDpi(static_cast<int32_t>(ResourceScale() * 96.0 + 0.5));
}

X11DesktopPort::~X11DesktopPort() = default;

int X11DesktopPort::ConnectionFd() const { return ConnectionNumber(x_->display); }

bool X11DesktopPort::UsesSharedMemory() const { return x_->shmUsable; }

const char* X11DesktopPort::CaptureWay() const {
    if (!x_->rootReadable) return "window by window (the X server does not let the screen be read)";
    return x_->shmUsable ? "shared-memory capture" : "plain capture";
}

bool X11DesktopPort::HasWindowManager() {
    // EWMH: the root names a check window, and that window names itself.
    const auto check = WindowProperty32(x_->display, x_->root, x_->atoms.netSupportingWmCheck, XA_WINDOW);
    if (check.empty()) return false;
    const auto self = WindowProperty32(x_->display, check[0], x_->atoms.netSupportingWmCheck, XA_WINDOW);
    return !self.empty() && self[0] == check[0];
}

std::vector<WindowHandle> X11DesktopPort::TopLevelWindows() {
    // Bottom to top first, whichever source answers.
    std::vector<Window> windows;
    if (HasWindowManager()) {
        windows = WindowProperty32(x_->display, x_->root, x_->atoms.netClientListStacking, XA_WINDOW);
        // Some window managers keep only the list in the order clients came: the server's
        // stacking order sorts it.
        if (windows.empty())
            windows = InStackingOrder(x_->display, x_->root,
                                      WindowProperty32(x_->display, x_->root, x_->atoms.netClientList, XA_WINDOW));
    }
    // Without a window manager (or one that lists nothing), the mapped windows below the root. An
    // override-redirect window is a pop-up, never an application's top-level window.
    if (windows.empty()) windows = MappedTopLevels(x_->display, x_->root, x_->atoms.wmState);
    return {windows.rbegin(), windows.rend()};
}

std::vector<WindowHandle> X11DesktopPort::ChildWindows(WindowHandle parent) {
    // Every descendant, parents before their children, as EnumChildWindows lists them.
    std::vector<WindowHandle> all;
    std::vector<Window> pending{static_cast<Window>(parent)};
    std::vector<Window> children;
    while (!pending.empty()) {
        const Window w = pending.back();
        pending.pop_back();
        Window up = 0;
        if (!QueryTree(x_->display, w, children, up)) continue;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {  // topmost first
            all.push_back(*it);
            pending.insert(pending.begin(), *it);
        }
    }
    return all;
}

std::string X11DesktopPort::WindowTitle(WindowHandle w) {
    auto title = WindowPropertyText(x_->display, w, x_->atoms.netWmName, x_->atoms.utf8String);
    if (!title) title = WindowPropertyText(x_->display, w, XA_WM_NAME, XA_STRING);
    std::string text = title.value_or("");
    if (text.size() > kMaxTitle) text.resize(kMaxTitle);
    return text;
}

std::string X11DesktopPort::ClassName(WindowHandle w) {
    XClassHint hint{};
    if (!XGetClassHint(x_->display, w, &hint)) return {};
    std::string name = EngineClassName(hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (name.size() > kMaxClass) name.resize(kMaxClass);
    return name;
}

bool X11DesktopPort::WindowRect(WindowHandle w, Rect& out) {
    XWindowAttributes attributes{};
    if (w == kNoWindow || !XGetWindowAttributes(x_->display, w, &attributes)) return false;
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x_->display, w, x_->root, 0, 0, &x, &y, &child)) return false;
    const auto frame = WindowProperty32(x_->display, w, x_->atoms.netFrameExtents, XA_CARDINAL);
    const int border = attributes.border_width;
    const long left = frame.size() == 4 ? static_cast<long>(frame[0]) : border;
    const long right = frame.size() == 4 ? static_cast<long>(frame[1]) : border;
    const long top = frame.size() == 4 ? static_cast<long>(frame[2]) : border;
    const long bottom = frame.size() == 4 ? static_cast<long>(frame[3]) : border;
    out = {static_cast<int32_t>(x - left), static_cast<int32_t>(y - top),
           static_cast<int32_t>(x + attributes.width + right), static_cast<int32_t>(y + attributes.height + bottom)};
    return true;
}

bool X11DesktopPort::IsVisible(WindowHandle w) {
    XWindowAttributes attributes{};
    return w != kNoWindow && XGetWindowAttributes(x_->display, w, &attributes) && attributes.map_state == IsViewable;
}

bool X11DesktopPort::IsMinimized(WindowHandle w) {
    for (unsigned long state : WindowProperty32(x_->display, w, x_->atoms.netWmState, XA_ATOM))
        if (state == x_->atoms.netWmStateHidden) return true;
    const auto icccm = WindowProperty32(x_->display, w, x_->atoms.wmState, x_->atoms.wmState);
    return !icccm.empty() && static_cast<long>(icccm[0]) == kIconicState;
}

bool X11DesktopPort::IsWindow(WindowHandle w) {
    XWindowAttributes attributes{};
    return w != kNoWindow && XGetWindowAttributes(x_->display, w, &attributes) != 0;
}

bool X11DesktopPort::IsManagedClient(WindowHandle w) {
    for (unsigned long client : WindowProperty32(x_->display, x_->root, x_->atoms.netClientList, XA_WINDOW))
        if (client == w) return true;
    return false;
}

WindowHandle X11DesktopPort::Parent(WindowHandle w) {
    if (w == kNoWindow || w == x_->root) return kNoWindow;
    // A managed window sits inside its frame, but to the program it is a top-level window.
    if (IsManagedClient(w)) return x_->root;
    std::vector<Window> children;
    Window parent = 0;
    return QueryTree(x_->display, w, children, parent) ? parent : kNoWindow;
}

// The ancestor right below the root: X has no owned windows among the parents, so a transient
// pop-up is a top-level window of its own here too.
WindowHandle X11DesktopPort::RootAncestor(WindowHandle w) {
    if (w == kNoWindow || w == x_->root) return w;
    for (;;) {
        const WindowHandle up = Parent(w);
        if (up == kNoWindow) return kNoWindow;
        if (up == x_->root) return w;
        w = up;
    }
}

WindowHandle X11DesktopPort::DesktopWindow() { return x_->root; }

WindowHandle X11DesktopPort::ForegroundWindow() {
    if (HasWindowManager()) {
        const auto active = WindowProperty32(x_->display, x_->root, x_->atoms.netActiveWindow, XA_WINDOW);
        return active.empty() ? kNoWindow : active[0];
    }
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x_->display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == x_->root) return kNoWindow;
    // The focus may sit in a child: the foreground window is its ancestor below the root.
    for (WindowHandle w = focus;;) {
        const WindowHandle up = Parent(w);
        if (up == kNoWindow) return kNoWindow;
        if (up == x_->root) return w;
        w = up;
    }
}

std::vector<WindowHandle> X11DesktopPort::WindowsAbove(WindowHandle w) {
    const std::vector<Window> above = ShownAbove(x_->display, x_->root, static_cast<Window>(w), x_->atoms.wmState);
    return {above.begin(), above.end()};
}

WindowHandle X11DesktopPort::WindowFromPoint(Point p) {
    // Every mapped window counts, pop-ups the window manager never lists included.
    const Window shown = WindowShownAt(x_->display, x_->root, p.x, p.y, x_->atoms.wmState);
    return shown != 0 ? shown : x_->root;
}

bool X11DesktopPort::SetForeground(WindowHandle w) {
    if (!IsWindow(w)) return false;
    if (HasWindowManager()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = x_->atoms.netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // the request comes from a pager-like tool, which WMs honour
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_->display, x_->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XRaiseWindow(x_->display, w);
        XSetInputFocus(x_->display, w, RevertToParent, CurrentTime);
    }
    XSync(x_->display, False);
    return true;
}

void X11DesktopPort::SetTitle(WindowHandle w, const std::string& title) {
    XChangeProperty(x_->display, w, x_->atoms.netWmName, x_->atoms.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XStoreName(x_->display, w, title.c_str());
    XFlush(x_->display);
}

int32_t X11DesktopPort::ScreenWidth() { return DisplayWidth(x_->display, x_->screen); }
int32_t X11DesktopPort::ScreenHeight() { return DisplayHeight(x_->display, x_->screen); }
Rect X11DesktopPort::VirtualScreen() { return {0, 0, ScreenWidth(), ScreenHeight()}; }

double X11DesktopPort::ResourceScale() {
    const char* resources = XResourceManagerString(x_->display);
    if (!resources) return 1.0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 1.0;
    char* type = nullptr;
    XrmValue value{};
    double scale = 1.0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const double dpi = std::atof(value.addr);
        if (dpi > 0) scale = dpi / 96.0;
    }
    XrmDestroyDatabase(database);
    return scale;
}

int32_t X11DesktopPort::WindowDpi(WindowHandle w) {
    const int32_t own = BrowserOwnDpi(w);
    return own > 0 ? own : dpi_;
}

uint32_t X11DesktopPort::TickCount() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void X11DesktopPort::Sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

LocalDateTime X11DesktopPort::LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void X11DesktopPort::PumpMessages() {
    // The program selects no events on other windows; whatever arrives is drained so the
    // connection's queue never grows.
    while (XPending(x_->display) > 0) {
        XEvent event;
        XNextEvent(x_->display, &event);
    }
    if (pumpHook_) pumpHook_();
}
