#pragma once
// CBaseTemplateApp: the application object. It owns what lives once per process (the settings
// record), builds the main window on its own stack, runs it modally and ends the program when
// it closes.

#include <windows.h>

#include "settings/settings_record.h"

class CBaseTemplateDlg;

class CBaseTemplateApp {
public:
    // Runs the whole program; always FALSE, so no application message loop follows.
    BOOL InitInstance();

    // The main window while it runs, else null.
    CBaseTemplateDlg* MainWindow() const { return mainWindow_; }
    SettingsRecord& Settings() { return settings_; }

private:
    SettingsRecord settings_;
    CBaseTemplateDlg* mainWindow_ = nullptr;
};
