// Zorvik.exe: the program's entry. No command line is read.

#include <windows.h>

#include "zorvik/base_template_app_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CBaseTemplateApp app;
    app.InitInstance();
    return 0;
}
