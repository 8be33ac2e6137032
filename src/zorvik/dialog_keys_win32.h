#pragma once
// The dialog keys for a window the program's message loop does not serve as a dialog.
//
// The program runs one message loop, the main window's modal one, and it moves the focus only
// among the main window's own controls: in another window Tab, Shift+Tab and Esc would reach the
// focused control and do nothing. Each tab stop of the window passes them on instead: Tab and
// Shift+Tab go to the next and the previous tab stop, Esc closes the window as its Cancel does.

#include <windows.h>

// Every child control of the window that is a tab stop takes the keys; call once the controls
// are there.
void PassDialogKeys(HWND window);
