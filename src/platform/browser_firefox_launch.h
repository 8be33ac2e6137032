#pragma once
// Starting Firefox for the own-window mode: whether a program is Firefox, the profile tavro keeps
// for it, the preferences that profile gets, its command line, and where in its output Firefox
// says which loopback port its WebDriver BiDi listens on.

#include <string>
#include <vector>

// Looked for on the PATH after the Chromium-family browsers, in this order.
inline const std::vector<std::string> kFirefoxNames = {"firefox-esr", "firefox"};

// A program whose file name holds "firefox" (firefox, firefox-esr, or a script named so that
// starts one) is driven over WebDriver BiDi; any other over Chromium's pipe.
bool IsFirefox(const std::string& program);

// Firefox's profile beside the Chromium one (the two browsers cannot share one): the data folder's
// firefox-profile; empty when there is no data folder.
std::string FirefoxProfileFolder(const char* xdgDataHome, const char* home);

// The user.js the profile gets, written anew at every start: Firefox reads it over whatever the
// profile holds, so a zoom or scale the player set there never reaches the game's page.
std::string FirefoxUserPrefs();
// Writes user.js into the folder; false with the reason in error.
bool WriteFirefoxUserPrefs(const std::string& profileFolder, std::string& error);

// The command line after the program's name: the profile, a new instance beside any Firefox the
// player has open, and WebDriver BiDi on a port Firefox picks on the loopback. The game's address
// is not on it: the session sends the blank first tab there (no address is taken for a flag).
std::vector<std::string> FirefoxArguments(const std::string& profileFolder);

// The WebSocket address of the BiDi session in Firefox's output: the URL of its line
// "WebDriver BiDi listening on ws://127.0.0.1:PORT" with "/session" after it; empty before that
// line is there. Only a loopback address is taken.
std::string BidiSessionAddress(const std::string& output);
