#pragma once
// CBaseTemplateApp: the application object. It owns what lives once per process (the settings
// file and the settings record read from it), builds the main window on its own stack, runs it modally and ends the program when
// it closes.

#include <windows.h>

#include "settings/config.h"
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
    CConfig config_;  // the settings file beside the program, the one every part of the run uses
    SettingsRecord settings_;
    CBaseTemplateDlg* mainWindow_ = nullptr;
};
