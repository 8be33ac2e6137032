#include "tavro/desktop_session.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSession, WaylandIsKnownByEitherVariable) {
    const struct {
        DesktopSession session;
        bool wayland, waylandOnly;
    } cases[] = {
        {{":0", "", "x11"}, false, false},
        {{":0", "wayland-0", "wayland"}, true, false},  // XWayland's display beside the compositor's
        {{"", "wayland-0", ""}, true, true},
        {{"", "", "wayland"}, true, true},
        {{"", "", "tty"}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.session.IsWayland(), c.wayland) << c.session.display << "|" << c.session.waylandDisplay;
        EXPECT_EQ(c.session.IsWaylandOnly(), c.waylandOnly) << c.session.display << "|" << c.session.waylandDisplay;
    }
}

TEST(DesktopSession, NoXDisplayMessageSaysWhyAndWhatPlays) {
    const std::string wayland = NoXDisplayMessage({"", "wayland-0", "wayland"}, "");
    EXPECT_EQ(wayland.rfind("tavro: no X display: DISPLAY is not set\n", 0), 0u) << wayland;
    EXPECT_NE(wayland.find("Wayland session"), std::string::npos);
    EXPECT_NE(wayland.find("tavro --own-window"), std::string::npos);
    EXPECT_EQ(NoXDisplayMessage({":5", "", ""}, "").rfind("tavro: cannot open the X display :5\n", 0), 0u);
    EXPECT_EQ(NoXDisplayMessage({":5", "", ""}, ":9").rfind("tavro: cannot open the X display :9\n", 0), 0u);
    EXPECT_EQ(NoXDisplayMessage({":5", "", ""}, "").find("Wayland"), std::string::npos);
}

}  // namespace
