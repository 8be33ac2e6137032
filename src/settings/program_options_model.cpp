#include "settings/program_options_model.h"

#include <cstdio>

#include "settings/load_settings.h"
#include "settings/path_rule.h"

std::string SpeedCaption(int position) {
    // "Play Speed", eight spaces, the position, two spaces: the number sits apart from the frame
    // title and clear of the frame line.
    char text[48];
    std::snprintf(text, sizeof(text), "Play Speed        %d  ", position);
    return text;
}

ProgramOptionsModel ProgramOptionsModel::Open(SettingsRecord& settings) {
    if (settings.PlaySpeed < kPlaySpeedSliderMin || settings.PlaySpeed > kPlaySpeedSliderMax) {
        settings.PlaySpeed = kDefaultPlaySpeed;
    }
    ProgramOptionsModel m;
    m.alwaysOnTop = settings.AlwaysOnTop ? 1 : 0;
    m.alwaysHint = settings.AlwaysHint ? 1 : 0;
    m.minimizeToTray = settings.MinimizeToTray ? 1 : 0;
    m.alwaysPlayAgain = settings.AlwaysPlayAgain ? 1 : 0;
    m.playSoundOnStart = settings.PlaySoundOnStart2 ? 1 : 0;
    m.soundFile = settings.SoundFile;
    m.playTime = settings.PlayTime >= 0 && settings.PlayTime < kPlayTimeCount ? settings.PlayTime : -1;
    m.playSpeed = settings.PlaySpeed;
    // Opening runs the replay rule with the loaded value as the one before: no selection changes.
    m.ApplyReplayRule(m.alwaysPlayAgain != 0);
    return m;
}

void ProgramOptionsModel::ApplyReplayRule(bool wasTicked) {
    if (wasTicked && alwaysPlayAgain == 0) playTime = kNeverStopPlayTime;
}

void ProgramOptionsModel::ChoosePlayTime(int index) {
    playTime = index;
    alwaysPlayAgain = 1;
}

void ProgramOptionsModel::RestoreDefaults() {
    const SettingsRecord defaults;
    alwaysHint = defaults.AlwaysHint ? 1 : 0;
    minimizeToTray = defaults.MinimizeToTray ? 1 : 0;
    alwaysOnTop = defaults.AlwaysOnTop ? 1 : 0;
    alwaysPlayAgain = defaults.AlwaysPlayAgain ? 1 : 0;
    playSoundOnStart = defaults.PlaySoundOnStart2 ? 1 : 0;
    soundFile = defaults.SoundFile;
    playTime = defaults.PlayTime;
    playSpeed = defaults.PlaySpeed;
}

SettingsRecord ProgramOptionsModel::ToRecord() const {
    SettingsRecord r;
    r.PlaySpeed = playSpeed;
    r.AlwaysHint = alwaysHint != 0;
    r.MinimizeToTray = minimizeToTray != 0;
    r.AlwaysOnTop = alwaysOnTop != 0;
    r.AlwaysPlayAgain = alwaysPlayAgain != 0;
    r.PlayTime = playTime;
    r.PlaySoundOnStart2 = playSoundOnStart != 0;
    r.SoundFile = soundFile;
    return r;
}

std::optional<std::string> ProgramOptionsModel::SoundToPlay(std::string_view programDirectory) const {
    if (soundFile.empty()) return std::nullopt;
    return ResolvePath(programDirectory, soundFile);
}

bool SaveProgramOptions(const ProgramOptionsModel& model, CConfig& config) {
    return static_cast<bool>(SaveSettings(model.ToRecord(), config));
}
