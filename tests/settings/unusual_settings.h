#pragma once
// A settings record with no field at its default, for the options dialog's tests.

#include "settings/settings_record.h"

inline SettingsRecord Unusual() {
    SettingsRecord s;
    s.PlaySpeed = 7;
    s.AlwaysHint = false;
    s.MinimizeToTray = true;
    s.AlwaysOnTop = false;
    s.AlwaysPlayAgain = true;
    s.PlayTime = 3;
    s.PlaySoundOnStart2 = true;
    s.SoundFile = "C:\\sounds\\bell.wav";
    return s;
}
