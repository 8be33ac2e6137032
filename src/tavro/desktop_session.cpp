#include "tavro/desktop_session.h"

#include <cstdlib>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

constexpr const char* kForX11 = "(chromium --ozone-platform=x11, or MOZ_ENABLE_WAYLAND=0 firefox)";
// The own-window mode drives a browser of its own through its debugging pipe: no X11 at all.
constexpr const char* kOwnWindow = "; or let tavro play in a browser window of its own, which needs no X display: "
                                   "tavro --own-window";

}  // namespace

DesktopSession DesktopSession::FromEnvironment() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE")};
}

bool DesktopSession::IsWayland() const { return !waylandDisplay.empty() || sessionType == "wayland"; }

std::string NoXDisplayMessage(const DesktopSession& session, const std::string& displayName) {
    std::string text;
    if (!displayName.empty())
        text = "tavro: cannot open the X display " + displayName + "\n";
    else if (session.display.empty())
        text = "tavro: no X display: DISPLAY is not set\n";
    else
        text = "tavro: cannot open the X display " + session.display + "\n";
    if (session.IsWayland())
        return text +
               "tavro: this is a Wayland session: tavro sees and clicks the browser through X11, so it needs "
               "XWayland's display (DISPLAY) and the browser started for X11 on it " + kForX11 + kOwnWindow + "\n";
    return text + "tavro: run tavro in the desktop's session, or name its display with --display" + kOwnWindow + "\n";
}

std::string WaylandBrowserUnseenMessage() {
    return std::string("tavro: no browser window is seen on X11. This is a Wayland session, where a browser runs as "
                       "a Wayland program that X11 programs cannot see: start it for X11 ") + kForX11 + kOwnWindow;
}
