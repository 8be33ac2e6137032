// What a tray notification asks for: only icon 1's right-click (or context menu) and left
// double-click mean anything.

#include <gtest/gtest.h>

#include "zorvik/tray_model.h"

namespace {

TEST(TrayModel, NotificationActions) {
    using tray::Action;
    const struct {
        uintptr_t icon;
        intptr_t mouse;
        Action action;
    } cases[] = {
        {1, 0x0205, Action::ShowMenu},       // WM_RBUTTONUP
        {1, 0x007B, Action::ShowMenu},       // WM_CONTEXTMENU
        {1, 0x0203, Action::RestoreToFront}, // WM_LBUTTONDBLCLK
        {1, 0x0201, Action::None},           // WM_LBUTTONDOWN
        {1, 0x0202, Action::None},           // WM_LBUTTONUP
        {1, 0x0204, Action::None},           // WM_RBUTTONDOWN: the menu waits for the release
        {1, 0x0206, Action::None},           // WM_RBUTTONDBLCLK
        {1, 0x0200, Action::None},           // WM_MOUSEMOVE
        {2, 0x0203, Action::None},           // another icon
        {2, 0x0205, Action::None},
        {0, 0x0205, Action::None},
    };
    for (const auto& c : cases) EXPECT_EQ(tray::ActionFor(c.icon, c.mouse), c.action) << c.icon << " " << c.mouse;
}

// The tray tip: the totals, and why the game is not played cut at a word to what the tip holds.
TEST(TrayModel, TipHoldsTheTotalsAndWhyCutToFit) {
    const std::string totals = "Flerin Tavro - Rounds 12, Tokens 565, HiScore 8863";
    EXPECT_EQ(tray::TrayTipText(totals, ""), totals);
    EXPECT_EQ(tray::TrayTipText(totals, "The game window is minimised.\nmore"), totals + "\nThe game window is minimised.");
    const std::string tip = tray::TrayTipText(totals, "Windows are open, but none shows the game: bring the game into view. "
                                                      "If it is in view, teach it the pictures in Options > Game pictures...");
    EXPECT_LE(tip.size(), tray::kTipCapacity);
    EXPECT_EQ(tip.substr(tip.size() - 3), "...");
    EXPECT_EQ(tip.rfind(totals + "\nWindows are open, but none shows the game", 0), 0u);
    EXPECT_NE(tip[tip.size() - 4], ' ');
}

}  // namespace
