#pragma once
// Finding the player's Chromium-family browser on Windows: the system's registered application
// paths (App Paths, the player's own first, then the machine's), Chrome before Edge.

#include <string>
#include <vector>

#include "platform/browser_launch.h"

// The program names looked up, in this order, when no setting names a browser.
inline const std::vector<std::string> kRegisteredBrowsers = {"chrome.exe", "msedge.exe"};

// The browser to start: the one the setting names (a full path), or the first of names that App
// Paths lists with a program that exists. settingHint tells the player where to name one.
BrowserChoice FindRegisteredBrowser(const std::string& setting, const std::string& settingHint,
                                    const std::vector<std::string>& names = kRegisteredBrowsers);
