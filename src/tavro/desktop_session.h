#pragma once
// What kind of desktop session tavro runs in, from its environment, and what it tells the player
// when the session hides the browser from it. tavro sees and clicks windows through X11: in a
// Wayland session only programs that run for X11 (on XWayland) are visible to it, and without
// any X display it sees nothing at all.

#include <string>

struct DesktopSession {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE

    // The session of this process's environment.
    static DesktopSession FromEnvironment();
    bool IsWayland() const;
    // A Wayland session with no X display at all: a browser started here must draw for Wayland.
    bool IsWaylandOnly() const { return display.empty() && IsWayland(); }
};

// Why no X display opened and what to do, one sentence a line. displayName: the one asked for
// (--display), empty for DISPLAY's.
std::string NoXDisplayMessage(const DesktopSession& session, const std::string& displayName);

// Said once in a Wayland session while no browser window is seen on X11.
std::string WaylandBrowserUnseenMessage();
