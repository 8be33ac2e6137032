#pragma once
// The options dialog without its window: the values its controls hold and the rules that tie
// them together. The dialog (CProgramOptions) moves these values in and out of its controls and
// calls the rules from its notifications; everything it decides is decided here.

#include <optional>
#include <string>
#include <string_view>

#include "settings/config.h"
#include "settings/settings_record.h"

// The slider runs from fast (1, left) to slow (10, right), one tick per step.
inline constexpr int kPlaySpeedSliderMin = kMinPlaySpeed;
inline constexpr int kPlaySpeedSliderMax = kMaxPlaySpeed;

// The caption of the "Play Speed" frame for a slider position.
std::string SpeedCaption(int position);

struct ProgramOptionsModel {
    // The five check boxes, 0 or 1.
    int alwaysOnTop = 0;
    int alwaysHint = 0;
    int minimizeToTray = 0;
    int alwaysPlayAgain = 0;
    int playSoundOnStart = 0;
    // The sound file's edit box, as typed.
    std::string soundFile;
    // The Play Time combo box's selected item, 0..6, or -1 when nothing is selected.
    int playTime = -1;
    // The slider position, 1..10.
    int playSpeed = kDefaultPlaySpeed;

    // The values the dialog opens with. A play speed outside 1..10 is repaired to 2 in the
    // settings record itself; a play time outside the table leaves the combo box unselected.
    static ProgramOptionsModel Open(SettingsRecord& settings);

    // The sound rule: the edit box and both sound buttons are usable only while "Play sound on
    // startup" is ticked.
    bool SoundControlsEnabled() const { return playSoundOnStart != 0; }
    // The replay rule's enabling half: a play time only means something with unattended replay.
    bool PlayTimeEnabled() const { return alwaysPlayAgain != 0; }

    // The replay rule (settings_record.h) in the dialog's controls, after "Always play again"
    // changed from wasTicked: unticking it selects
    // "Never Stop"; ticking it keeps the selection.
    void ApplyReplayRule(bool wasTicked);
    // The user chose a play time: unattended replay is switched on with it.
    void ChoosePlayTime(int index);
    // The Default button: the settings file's defaults, shown but not saved.
    void RestoreDefaults();

    // The record the OK button writes: the slider position and the combo box selection as they
    // stand (-1 for none), the check values, the sound file as typed.
    SettingsRecord ToRecord() const;

    // The file the play button plays: the typed name resolved against the program's directory,
    // or nothing when the edit box is empty.
    std::optional<std::string> SoundToPlay(std::string_view programDirectory) const;
};

// OK: writes all eight keys through config in the file's order. False when a write failed (the
// dialog ignores it, as the program does with every failed settings write).
bool SaveProgramOptions(const ProgramOptionsModel& model, CConfig& config);
