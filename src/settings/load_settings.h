#pragma once
// Filling the settings record from the settings file, and writing it back in the file's order.

#include "settings/config.h"
#include "settings/settings_record.h"

// The record read key by key from the file (missing keys keep their defaults), then repaired:
// a play speed outside 1..10 becomes 2, and a limited play time turns unattended replay on.
// The caller applies the result (topmost state and so on); nothing is applied here.
SettingsRecord LoadSettings(const CConfig& config);

// LoadSettings on the settings file beside the executable.
SettingsRecord LoadSettings();

// The two repairs of the load step, on their own.
void RepairSettings(SettingsRecord& settings);

// Writes all eight keys in the file's order (speed, general, auto-play, sound), in one write of
// the file where the store allows it. Says why when the file could not be written; the record in
// memory is untouched either way.
ProfileWriteResult SaveSettings(const SettingsRecord& settings, CConfig& config);

// The switch that leaves the built-in game pictures out, so that only the player's own cuts are
// searched ([PICTURES] HideBuiltIn: 1). Read once at start-up; no dialog writes it.
bool LoadHideBuiltInPictures(const CConfig& config);
// Whether a stop of AutoPlay the player did not ask for is told beyond the main window (a
// balloon from the tray icon): [GENERAL] StopNotices:=0 turns that off. The options dialog
// leaves the key alone.
bool LoadStopNotices(const CConfig& config);

// Section and key names of the settings file.
namespace settings_keys {
inline constexpr const char* kSpeed = "SPEED";
inline constexpr const char* kGeneral = "GENERAL";
inline constexpr const char* kAutoPlay = "AUTO-PLAY";
inline constexpr const char* kSound = "SOUND";
inline constexpr const char* kPictures = "PICTURES";
inline constexpr const char* kHideBuiltIn = "HideBuiltIn:";
inline constexpr const char* kStopNotices = "StopNotices:";
// The main window's top-left corner where the player left it ("x,y"), written once it has moved.
inline constexpr const char* kWindowPlace = "WindowPlace:";
inline constexpr const char* kPlaySpeed = "PlaySpeed:";
inline constexpr const char* kAlwaysHint = "AlwaysHint:";
inline constexpr const char* kMinimizeToTray = "MinimizeToTray:";
inline constexpr const char* kAlwaysOnTop = "AlwaysOnTop:";
inline constexpr const char* kAlwaysPlayAgain = "AlwaysPlayAgain:";
inline constexpr const char* kPlayTime = "PlayTime:";
inline constexpr const char* kPlaySoundOnStart2 = "PlaySoundOnStart2:";
inline constexpr const char* kSoundFile = "SoundFile:";
}  // namespace settings_keys
