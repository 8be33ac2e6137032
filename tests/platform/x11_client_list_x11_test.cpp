// The X11 desktop port under a window manager that keeps _NET_CLIENT_LIST but not
// _NET_CLIENT_LIST_STACKING (some tiling managers do): the windows are still listed, topmost
// first as the server stacks them, a client inside a frame of the manager's stands for the frame,
// and a pop-up over a client is what shows there.

#include <X11/Xatom.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11_desktop_port.h"
#include "platform/x11_test_session_x11.h"

namespace {

// The window manager's part, played on a connection of its own: it announces itself on the root,
// marks the windows it manages with WM_STATE, lists them in _NET_CLIENT_LIST in the order they
// came, and puts some of them into frames as reparenting managers do.
class ClientListOnlyManager {
public:
    explicit ClientListOnlyManager(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (!d_) return;
        root_ = DefaultRootWindow(d_);
        check_ = XCreateSimpleWindow(d_, root_, -10, -10, 1, 1, 0, 0, 0);
        const Atom supporting = XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False);
        for (Window w : {root_, check_}) SetWindows(w, supporting, {check_});
        XSync(d_, False);
    }
    ~ClientListOnlyManager() {
        if (d_) XCloseDisplay(d_);  // its frames and check window go with the connection
    }
    ClientListOnlyManager(const ClientListOnlyManager&) = delete;
    ClientListOnlyManager& operator=(const ClientListOnlyManager&) = delete;

    bool Connected() const { return d_ != nullptr; }

    // Manages the client where it is, or inside a new frame (put on top) with room for a title.
    void Manage(Window client, bool framed) {
        if (framed) {
            XWindowAttributes a{};
            XGetWindowAttributes(d_, client, &a);
            const Window frame = XCreateSimpleWindow(d_, root_, a.x, a.y - kTitle, static_cast<unsigned>(a.width),
                                                     static_cast<unsigned>(a.height + kTitle), 0, 0, 0x808080);
            XReparentWindow(d_, client, frame, 0, kTitle);
            XMapRaised(d_, frame);
            frames_.push_back(frame);
        }
        const long normalState[2] = {1, 0};
        const Atom wmState = XInternAtom(d_, "WM_STATE", False);
        XChangeProperty(d_, client, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(normalState), 2);
        clients_.push_back(client);
        SetWindows(root_, XInternAtom(d_, "_NET_CLIENT_LIST", False), clients_);
        XSync(d_, False);
    }
    // Raises the root's child: a frame, or an unframed client.
    void Raise(Window w) {
        XRaiseWindow(d_, w);
        XSync(d_, False);
    }
    Window FrameOf(std::size_t managedIndex) const { return frames_.at(managedIndex); }

    static constexpr int kTitle = 20;

private:
    void SetWindows(Window on, Atom property, const std::vector<Window>& windows) {
        std::vector<long> items(windows.begin(), windows.end());
        XChangeProperty(d_, on, property, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
    }

    Display* d_ = nullptr;
    Window root_ = 0, check_ = 0;
    std::vector<Window> clients_, frames_;
};

TEST(X11ClientListOnly, ListsClientsInStackingOrderAndSeesPopUps) {
    XvfbServer server(1024, 768);
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
    X11DesktopPort port(server.Name());
    ClientListOnlyManager manager(server.Name());
    ASSERT_TRUE(manager.Connected());
    ASSERT_TRUE(port.HasWindowManager());

    // Shown in this order, each on top of the one before; the game overlaps the other two.
    TestWindow game(server.Name(), {100, 100, 600, 500}, "Vanta - Chromium", "127.0.0.1__", "Chromium");
    TestWindow editor(server.Name(), {400, 300, 900, 700}, "Editor", "code", "Code");
    TestWindow terminal(server.Name(), {50, 450, 350, 650}, "Terminal", "xterm", "XTerm");
    for (TestWindow* w : {&game, &editor, &terminal})
        ASSERT_TRUE(WaitFor([&] {
            w->Process();
            return w->Shown();
        }));
    // The game goes into a frame, which comes on top; the client list keeps the order of coming.
    manager.Manage(game.Id(), true);
    manager.Manage(editor.Id(), false);
    manager.Manage(terminal.Id(), false);
    const WindowHandle frame = manager.FrameOf(0);

    using Order = std::vector<WindowHandle>;
    EXPECT_EQ(port.TopLevelWindows(), (Order{game.Id(), terminal.Id(), editor.Id()}));
    EXPECT_EQ(port.WindowFromPoint({450, 350}), game.Id());  // the game's frame, over the editor
    EXPECT_EQ(port.WindowFromPoint({150, 90}), game.Id());   // its title bar
    EXPECT_EQ(port.Parent(game.Id()), port.DesktopWindow());
    EXPECT_EQ(port.RootAncestor(game.Id()), game.Id());

    manager.Raise(editor.Id());
    EXPECT_EQ(port.TopLevelWindows(), (Order{editor.Id(), game.Id(), terminal.Id()}));
    EXPECT_EQ(port.WindowFromPoint({450, 350}), editor.Id());
    manager.Raise(frame);
    EXPECT_EQ(port.TopLevelWindows(), (Order{game.Id(), editor.Id(), terminal.Id()}));
    EXPECT_EQ(port.WindowFromPoint({450, 350}), game.Id());

    // A pop-up the manager never lists shows over the framed game, and is no top-level window.
    TestWindow tooltip(server.Name(), {420, 330, 520, 360}, "", "tooltip", "Tooltip", true);
    ASSERT_TRUE(WaitFor([&] {
        tooltip.Process();
        return tooltip.Shown();
    }));
    EXPECT_EQ(port.WindowFromPoint({450, 350}), tooltip.Id());
    EXPECT_EQ(port.TopLevelWindows(), (Order{game.Id(), editor.Id(), terminal.Id()}));
}

}  // namespace
