// The settings logic on a real file, run once per profile store backend.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/config.h"
#include "settings/ini_file_store.h"
#include "settings/load_settings.h"
#include "settings_backends.h"
#include "temp_folder.h"

namespace {

TEST_P(SettingsLogic, MissingFileGivesTheDefaults) {
    const auto config = ConfigWith(nullptr);
    const SettingsRecord loaded = LoadSettings(*config);
    EXPECT_EQ(loaded, SettingsRecord{});
    EXPECT_EQ(loaded.PlaySpeed, 2);
    EXPECT_TRUE(loaded.AlwaysHint);
    EXPECT_FALSE(loaded.MinimizeToTray);
    EXPECT_TRUE(loaded.AlwaysOnTop);
    EXPECT_TRUE(loaded.AlwaysPlayAgain);
    EXPECT_EQ(loaded.PlayTime, 6);
    EXPECT_FALSE(loaded.PlaySoundOnStart2);
    EXPECT_EQ(loaded.SoundFile, "Zorvik.wav");
    EXPECT_FALSE(std::filesystem::exists(config->Path()));  // loading never creates the file
}

TEST_P(SettingsLogic, LoadRepairsAndReadsEdgeValues) {
    struct Case {
        const char* what;
        const char* file;
        void (*expect)(const SettingsRecord&);
    } cases[] = {
        {"speed 0", "[SPEED]\r\nPlaySpeed:=0\r\n", [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 2); }},
        {"speed 11", "[SPEED]\r\nPlaySpeed:=11\r\n", [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 2); }},
        {"speed 10", "[SPEED]\r\nPlaySpeed:=10\r\n", [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 10); }},
        {"speed 1", "[SPEED]\nPlaySpeed:=1\n", [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 1); }},
        {"speed -1", "[SPEED]\nPlaySpeed:=-1\n", [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 2); }},
        {"speed not a number reads 0, repaired", "[SPEED]\nPlaySpeed:=fast\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 2); }},
        {"speed with trailing text", "[SPEED]\nPlaySpeed:=7 slow\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 7); }},
        {"speed without the colon is ignored", "[SPEED]\nPlaySpeed=7\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 2); }},
        {"limited play time forces replay", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=3\n",
         [](const SettingsRecord& s) {
             EXPECT_EQ(s.PlayTime, 3);
             EXPECT_TRUE(s.AlwaysPlayAgain);
         }},
        {"never stop keeps replay off", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n",
         [](const SettingsRecord& s) {
             EXPECT_EQ(s.PlayTime, 6);
             EXPECT_FALSE(s.AlwaysPlayAgain);
         }},
        {"play time out of the table becomes never stop", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=9\n",
         [](const SettingsRecord& s) {
             EXPECT_EQ(s.PlayTime, 6);
             EXPECT_FALSE(s.AlwaysPlayAgain);
         }},
        {"negative play time does not switch replay on", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=-1\n",
         [](const SettingsRecord& s) {
             EXPECT_EQ(s.PlayTime, 6);
             EXPECT_FALSE(s.AlwaysPlayAgain);
         }},
        {"play time 24 is out of the table", "[AUTO-PLAY]\nPlayTime:=24\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlayTime, 6); }},
        {"play time 7 is out of the table", "[AUTO-PLAY]\nPlayTime:=7\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlayTime, 6); }},
        {"play time 0 is the first entry", "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=0\n",
         [](const SettingsRecord& s) {
             EXPECT_EQ(s.PlayTime, 0);
             EXPECT_TRUE(s.AlwaysPlayAgain);
         }},
        {"any non-zero is true", "[GENERAL]\nAlwaysHint:=5\nMinimizeToTray:=-3\nAlwaysOnTop:=0\n",
         [](const SettingsRecord& s) {
             EXPECT_TRUE(s.AlwaysHint);
             EXPECT_TRUE(s.MinimizeToTray);
             EXPECT_FALSE(s.AlwaysOnTop);
         }},
        {"empty value keeps the default", "[GENERAL]\nAlwaysHint:=\n",
         [](const SettingsRecord& s) { EXPECT_TRUE(s.AlwaysHint); }},
        {"sound file with spaces", "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=C:\\My Sounds\\start up.wav  \r\n",
         [](const SettingsRecord& s) {
             EXPECT_TRUE(s.PlaySoundOnStart2);
             EXPECT_EQ(s.SoundFile, "C:\\My Sounds\\start up.wav");
         }},
        {"empty sound file stays empty", "[SOUND]\nSoundFile:=\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.SoundFile, ""); }},
        {"duplicate section: the first one counts", "[SPEED]\nPlaySpeed:=4\n[SPEED]\nPlaySpeed:=8\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 4); }},
        {"names are not case-sensitive", "[speed]\nplayspeed:=4\n",
         [](const SettingsRecord& s) { EXPECT_EQ(s.PlaySpeed, 4); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto config = ConfigWith(c.file, "case" + std::to_string(n++) + ".ini");
        c.expect(LoadSettings(*config));
    }
}

TEST_P(SettingsLogic, SaveThenLoadRoundTrips) {
    SettingsRecord saved;
    saved.PlaySpeed = 10;
    saved.AlwaysHint = false;
    saved.MinimizeToTray = true;
    saved.AlwaysOnTop = false;
    saved.AlwaysPlayAgain = true;
    saved.PlayTime = 2;
    saved.PlaySoundOnStart2 = true;
    saved.SoundFile = "D:\\Sounds\\my start.wav";
    auto config = ConfigWith(nullptr);
    EXPECT_TRUE(SaveSettings(saved, *config));
    EXPECT_EQ(LoadSettings(*config), saved);

    // Saving again over the file changes values in place.
    saved.PlaySpeed = 3;
    saved.SoundFile = "";
    EXPECT_TRUE(SaveSettings(saved, *config));
    EXPECT_EQ(LoadSettings(*config), saved);
}

TEST_P(SettingsLogic, SavedFileHasEveryKeyInOrder) {
    auto config = ConfigWith(nullptr);
    ASSERT_TRUE(SaveSettings(SettingsRecord{}, *config));
    const std::string text = TempFolder::Read(config->Path());
    const char* inOrder[] = {"[SPEED]",        "PlaySpeed:=2",       "[GENERAL]",  "AlwaysHint:=1",
                             "MinimizeToTray:=0", "AlwaysOnTop:=1",  "[AUTO-PLAY]", "AlwaysPlayAgain:=1",
                             "PlayTime:=6",    "[SOUND]",            "PlaySoundOnStart2:=0", "SoundFile:=Zorvik.wav"};
    size_t at = 0;
    for (const char* part : inOrder) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " in\n" << text;
        at = found + 1;
    }
}

TEST_P(SettingsLogic, TheBuiltInPicturesAreHiddenOnlyWhenTheFileSaysSo) {
    EXPECT_FALSE(LoadHideBuiltInPictures(*ConfigWith(nullptr, "none.ini")));
    EXPECT_TRUE(LoadHideBuiltInPictures(*ConfigWith("[PICTURES]\nHideBuiltIn:=1\n", "hide.ini")));
    EXPECT_FALSE(LoadHideBuiltInPictures(*ConfigWith("[PICTURES]\nHideBuiltIn:=0\n", "show.ini")));
    // Saving the options leaves the switch as the player set it.
    auto config = ConfigWith("[PICTURES]\nHideBuiltIn:=1\n", "kept.ini");
    ASSERT_TRUE(SaveSettings(SettingsRecord{}, *config));
    EXPECT_TRUE(LoadHideBuiltInPictures(*config));
}

TEST_P(SettingsLogic, UnwritableFileLeavesTheRecordInMemory) {
    // A folder where the file should be: no backend can write it, whoever runs the test.
    std::filesystem::create_directory(folder.File("Zorvik.ini"));
    auto config = ConfigWith(nullptr);
    SettingsRecord inMemory;
    inMemory.PlaySpeed = 7;
    EXPECT_FALSE(SaveSettings(inMemory, *config));
    EXPECT_EQ(inMemory.PlaySpeed, 7);
    EXPECT_EQ(LoadSettings(*config), SettingsRecord{});  // unreadable: defaults
}

TEST_P(SettingsLogic, WriteIntFormatsDecimal) {
    auto config = ConfigWith(nullptr);
    EXPECT_TRUE(config->WriteInt("T", "N:", -42));
    EXPECT_EQ(config->GetInt("T", "N:", 0), -42);
    EXPECT_EQ(config->GetString("T", "N:", ""), "-42");
    EXPECT_EQ(config->GetString("T", "Missing:", "dflt"), "dflt");
    EXPECT_EQ(config->GetInt("T", "Missing:", 17), 17);
}

TEST_P(SettingsLogic, LongSoundFileNameRoundTrips) {
    auto config = ConfigWith(nullptr);
    const std::string longName = "C:\\" + std::string(2000, 'a') + ".wav";
    EXPECT_TRUE(config->WriteString("SOUND", "SoundFile:", longName));
    EXPECT_EQ(config->GetString("SOUND", "SoundFile:", ""), longName);
}

TEST(IniFileStore, ValuesAreCutToTheStringBuffer) {
    TempFolder folder;
    CConfig config(folder.File("long.ini"), std::make_unique<IniFileStore>(folder.File("long.ini")));
    config.WriteString("SOUND", "SoundFile:", std::string(40000, 'a'));
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), std::string(32766, 'a'));
}

// A settings file saved as UTF-16 with a byte order mark (as some editors do) holds the same
// settings as its 8-bit twin; without the mark it is taken byte for byte and gives the defaults.
TEST_P(SettingsLogic, Utf16FilesWithAByteOrderMarkAreRead) {
    const std::string text = "[SPEED]\r\nPlaySpeed:=7\r\n[AUTO-PLAY]\r\nPlayTime:=2\r\n[SOUND]\r\nSoundFile:=b\xE9ll.wav\r\n";
    const auto utf16 = [&](bool mark) {
        std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
        for (const char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    const std::string withMark = folder.Write("marked.ini", utf16(true));
    const SettingsRecord loaded = LoadSettings(CConfig(withMark, GetParam().make(withMark)));
    EXPECT_EQ(loaded.PlaySpeed, 7);
    EXPECT_EQ(loaded.PlayTime, 2);
    EXPECT_EQ(loaded.SoundFile, "b\xE9ll.wav");

    const std::string withoutMark = folder.Write("unmarked.ini", utf16(false));
    EXPECT_EQ(LoadSettings(CConfig(withoutMark, GetParam().make(withoutMark))), SettingsRecord{});
}

INSTANTIATE_TEST_SUITE_P(Portable, SettingsLogic,
                         testing::Values(ProfileBackend{"IniFileStore",
                                                        [](const std::string& path) -> std::unique_ptr<ProfileStore> {
                                                            return std::make_unique<IniFileStore>(path);
                                                        }}),
                         BackendName);

}  // namespace
