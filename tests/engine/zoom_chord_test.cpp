// The page-zoom chords as the player's desktop receives them: each one act (Ctrl down, the key
// down and up, Ctrl up, together), never while the player holds a modifier key or a mouse button,
// never into a window that is not in front; a chord that has to wait goes at a later locate step,
// in its order, and meanwhile the screen model says why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace {

using engine_test::CtrlZeroThenMinus;
using engine_test::EngineRig;
using engine_test::ZoomChords;

struct HeldCase {
    const char* what;
    int virtualKey;
    ChordRefusal why;
};

const HeldCase kHeldCases[] = {
    {"left Shift", virtual_keys::kLeftShift, ChordRefusal::ModifierHeld},
    {"right Shift", virtual_keys::kRightShift, ChordRefusal::ModifierHeld},
    {"left Ctrl", virtual_keys::kLeftControl, ChordRefusal::ModifierHeld},
    {"right Ctrl", virtual_keys::kRightControl, ChordRefusal::ModifierHeld},
    {"left Alt", virtual_keys::kLeftAlt, ChordRefusal::ModifierHeld},
    {"AltGr", virtual_keys::kRightAlt, ChordRefusal::ModifierHeld},
    {"left Windows key", virtual_keys::kLeftWindows, ChordRefusal::ModifierHeld},
    {"right Windows key", virtual_keys::kRightWindows, ChordRefusal::ModifierHeld},
    {"left mouse button", virtual_keys::kLeftButton, ChordRefusal::ButtonHeld},
    {"right mouse button", virtual_keys::kRightButton, ChordRefusal::ButtonHeld},
    {"middle mouse button", virtual_keys::kMiddleButton, ChordRefusal::ButtonHeld},
    {"side mouse button", virtual_keys::kXButton2, ChordRefusal::ButtonHeld},
};

// A game window at 150 % in front, its three seconds of settling over: the next step is due to
// send the window's Ctrl+0.
struct ChordRig {
    ChordRig() {
        rig.sim.SetSystemDpi(144);
        rig.sim.SetForeground(rig.game);
        Step();
        rig.sim.AdvanceTime(3000);
    }
    void Step() {
        if (rig.screen->FindGameWindow()) rig.screen->TrackGameWindow();
    }
    // Scaled sight saw the game at the display scale: the next step is due to send the presses.
    void SeeGameAtDisplayScale() { rig.state.window.scaledSeen = {rig.game, 1.5}; }

    EngineRig rig;
};

TEST(ZoomChords, AHeldModifierOrButtonDelaysTheResetUntilReleased) {
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.what);
        ChordRig t;
        t.rig.sim.SetKeyDown(c.virtualKey, true);
        t.Step();
        t.Step();
        EXPECT_TRUE(t.rig.sim.KeyEvents().empty());
        EXPECT_EQ(t.rig.screen->WaitingKeys(), c.why);

        t.rig.sim.SetKeyDown(c.virtualKey, false);
        t.Step();
        EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
        EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
        t.Step();
        EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));  // once
    }
}

// A menu open in the game's window (the page's context menu) would take the keys: the reset
// waits until it is closed.
TEST(ZoomChords, AnOpenMenuDelaysTheResetUntilClosed) {
    ChordRig t;
    t.rig.sim.SetPointerTaken(true);
    t.Step();
    t.Step();
    EXPECT_TRUE(t.rig.sim.KeyEvents().empty());
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::MenuOpen);
    t.rig.sim.SetPointerTaken(false);
    t.Step();
    EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
}

// The presses that undo the scale wait behind a held key all together (none goes, and they are
// tried again while the game is seen), and go in their order; a key let go while another window
// is in front keeps them waiting until the game's comes back.
TEST(ZoomChords, WaitingPressesGoInOrderOnlyIntoTheirWindowInFront) {
    ChordRig t;
    t.Step();
    ASSERT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));

    t.rig.sim.SetKeyDown(virtual_keys::kLeftShift, true);
    t.SeeGameAtDisplayScale();
    t.Step();
    EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::ModifierHeld);

    const WindowHandle other = t.rig.sim.AddWindow({"Notes", "Notepad", {1000, 700, 1500, 1100}});
    t.rig.sim.SetForeground(other);
    t.rig.sim.SetKeyDown(virtual_keys::kLeftShift, false);
    t.Step();
    EXPECT_TRUE(ZoomChords(t.rig.sim, other).empty());
    EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
    // No key waits now; the game seen behind another window is what pane 0 tells.
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
    EXPECT_EQ(t.rig.screen->Sight(), GameSight::SeenScaled);

    t.rig.sim.SetForeground(t.rig.game);
    t.Step();
    t.Step();
    // After the Ctrl+0 the presses alone: the page was at 100 % already.
    EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(4));
    EXPECT_TRUE(ZoomChords(t.rig.sim, other).empty());
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
}

// The presses are never kept waiting for later: a player who holds Ctrl to switch tabs (Ctrl+Tab)
// shows another page when the key comes up, and presses sent then would zoom that page. They go
// only while the game is still seen.
TEST(ZoomChords, PressesHeldBackByAKeyDoNotGoOnceTheGameIsNoLongerSeen) {
    ChordRig t;
    t.Step();
    ASSERT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
    t.rig.sim.SetKeyDown(virtual_keys::kLeftControl, true);
    t.SeeGameAtDisplayScale();
    t.Step();
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::ModifierHeld);
    t.rig.state.window.scaledSeen = {};  // another tab shows: the game is not seen any more
    t.rig.sim.SetKeyDown(virtual_keys::kLeftControl, false);
    t.Step();
    t.Step();
    EXPECT_EQ(ZoomChords(t.rig.sim, t.rig.game), CtrlZeroThenMinus(0));
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
}

// Chords waiting for a window that closes are dropped, not sent into the next window in front.
TEST(ZoomChords, ChordsForAClosedWindowAreDropped) {
    ChordRig t;
    t.rig.sim.SetKeyDown(virtual_keys::kRightAlt, true);
    t.Step();
    ASSERT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::ModifierHeld);
    t.rig.sim.DestroyWindow(t.rig.game);
    const WindowHandle next = t.rig.sim.AddWindow({"Notes", "Notepad", {100, 80, 900, 680}});
    t.rig.sim.SetForeground(next);
    t.rig.sim.SetKeyDown(virtual_keys::kRightAlt, false);
    t.Step();
    t.rig.screen->TrackGameWindow();
    EXPECT_TRUE(t.rig.sim.KeyEvents().empty());
    EXPECT_EQ(t.rig.screen->WaitingKeys(), ChordRefusal::None);
}

}  // namespace
