#pragma once
// Starting the browser for the own-window mode: which browser, where its profile lives, the
// command line it gets, and the page zoom of its profile put back to 100 % before it starts.

#include <functional>
#include <string>
#include <vector>

// The settings file's section of the own-window mode (both programs): Browser= names the
// browser, Address= the game's page; OwnWindow=1 starts the Windows program in that mode.
inline constexpr char kOwnWindowSection[] = "OWN-WINDOW";

// The browsers looked for on the PATH, in this order, when no setting names one.
inline const std::vector<std::string> kBrowserNames = {"chromium", "google-chrome", "chromium-browser"};

struct BrowserChoice {
    std::string path;   // the program to start; empty when none was found
    std::string error;  // then: what was looked for, and how to name another
};

// The browser to start: the one the setting names (a path, or a name looked up on the PATH),
// or the first of kBrowserNames on the PATH, else the first of kFirefoxNames. settingHint tells the player where to name one.
// isExecutable answers for a path whether a program is there (the system's check in the program,
// a table in tests).
BrowserChoice FindBrowser(const std::string& setting, const std::string& pathVariable, const std::string& settingHint,
                          const std::function<bool(const std::string&)>& isExecutable);

// The profile of the own-window browser in the player's data folder: logins kept from run to run,
// never the player's everyday profile. $XDG_DATA_HOME/flerin-tavro/browser-profile, or
// $HOME/.local/share/flerin-tavro/browser-profile; empty when neither is set (or not absolute).
std::string BrowserProfileFolder(const char* xdgDataHome, const char* home);

// The browser's command line after the program's name: its own profile, the debugging pipe (no
// port another program could reach), one device pixel per CSS pixel whatever the display's scale,
// drawing on while covered or in the background, no first-run questions, and the game's page.
// waylandOnly: a Wayland session without any X display, where Chromium must be told to draw for
// Wayland (Debian's builds pick X11 otherwise, and end at once without a DISPLAY).
std::vector<std::string> OwnWindowArguments(const std::string& profileFolder, const std::string& address,
                                            bool waylandOnly = false);

// The flags that make the browser of OwnWindowArguments play without any window of its own (for a
// profile the player has logged in with before): headless, at a size the game fits in. They go
// before the "--" that ends the flags.
std::vector<std::string> HiddenWindowFlags();
void AddHiddenWindowFlags(std::vector<std::string>& arguments);

// A command line for Windows that the C runtime's and CommandLineToArgvW's rules split back into
// exactly these words (quotes where a word has a space, a tab or a quote, or is empty; backslashes
// doubled before a quote).
std::string WindowsCommandLine(const std::vector<std::string>& words);

// Puts the profile's page zoom back to 100 % (every site's and the default), so the page is drawn
// at one CSS pixel per game pixel. A profile not made yet is fine; false with the reason in error
// when its preferences could not be read or written back.
bool ResetProfileZoom(const std::string& profileFolder, std::string& error);
