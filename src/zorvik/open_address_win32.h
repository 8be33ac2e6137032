#pragma once
// Opening a web page or a mail address with the user's default program.

#include <functional>
#include <string>

// Opens an address; the menus and the about box take one so tests can stand in for the browser.
using AddressOpener = std::function<void(const std::string& address)>;

// ShellExecuteA "open" with SW_SHOW and no window, parameters or directory. A failure (no
// browser, no mail program) is not reported.
void OpenAddress(const std::string& address);
