#include "settings/startup_sound.h"

#include "settings/path_rule.h"

std::optional<std::string> StartupSoundPath(const SettingsRecord& settings, std::string_view programDirectory) {
    if (!settings.PlaySoundOnStart2 || settings.SoundFile.empty()) return std::nullopt;
    return ResolvePath(programDirectory, settings.SoundFile);
}

void PlayStartupSound(const SettingsRecord& settings, std::string_view programDirectory, SoundPlayer& player) {
    if (const auto path = StartupSoundPath(settings, programDirectory)) player.PlayAsync(*path);
}
