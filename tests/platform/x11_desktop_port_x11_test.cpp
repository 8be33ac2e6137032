// The X11 desktop port against windows of the test's own on a private Xvfb display, once without
// and once with a real window manager (openbox): window list and stacking order, titles and
// classes, exact pixels at window-relative places, clicks, the Ctrl+0 chord arriving as one act
// (and waiting while keys or buttons are held), pop-ups that cover the game, a menu holding the
// pointer, child windows and their parents.

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/desktop_input.h"
#include "platform/x11_desktop_port.h"
#include "platform/x11_test_session_x11.h"

namespace {

class X11PortTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_FALSE(server_.Name().empty()) << "Xvfb did not start";
        port_ = std::make_unique<X11DesktopPort>(server_.Name());
        if (WithWindowManager()) {
            wm_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                 std::vector<std::string>{"DISPLAY=" + server_.Name()});
            ASSERT_TRUE(WaitFor([&] { return port_->HasWindowManager(); })) << "openbox did not start";
            // Openbox announces itself before it takes map requests: it is ready once it manages
            // a window (one mapped too early is mapped again). That window stays for the test, so
            // its id is not handed to a later window while openbox may still remember it.
            ready_ = std::make_unique<TestWindow>(server_.Name(), Rect{0, 0, 30, 30}, "ready", "ready", "Ready");
            ASSERT_TRUE(WaitFor([&] {
                ready_->Map();
                return Listed(ready_->Id());
            })) << "openbox manages no window";
        } else {
            ASSERT_FALSE(port_->HasWindowManager());
        }
    }

    bool WithWindowManager() const { return GetParam(); }

    std::unique_ptr<TestWindow> Open(const Rect& r, const std::string& title, const std::string& instance = "probe",
                                     const std::string& className = "Probe") {
        auto w = std::make_unique<TestWindow>(server_.Name(), r, title, instance, className);
        TestWindow* raw = w.get();
        int polls = 0;
        EXPECT_TRUE(WaitFor([&] {
            raw->Process();
            // A map request the window manager missed is made again.
            if (++polls % 25 == 0 && !port_->IsVisible(raw->Id())) raw->Map();
            Rect outer;
            return raw->Shown() && port_->IsVisible(raw->Id()) && port_->WindowRect(raw->Id(), outer) &&
                   Listed(raw->Id());
        })) << title << " did not show: drawn " << raw->Shown() << ", visible " << port_->IsVisible(raw->Id())
           << ", listed " << Listed(raw->Id());
        return w;
    }

    bool Listed(WindowHandle w) {
        const auto all = port_->TopLevelWindows();
        return std::find(all.begin(), all.end(), w) != all.end();
    }
    // Position in the top-level list, topmost first.
    std::ptrdiff_t StackPosition(WindowHandle w) {
        const auto all = port_->TopLevelWindows();
        return std::find(all.begin(), all.end(), w) - all.begin();
    }

    XvfbServer server_{1280, 1024};
    std::unique_ptr<X11DesktopPort> port_;
    std::unique_ptr<ChildProcess> wm_;
    std::unique_ptr<TestWindow> ready_;
};

TEST_P(X11PortTest, ListsWindowsTopmostFirstAndFollowsTheForeground) {
    auto a = Open({100, 100, 600, 500}, "first");
    auto b = Open({300, 250, 800, 650}, "second");
    auto c = Open({900, 100, 1200, 400}, "third");
    // The last one shown is on top.
    EXPECT_LT(StackPosition(c->Id()), StackPosition(b->Id()));
    EXPECT_LT(StackPosition(b->Id()), StackPosition(a->Id()));
    EXPECT_EQ(port_->WindowFromPoint({350, 300}), b->Id());  // a and b overlap here

    ASSERT_TRUE(port_->SetForeground(a->Id()));
    EXPECT_TRUE(WaitFor([&] { return StackPosition(a->Id()) < StackPosition(b->Id()); }));
    EXPECT_TRUE(WaitFor([&] { return port_->ForegroundWindow() == a->Id(); }));
    EXPECT_EQ(port_->WindowFromPoint({350, 300}), a->Id());
    EXPECT_EQ(port_->WindowFromPoint({850, 600}), port_->DesktopWindow());
    EXPECT_EQ(port_->Parent(a->Id()), port_->DesktopWindow());
}

// A browser window holds child windows of its own; the port lists them as EnumChildWindows does
// (each level topmost first, parents before their children) and names their parents.
TEST_P(X11PortTest, ListsChildWindowsParentsFirstAndNamesTheirParents) {
    auto top = Open({100, 100, 600, 500}, "with children");
    Display* d = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(d, nullptr);
    const Window lower = XCreateSimpleWindow(d, top->Id(), 10, 10, 200, 150, 0, 0, 0);
    const Window upper = XCreateSimpleWindow(d, top->Id(), 50, 50, 200, 150, 0, 0, 0);
    const Window inner = XCreateSimpleWindow(d, lower, 5, 5, 50, 50, 0, 0, 0);
    XMapSubwindows(d, lower);
    XMapSubwindows(d, top->Id());
    XSync(d, False);

    EXPECT_EQ(port_->ChildWindows(top->Id()), (std::vector<WindowHandle>{upper, lower, inner}));
    EXPECT_EQ(port_->Parent(inner), lower);
    EXPECT_EQ(port_->Parent(lower), top->Id());
    EXPECT_EQ(port_->RootAncestor(inner), top->Id());
    EXPECT_TRUE(port_->ChildWindows(inner).empty());
    XCloseDisplay(d);
    // Gone windows have neither children nor a parent.
    EXPECT_TRUE(port_->ChildWindows(lower).empty());
    EXPECT_EQ(port_->Parent(lower), kNoWindow);
}

TEST_P(X11PortTest, ReadsTitlesClassesAndRectangles) {
    struct Case {
        std::string title, instance, className, engineClass;
    };
    const Case cases[] = {
        {"Vanta - Play Free Online - Chromium", "127.0.0.1__", "Chromium", "Chrome_WidgetWin_1"},
        {"Spiel \xC3\xBC" "ber alles", "google-chrome", "Google-chrome", "Chrome_WidgetWin_1"},
        {"Terminal", "xterm", "XTerm", "XTerm"},
    };
    int32_t x = 40;
    for (const Case& k : cases) {
        const Rect placed{x, 60, x + 320, 60 + 240};
        auto w = Open(placed, k.title, k.instance, k.className);
        EXPECT_EQ(port_->WindowTitle(w->Id()), k.title);
        EXPECT_EQ(port_->ClassName(w->Id()), k.engineClass);
        Rect outer;
        ASSERT_TRUE(port_->WindowRect(w->Id(), outer));
        // The window's own area lies inside the outer rectangle (exactly it without a frame).
        EXPECT_LE(outer.left, placed.left);
        EXPECT_LE(outer.top, placed.top);
        EXPECT_GE(OuterWidth(outer), 320);
        EXPECT_GE(OuterHeight(outer), 240);
        if (!WithWindowManager()) {
            EXPECT_EQ(outer, placed);
        }
        EXPECT_FALSE(port_->IsMinimized(w->Id()));
        x += 400;
    }
}

TEST_P(X11PortTest, CapturesExactPixelsAtWindowRelativePlaces) {
    auto w = Open({150, 120, 150 + 400, 120 + 300}, "pixels");
    Rect outer;
    ASSERT_TRUE(port_->WindowRect(w->Id(), outer));
    // Where the window's own pixels start inside its outer rectangle (the frame's left and top).
    int frameLeft = 0, frameTop = 0;
    {
        // Find the pattern's origin: the frame, if any, lies on the left and top.
        ImageBuffer all;
        ASSERT_TRUE(port_->CaptureScreen({outer.left, outer.top, outer.right - 1, outer.bottom - 1}, all));
        bool found = false;
        for (int dy = 0; dy < 60 && !found; ++dy)
            for (int dx = 0; dx < 30 && !found; ++dx)
                if (all.PixelAt(dx, dy) == TestPattern(0, 0) && all.PixelAt(dx + 1, dy) == TestPattern(1, 0) &&
                    all.PixelAt(dx, dy + 1) == TestPattern(0, 1) && all.PixelAt(dx + 5, dy + 3) == TestPattern(5, 3)) {
                    frameLeft = dx;
                    frameTop = dy;
                    found = true;
                }
        ASSERT_TRUE(found) << "the window's pixels are not in its outer rectangle";
    }
    if (!WithWindowManager()) {
        EXPECT_EQ(frameLeft + frameTop, 0);
    }

    struct Place {
        Rect inWindow;  // relative to the window's own top-left pixel, inclusive
    };
    const Place places[] = {{{0, 0, 0, 0}}, {{10, 20, 49, 39}}, {{390, 290, 399, 299}}, {{0, 0, 399, 299}}};
    for (const Place& p : places) {
        const Rect screen{outer.left + frameLeft + p.inWindow.left, outer.top + frameTop + p.inWindow.top,
                          outer.left + frameLeft + p.inWindow.right, outer.top + frameTop + p.inWindow.bottom};
        ImageBuffer picture;
        ASSERT_TRUE(port_->CaptureScreen(screen, picture));
        ASSERT_EQ(picture.Width(), InclusiveWidth(p.inWindow));
        ASSERT_EQ(picture.Height(), InclusiveHeight(p.inWindow));
        int wrong = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                wrong += picture.PixelAt(x, y) != TestPattern(p.inWindow.left + x, p.inWindow.top + y);
        EXPECT_EQ(wrong, 0) << "at " << p.inWindow.left << "," << p.inWindow.top;
    }
    // Beyond the screen's edge the picture is black.
    ImageBuffer edge;
    ASSERT_TRUE(port_->CaptureScreen({-2, -2, 1, 1}, edge));
    EXPECT_EQ(edge.PixelAt(0, 0), kBlack);
    EXPECT_EQ(edge.PixelAt(1, 1), kBlack);
}

TEST_P(X11PortTest, ClicksAndTheZoomResetChordArrive) {
    auto w = Open({200, 150, 200 + 500, 150 + 450}, "input");
    ASSERT_TRUE(port_->SetForeground(w->Id()));
    ASSERT_TRUE(WaitFor([&] { return port_->ForegroundWindow() == w->Id(); }));
    DesktopInput input(*port_);
    Rect outer;
    ASSERT_TRUE(port_->WindowRect(w->Id(), outer));
    const Point origin = input.WindowPointToScreen(w->Id(), 0, 0);
    ASSERT_EQ(origin, (Point{outer.left, outer.top}));

    // A one-pixel target: the click must land on exactly that pixel.
    ASSERT_TRUE(input.Click(w->Id(), {120, 90, 121, 91}, 0, false, 0, 10));
    EXPECT_EQ(port_->CursorPos(), (Point{outer.left + 120, outer.top + 90}));
    ASSERT_TRUE(input.Click(w->Id(), {300, 200, 301, 201}, 1, false, 0, 10));

    // Held by the player (XTEST stands in for the hands): a modifier key, a mouse button. The
    // chord waits; once they are let go it goes, as one act.
    struct Held {
        const char* what;
        std::function<void(bool down)> hold;
        ChordRefusal why;
    };
    const Held held[] = {
        {"Shift", [&](bool down) { port_->SendKeyInput(virtual_keys::kLeftShift, !down); }, ChordRefusal::ModifierHeld},
        {"right Ctrl", [&](bool down) { port_->SendKeyInput(virtual_keys::kRightControl, !down); },
         ChordRefusal::ModifierHeld},
        {"left button",
         [&](bool down) { port_->SendMouseInput(down ? mouse_flags::kLeftDown : mouse_flags::kLeftUp, 0, 0); },
         ChordRefusal::ButtonHeld},
    };
    for (const Held& h : held) {
        h.hold(true);
        EXPECT_FALSE(input.SendChord(w->Id(), virtual_keys::kControl, virtual_keys::kDigit0)) << h.what;
        EXPECT_EQ(input.LastChordRefusal(), h.why) << h.what;
        h.hold(false);
        // A window manager that grabs the button replays its release when it gets to it.
        EXPECT_TRUE(WaitFor([&] { return port_->PlayerHeldInput() == HeldInput::Nothing; })) << h.what;
    }
    ASSERT_TRUE(input.SendChord(w->Id(), virtual_keys::kControl, virtual_keys::kDigit0));
    EXPECT_FALSE(port_->IsKeyDown(virtual_keys::kControl));

    const auto has = [&](auto predicate) {
        return WaitFor([&] {
            w->Process();
            const auto& got = w->Received();
            return std::any_of(got.begin(), got.end(), predicate);
        });
    };
    // Window-relative in the client's terms: the outer rectangle's frame, if any, comes off.
    int frameLeft = 0, frameTop = 0;
    {
        Window child = 0;
        Display* d = XOpenDisplay(server_.Name().c_str());
        XTranslateCoordinates(d, w->Id(), DefaultRootWindow(d), 0, 0, &frameLeft, &frameTop, &child);
        XCloseDisplay(d);
        frameLeft -= outer.left;
        frameTop -= outer.top;
    }
    EXPECT_TRUE(has([&](const ReceivedInput& e) {
        return e.kind == ReceivedInput::Press && e.button == 1 && e.x == 120 - frameLeft && e.y == 90 - frameTop;
    }));
    EXPECT_TRUE(has([&](const ReceivedInput& e) { return e.kind == ReceivedInput::Release && e.button == 1; }));
    EXPECT_TRUE(has([&](const ReceivedInput& e) {
        return e.kind == ReceivedInput::Press && e.button == 3 && e.x == 300 - frameLeft && e.y == 200 - frameTop;
    }));
    EXPECT_TRUE(has([&](const ReceivedInput& e) {
        return e.kind == ReceivedInput::Key && e.keysym == XK_0 && (e.state & ControlMask) != 0;
    }));
    // The refused chords sent nothing: one 0 arrived, with Ctrl alone.
    const auto& got = w->Received();
    EXPECT_EQ(std::count_if(got.begin(), got.end(),
                            [](const ReceivedInput& e) { return e.kind == ReceivedInput::Key && e.keysym == XK_0; }),
              1);
    for (const ReceivedInput& e : got) {
        if (e.kind == ReceivedInput::Key && e.keysym == XK_0) {
            EXPECT_EQ(e.state & (ShiftMask | Button1Mask), 0u);
        }
    }

    // Into a window that is not in front, no chord goes.
    auto front = Open({800, 100, 1200, 500}, "in front");
    ASSERT_TRUE(port_->SetForeground(front->Id()));
    ASSERT_TRUE(WaitFor([&] { return port_->ForegroundWindow() == front->Id(); }));
    EXPECT_FALSE(input.SendChord(w->Id(), virtual_keys::kControl, virtual_keys::kDigit0));
    EXPECT_EQ(input.LastChordRefusal(), ChordRefusal::NotInFront);
}

TEST_P(X11PortTest, ClickRefusedWhereAnotherWindowCovers) {
    auto under = Open({100, 100, 700, 600}, "under");
    auto over = Open({300, 300, 500, 500}, "over");
    DesktopInput input(*port_);
    Rect outer;
    ASSERT_TRUE(port_->WindowRect(under->Id(), outer));
    const Point covered{400 - outer.left, 400 - outer.top};
    EXPECT_FALSE(input.Click(under->Id(), {covered.x, covered.y, covered.x + 1, covered.y + 1}, 0, false, 0, 10));
    over->Process();
    under->Process();
    EXPECT_TRUE(over->Received().empty());
    EXPECT_TRUE(under->Received().empty());
}

// A context menu, a tooltip or the address bar's suggestions are override-redirect windows the
// window manager never lists: over the game they are what a click reaches, so it is refused there
// until the pop-up closes; they are never taken for a top-level window themselves.
TEST_P(X11PortTest, PopUpOverTheGameCoversItUntilItCloses) {
    auto game = Open({100, 100, 700, 600}, "game");
    ASSERT_TRUE(port_->SetForeground(game->Id()));
    ASSERT_TRUE(WaitFor([&] { return port_->ForegroundWindow() == game->Id(); }));
    TestWindow menu(server_.Name(), {300, 300, 450, 500}, "", "menu", "Menu", true);
    ASSERT_TRUE(WaitFor([&] {
        menu.Process();
        return menu.Shown() && port_->IsVisible(menu.Id());
    })) << "the pop-up did not show";
    EXPECT_FALSE(Listed(menu.Id()));
    // What is read of the game under it is unseen: the pop-up is among the windows over it.
    const std::vector<WindowHandle> above = port_->WindowsAbove(game->Id());
    EXPECT_NE(std::find(above.begin(), above.end(), menu.Id()), above.end());
    EXPECT_EQ(std::find(above.begin(), above.end(), game->Id()), above.end());
    EXPECT_EQ(port_->WindowFromPoint({350, 350}), menu.Id());
    EXPECT_EQ(port_->WindowFromPoint({600, 550}), game->Id());

    DesktopInput input(*port_);
    Rect outer;
    ASSERT_TRUE(port_->WindowRect(game->Id(), outer));
    const Rect underMenu{350 - outer.left, 350 - outer.top, 351 - outer.left, 351 - outer.top};
    EXPECT_FALSE(input.Click(game->Id(), underMenu, 0, false, 0, 10));
    EXPECT_EQ(input.LastRefusal(), ClickRefusal::Covered);

    menu.Unmap();
    ASSERT_TRUE(WaitFor([&] { return port_->WindowFromPoint({350, 350}) == game->Id(); }));
    EXPECT_TRUE(input.Click(game->Id(), underMenu, 0, false, 0, 10)) << static_cast<int>(input.LastRefusal());
    EXPECT_TRUE(WaitFor([&] {
        game->Process();
        return !game->Received().empty();
    })) << "the click after the pop-up closed did not arrive";
    menu.Process();
    EXPECT_TRUE(menu.Received().empty());
    // One press and its release: the refused click sent no button at all.
    EXPECT_EQ(std::count_if(game->Received().begin(), game->Received().end(),
                            [](const ReceivedInput& e) { return e.kind == ReceivedInput::Press; }),
              1);
}

// An open menu holds the pointer: a click anywhere goes to the menu's program (and closes the
// menu), even where the game shows beside it. The click waits until the menu lets go.
TEST_P(X11PortTest, NoClickWhileAnotherProgramHoldsThePointer) {
    auto game = Open({100, 100, 700, 600}, "game");
    ASSERT_TRUE(port_->SetForeground(game->Id()));
    ASSERT_TRUE(WaitFor([&] { return port_->ForegroundWindow() == game->Id(); }));
    EXPECT_FALSE(port_->PointerTakenElsewhere());

    Display* menu = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(XGrabPointer(menu, DefaultRootWindow(menu), False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                           GrabModeAsync, None, None, CurrentTime),
              GrabSuccess);
    XSync(menu, False);
    EXPECT_TRUE(port_->PointerTakenElsewhere());
    DesktopInput input(*port_);
    const Rect target{200, 200, 201, 201};  // window-relative, nothing over it
    const Point before = port_->CursorPos();
    EXPECT_FALSE(input.Click(game->Id(), target, 0, false, 0, 10));
    EXPECT_EQ(input.LastRefusal(), ClickRefusal::Covered);
    EXPECT_EQ(port_->CursorPos(), before) << "the pointer moved while the menu held it";

    XUngrabPointer(menu, CurrentTime);
    XCloseDisplay(menu);
    ASSERT_TRUE(WaitFor([&] { return !port_->PointerTakenElsewhere(); }));
    EXPECT_TRUE(input.Click(game->Id(), target, 0, false, 0, 10)) << static_cast<int>(input.LastRefusal());
    EXPECT_TRUE(WaitFor([&] {
        game->Process();
        return !game->Received().empty();
    })) << "the click after the menu let go did not arrive";
    EXPECT_EQ(std::count_if(game->Received().begin(), game->Received().end(),
                            [](const ReceivedInput& e) { return e.kind == ReceivedInput::Press; }),
              1);
}

TEST_P(X11PortTest, MinimisedWindowsAreSeenAsSuch) {
    if (!WithWindowManager()) GTEST_SKIP() << "minimising is the window manager's job";
    auto w = Open({100, 100, 600, 500}, "to minimise");
    w->Iconify();
    EXPECT_TRUE(WaitFor([&] { return port_->IsMinimized(w->Id()); }));
    // The window manager marks the state and unmaps the window in two steps.
    EXPECT_TRUE(WaitFor([&] { return !port_->IsVisible(w->Id()); }));
}

INSTANTIATE_TEST_SUITE_P(Desktop, X11PortTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithWindowManager" : "WithoutWindowManager"; });

}  // namespace

namespace {

// The display scale comes from the X resources' Xft.dpi, as desktops set it for scaled screens;
// every window is drawn at it, unless the program was told another.
TEST(X11PortScale, ReadFromXftDpi) {
    XvfbServer server(640, 480);
    ASSERT_FALSE(server.Name().empty());
    {
        X11DesktopPort port(server.Name());
        EXPECT_EQ(port.ResourceScale(), 1.0);  // nothing set
        EXPECT_EQ(port.WindowDpi(port.DesktopWindow()), 96);
    }
    struct Case {
        const char* resources;
        double scale;
        int32_t dpi;
    };
    const Case cases[] = {{"Xft.dpi:\t144\n", 1.5, 144}, {"Xft.antialias:\t1\nXft.dpi:\t120\n", 1.25, 120},
                          {"Xft.dpi:\t192\n", 2.0, 192}, {"Xft.dpi:\tbogus\n", 1.0, 96}};
    for (const Case& c : cases) {
        Display* d = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(d, nullptr);
        XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(c.resources), static_cast<int>(strlen(c.resources)));
        XCloseDisplay(d);
        // The resources are read when a connection opens.
        X11DesktopPort port(server.Name());
        EXPECT_EQ(port.ResourceScale(), c.scale) << c.resources;
        EXPECT_EQ(port.WindowDpi(port.DesktopWindow()), c.dpi) << c.resources;
        // A scale given by the program wins over the resources; nonsense counts as 100 %.
        port.SetDisplayDpi(168);
        EXPECT_EQ(port.WindowDpi(port.DesktopWindow()), 168) << c.resources;
        port.SetDisplayDpi(0);
        EXPECT_EQ(port.WindowDpi(port.DesktopWindow()), 96) << c.resources;
    }
}

}  // namespace
