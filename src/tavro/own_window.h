#pragma once
// The own-window mode of tavro: the browser started with a profile of tavro's own, and the desktop
// port over its debugging pipe (Chromium) or WebDriver BiDi (Firefox). Defined in
// own_window_posix.cpp.

#include <memory>
#include <string>

#include "platform/browser_desktop_port.h"
#include "platform/browser_launch.h"
#include "platform/browser_process.h"

class CConfig;

struct OwnWindow {
    std::unique_ptr<BrowserProcess> process;  // declared first: it outlives the port's connection
    std::unique_ptr<BrowserDesktopPort> port;
    std::string browser;  // the program started
    std::string profile;  // its profile folder
    std::string transport = "its debugging pipe";  // how it is driven, in words
};

// Finds and starts the browser on the game's page (address, or the settings' when empty) and
// connects to it. Throws std::runtime_error with words for the player when there is no browser,
// no address, no data folder, or the browser cannot be started.
// hidden: the browser runs without a window.
OwnWindow StartOwnWindow(const std::string& browserOption, const std::string& address, const CConfig& config,
                         bool hidden = false);
