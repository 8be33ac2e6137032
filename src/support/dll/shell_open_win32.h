#pragma once
// Opening our web pages and the instructions with the user's default programs.

#include <windows.h>

// Opens the address in the default browser; when that fails, a message box shows the address so
// the user can open it by hand.
void OpenWebPage(HWND owner, const char* url);

// Opens the instructions file in the program's folder; a message box says so when it is missing or
// cannot be opened.
void OpenInstructions(HWND owner);

// The owner for message boxes and windows: the given window if it exists, else none.
HWND ValidOwner(void* window);
