#include "settings/load_settings.h"

using namespace settings_keys;

void RepairSettings(SettingsRecord& settings) {
    if (settings.PlaySpeed < kMinPlaySpeed || settings.PlaySpeed > kMaxPlaySpeed) settings.PlaySpeed = kDefaultPlaySpeed;
    // An index outside the play time table means no table entry: before the repair a negative
    // one switched unattended replay on with no time limit at all.
    if (settings.PlayTime < 0 || settings.PlayTime >= kPlayTimeCount) settings.PlayTime = kNeverStopPlayTime;
    ApplyReplayRule(settings);
}

SettingsRecord LoadSettings(const CConfig& config) {
    const SettingsRecord defaults;
    SettingsRecord s;
    s.PlaySpeed = config.GetInt(kSpeed, kPlaySpeed, defaults.PlaySpeed);
    s.AlwaysHint = config.GetInt(kGeneral, kAlwaysHint, defaults.AlwaysHint) != 0;
    s.MinimizeToTray = config.GetInt(kGeneral, kMinimizeToTray, defaults.MinimizeToTray) != 0;
    s.AlwaysOnTop = config.GetInt(kGeneral, kAlwaysOnTop, defaults.AlwaysOnTop) != 0;
    s.AlwaysPlayAgain = config.GetInt(kAutoPlay, kAlwaysPlayAgain, defaults.AlwaysPlayAgain) != 0;
    s.PlayTime = config.GetInt(kAutoPlay, kPlayTime, defaults.PlayTime);
    s.PlaySoundOnStart2 = config.GetInt(kSound, kPlaySoundOnStart2, defaults.PlaySoundOnStart2) != 0;
    s.SoundFile = config.GetString(kSound, kSoundFile, defaults.SoundFile);
    RepairSettings(s);
    return s;
}

bool LoadHideBuiltInPictures(const CConfig& config) { return config.GetInt(kPictures, kHideBuiltIn, 0) != 0; }

bool LoadStopNotices(const CConfig& config) { return config.GetInt(kGeneral, kStopNotices, 1) != 0; }

SettingsRecord LoadSettings() {
    const CConfig config;
    return LoadSettings(config);
}

ProfileWriteResult SaveSettings(const SettingsRecord& s, CConfig& config) {
    auto number = [](int value) { return std::to_string(value); };
    return config.WriteEntries({
        {kSpeed, kPlaySpeed, number(s.PlaySpeed)},
        {kGeneral, kAlwaysHint, number(s.AlwaysHint)},
        {kGeneral, kMinimizeToTray, number(s.MinimizeToTray)},
        {kGeneral, kAlwaysOnTop, number(s.AlwaysOnTop)},
        {kAutoPlay, kAlwaysPlayAgain, number(s.AlwaysPlayAgain)},
        {kAutoPlay, kPlayTime, number(s.PlayTime)},
        {kSound, kPlaySoundOnStart2, number(s.PlaySoundOnStart2)},
        {kSound, kSoundFile, s.SoundFile},
    });
}
