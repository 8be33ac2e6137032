#include "settings/startup_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_record.h"

namespace {

class RecordingPlayer : public SoundPlayer {
public:
    void PlayAsync(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

TEST(StartupSound, PlaysOnlyWhenSwitchedOnAndNamed) {
    struct Case {
        bool on;
        const char* file;
        std::vector<std::string> expected;
    } cases[] = {
        {false, "Zorvik.wav", {}},
        {true, "", {}},
        {true, "Zorvik.wav", {"C:\\Tool\\Zorvik.wav"}},
        {true, "E:\\s.wav", {"E:\\s.wav"}},
        {true, "sub/s.wav", {"C:\\Tool\\sub/s.wav"}},
    };
    for (const auto& c : cases) {
        SettingsRecord settings;
        settings.PlaySoundOnStart2 = c.on;
        settings.SoundFile = c.file;
        RecordingPlayer player;
        PlayStartupSound(settings, "C:\\Tool", player);
        EXPECT_EQ(player.played, c.expected) << c.on << " " << c.file;
    }
}

TEST(SettingsRecord, PlayTimeTable) {
    EXPECT_EQ(PlayTimeMilliseconds(0), 3600000u);
    EXPECT_EQ(PlayTimeMilliseconds(3), 28800000u);
    EXPECT_EQ(PlayTimeMilliseconds(5), 86400000u);
    EXPECT_EQ(PlayTimeMilliseconds(6), std::nullopt);
    EXPECT_EQ(PlayTimeMilliseconds(-1), std::nullopt);
    EXPECT_EQ(PlayTimeMilliseconds(7), std::nullopt);
    EXPECT_EQ(PlayTimeLabel(1), "2 hour");
    EXPECT_EQ(PlayTimeLabel(6), "Never Stop");
    EXPECT_EQ(PlayTimeLabel(7), "");
}

}  // namespace
