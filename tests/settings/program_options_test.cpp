// The options dialog's values and rules without its window: opening from the settings record,
// the sound and replay rules, choosing a play time, Default, the speed caption, the sound the
// play button plays, and OK's eight writes in the file's order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/config.h"
#include "settings/ini_file_store.h"
#include "settings/load_settings.h"
#include "settings/program_options_model.h"
#include "temp_folder.h"
#include "unusual_settings.h"

namespace {

// A profile store that keeps every write in order and answers reads from the last writes.
class RecordingStore : public ProfileStore {
public:
    struct Write {
        std::string section, key, value;
        bool operator==(const Write&) const = default;
    };
    explicit RecordingStore(std::vector<Write>& writes) : writes_(writes) {}
    std::string GetString(const std::string&, const std::string&, const std::string& defaultValue,
                          size_t) const override {
        return defaultValue;
    }
    int GetInt(const std::string&, const std::string&, int defaultValue) const override { return defaultValue; }
    bool WriteString(const std::string& section, const std::string& key, const std::string& value) override {
        writes_.push_back({section, key, value});
        return true;
    }

private:
    std::vector<Write>& writes_;
};

TEST(ProgramOptionsModel, OpensWithTheRecordsValues) {
    SettingsRecord settings = Unusual();
    const ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    EXPECT_EQ(m.alwaysOnTop, 0);
    EXPECT_EQ(m.alwaysHint, 0);
    EXPECT_EQ(m.minimizeToTray, 1);
    EXPECT_EQ(m.alwaysPlayAgain, 1);
    EXPECT_EQ(m.playSoundOnStart, 1);
    EXPECT_EQ(m.soundFile, "C:\\sounds\\bell.wav");
    EXPECT_EQ(m.playTime, 3);
    EXPECT_EQ(m.playSpeed, 7);
    EXPECT_TRUE(m.SoundControlsEnabled());
    EXPECT_TRUE(m.PlayTimeEnabled());
    EXPECT_EQ(m.ToRecord(), Unusual()) << "opening and saving unchanged gives the record back";
    EXPECT_EQ(settings, Unusual()) << "a valid record is left alone";
}

TEST(ProgramOptionsModel, OpeningRepairsTheSpeedInTheRecordAndShowsNoTimeOutsideTheList) {
    struct Case {
        int32_t speed, playTime;
        bool playAgain;
        int32_t recordSpeedAfter;
        int shownTime;
        int shownPlayAgain;
    };
    const Case cases[] = {
        {0, 6, true, 2, 6, 1},     {11, 6, true, 2, 6, 1},  {-5, 0, true, 2, 0, 1}, {10, 6, true, 10, 6, 1},
        {1, 7, true, 1, -1, 1},    {1, -1, true, 1, -1, 1}, {4, 6, false, 4, 6, 0},
        // Opening does not repair the replay rule's invariant: the dialog shows what it is given.
        {4, 2, false, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SettingsRecord settings;
        settings.PlaySpeed = c.speed;
        settings.PlayTime = c.playTime;
        settings.AlwaysPlayAgain = c.playAgain;
        const ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
        EXPECT_EQ(settings.PlaySpeed, c.recordSpeedAfter) << c.speed;
        EXPECT_EQ(m.playSpeed, c.recordSpeedAfter) << c.speed;
        EXPECT_EQ(m.playTime, c.shownTime) << c.playTime;
        EXPECT_EQ(m.alwaysPlayAgain, c.shownPlayAgain);
        EXPECT_EQ(settings.PlayTime, c.playTime) << "only the speed is repaired";
        EXPECT_EQ(settings.AlwaysPlayAgain, c.playAgain);
    }
}

TEST(ProgramOptionsModel, ReplayRule) {
    struct Case {
        bool wasTicked;
        int ticked;
        int timeBefore;
        int timeAfter;
    };
    const Case cases[] = {
        {true, 0, 3, 6},   // unticked with "8 hour": "Never Stop"
        {true, 0, -1, 6},  // unticked with nothing selected
        {false, 1, 6, 6},  // ticked again: the selection stays
        {false, 1, 2, 2},
        {true, 1, 4, 4},   // no change
        {false, 0, 5, 5},
    };
    for (const Case& c : cases) {
        ProgramOptionsModel m;
        m.alwaysPlayAgain = c.ticked;
        m.playTime = c.timeBefore;
        m.ApplyReplayRule(c.wasTicked);
        EXPECT_EQ(m.playTime, c.timeAfter) << c.wasTicked << c.ticked << c.timeBefore;
        EXPECT_EQ(m.PlayTimeEnabled(), c.ticked != 0);
    }
}

TEST(ProgramOptionsModel, UntickingAndTickingReplayWithEightHours) {
    SettingsRecord settings;
    settings.PlayTime = 3;
    ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    m.alwaysPlayAgain = 0;
    m.ApplyReplayRule(true);
    EXPECT_FALSE(m.PlayTimeEnabled());
    EXPECT_EQ(m.playTime, 6);
    m.alwaysPlayAgain = 1;
    m.ApplyReplayRule(false);
    EXPECT_TRUE(m.PlayTimeEnabled());
    EXPECT_EQ(m.playTime, 6) << "ticking again keeps Never Stop";
}

TEST(ProgramOptionsModel, ChoosingAPlayTimeSwitchesReplayOn) {
    ProgramOptionsModel m;
    m.alwaysPlayAgain = 0;
    m.playTime = 6;
    m.ChoosePlayTime(1);
    EXPECT_EQ(m.alwaysPlayAgain, 1);
    EXPECT_EQ(m.playTime, 1);
    EXPECT_TRUE(m.PlayTimeEnabled());
    EXPECT_EQ(PlayTimeMilliseconds(m.ToRecord().PlayTime), 7200000u) << "2 hour";
}

TEST(ProgramOptionsModel, SoundRuleDisablesButKeepsTheText) {
    SettingsRecord settings = Unusual();
    ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    m.playSoundOnStart = 0;
    EXPECT_FALSE(m.SoundControlsEnabled());
    const SettingsRecord saved = m.ToRecord();
    EXPECT_FALSE(saved.PlaySoundOnStart2);
    EXPECT_EQ(saved.SoundFile, "C:\\sounds\\bell.wav") << "the text is still saved";
}

TEST(ProgramOptionsModel, DefaultsAreTheFilesDefaults) {
    SettingsRecord settings = Unusual();
    settings.PlayTime = 9;
    ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    m.RestoreDefaults();
    EXPECT_EQ(m.ToRecord(), SettingsRecord{});
    EXPECT_TRUE(m.PlayTimeEnabled());
    EXPECT_FALSE(m.SoundControlsEnabled());
    EXPECT_EQ(settings.PlayTime, 9) << "Default changes the dialog only";
}

TEST(ProgramOptionsModel, SpeedCaption) {
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

TEST(ProgramOptionsModel, PlayButtonPlaysTheTypedTextResolved) {
    ProgramOptionsModel m;
    m.soundFile = "";
    EXPECT_FALSE(m.SoundToPlay("C:\\Games\\Tool").has_value()) << "nothing typed, nothing played";
    const struct {
        const char* typed;
        const char* played;
    } cases[] = {
        {"Zorvik.wav", "C:\\Games\\Tool\\Zorvik.wav"},
        {"D:\\x\\y.wav", "D:\\x\\y.wav"},
        {"snd/y.wav", "C:\\Games\\Tool\\snd/y.wav"},
    };
    for (const auto& c : cases) {
        m.soundFile = c.typed;
        m.playSoundOnStart = 0;  // the rule is the button's enabled state, not the text's use
        EXPECT_EQ(m.SoundToPlay("C:\\Games\\Tool"), std::optional<std::string>(c.played)) << c.typed;
    }
}

TEST(ProgramOptionsModel, OkWritesTheEightKeysInTheFilesOrder) {
    SettingsRecord settings = Unusual();
    ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    m.playSpeed = 10;  // slider at the right end: slowest
    m.playTime = -1;   // a combo box without selection
    std::vector<RecordingStore::Write> writes;
    CConfig config("Zorvik.ini", std::make_unique<RecordingStore>(writes));
    EXPECT_TRUE(SaveProgramOptions(m, config));
    const std::vector<RecordingStore::Write> expected = {
        {"SPEED", "PlaySpeed:", "10"},
        {"GENERAL", "AlwaysHint:", "0"},
        {"GENERAL", "MinimizeToTray:", "1"},
        {"GENERAL", "AlwaysOnTop:", "0"},
        {"AUTO-PLAY", "AlwaysPlayAgain:", "1"},
        {"AUTO-PLAY", "PlayTime:", "-1"},
        {"SOUND", "PlaySoundOnStart2:", "1"},
        {"SOUND", "SoundFile:", "C:\\sounds\\bell.wav"},
    };
    EXPECT_EQ(writes, expected);
}

TEST(ProgramOptionsModel, OkCreatesAMissingFileThatLoadsBack) {
    TempFolder folder;
    const std::string path = folder.File("Zorvik.ini");
    SettingsRecord settings = Unusual();
    ProgramOptionsModel m = ProgramOptionsModel::Open(settings);
    m.ChoosePlayTime(5);
    m.alwaysOnTop = 1;
    {
        CConfig config(path, std::make_unique<IniFileStore>(path));
        EXPECT_TRUE(SaveProgramOptions(m, config));
    }
    const std::string text = TempFolder::Read(path);
    for (const char* line : {"PlaySpeed:=7", "AlwaysHint:=0", "MinimizeToTray:=1", "AlwaysOnTop:=1", "AlwaysPlayAgain:=1",
                             "PlayTime:=5", "PlaySoundOnStart2:=1", "SoundFile:=C:\\sounds\\bell.wav"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    const CConfig config(path, std::make_unique<IniFileStore>(path));
    EXPECT_EQ(LoadSettings(config), m.ToRecord());
}

}  // namespace
