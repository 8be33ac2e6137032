#pragma once
// The own-window mode of Zorvik.exe at start-up: when the settings choose it (OwnWindow=1 in
// [OWN-WINDOW]), the player's Chrome or Edge (or the browser Browser= names) is started with a
// profile of the program's own in %APPDATA%\Zorvik\browser-profile on the game's page (Address=,
// else the game's page on the portal), with the player's ordinary rights, and the browser port
// over its debugging pipe stands for the desktop.

#include <memory>
#include <string>

#include "platform/browser_desktop_port.h"
#include "platform/browser_process.h"

class CConfig;

struct OwnWindowStart {
    std::unique_ptr<BrowserProcess> process;  // declared first: it outlives the port's connection
    std::unique_ptr<BrowserDesktopPort> port;  // null when the mode is off or could not start
    std::string trouble;                       // why it could not start, for the player
};

OwnWindowStart StartOwnWindowIfChosen(const CConfig& config);
