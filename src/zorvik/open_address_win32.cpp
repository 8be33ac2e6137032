#include "zorvik/open_address_win32.h"

#include <windows.h>
#include <shellapi.h>

void OpenAddress(const std::string& address) {
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}
