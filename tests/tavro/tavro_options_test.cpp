#include "tavro/tavro_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tavro/terminal_view.h"
#include "temp_folder.h"

namespace {

TEST(TavroOptions, ReadsEveryOption) {
    std::string error;
    const auto o = ParseTavroOptions({"--autoplay", "--always-play-again", "--play-time", "4", "--rounds", "3",
                                      "--scale", "1.25", "--display", ":7"},
                                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->autoPlay);
    EXPECT_TRUE(o->alwaysPlayAgain);
    EXPECT_EQ(o->playTime, 2);  // the table's third entry, "4 hour"
    EXPECT_EQ(o->rounds, 3);
    EXPECT_EQ(o->scale, 1.25);
    EXPECT_EQ(o->display, ":7");

    const auto plain = ParseTavroOptions({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->autoPlay);
    EXPECT_FALSE(plain->playTime);
    EXPECT_EQ(plain->rounds, 0);
    EXPECT_FALSE(plain->scale);
    EXPECT_EQ(ParseTavroOptions({"--play-time", "never"}, error)->playTime, 6);
    EXPECT_EQ(ParseTavroOptions({"--play-time", "24"}, error)->playTime, 5);
    EXPECT_TRUE(ParseTavroOptions({"--version"}, error)->version);
    EXPECT_FALSE(plain->version);
    const auto stats = ParseTavroOptions({"--stats", "--days", "30"}, error);
    ASSERT_TRUE(stats) << error;
    EXPECT_TRUE(stats->stats);
    EXPECT_EQ(stats->days, 30);
    EXPECT_EQ(ParseTavroOptions({"--stats"}, error)->days, 0);
    EXPECT_FALSE(plain->stats);
}

TEST(TavroOptions, VersionLineNamesTheProgramAndItsVersion) {
    const std::string line = TavroVersionLine();
    EXPECT_EQ(line.rfind("tavro (Flerin Tavro) ", 0), 0u) << line;
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
}

TEST(TavroOptions, RefusesBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--rounds"},           {"--rounds", "0"},      {"--rounds", "-2"},    {"--rounds", "two"},
        {"--play-time", "3"},   {"--play-time", ""},    {"--scale", "0.1"},    {"--scale", "1.5x"},
        {"--scale", "nan"},     {"--autoplay", "yes"},  {"--display"},         {"-x"},
        {"--days", "7"},        {"--stats", "--days", "0"}, {"--stats", "--days", "3661"}, {"--stats", "--days"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseTavroOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(TavroOptions, SettingsLiveInTheUsersConfigFolder) {
    EXPECT_EQ(TavroSettingsPath("/x/cfg", "/home/u"), "/x/cfg/flerin-tavro/Zorvik.ini");
    EXPECT_EQ(TavroSettingsPath(nullptr, "/home/u"), "/home/u/.config/flerin-tavro/Zorvik.ini");
    EXPECT_EQ(TavroSettingsPath("relative", "/home/u"), "/home/u/.config/flerin-tavro/Zorvik.ini");
    EXPECT_EQ(TavroSettingsPath(nullptr, nullptr), "");
    EXPECT_EQ(TavroSettingsPath("", "relative"), "");
}

// Installed as /usr/bin/tavro it reads /usr/share/flerin-tavro/templates; anywhere else (the build
// folder) the folder it was built with.
TEST(TavroOptions, PicturesFolderIsTheInstalledOneWhenThere) {
    TempFolder root;
    const std::string bin = root.File("usr/bin"), built = "/src/resources/templates";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(root.File("usr/share"));
    EXPECT_EQ(TavroPicturesFolder(bin, built), built) << "nothing installed";
    EXPECT_EQ(TavroPicturesFolder("", built), built) << "the program's folder unknown";
    const std::string installed = root.File("usr/share/flerin-tavro/templates");
    root.Write("usr/share/flerin-tavro", "");  // a file where the folder belongs is no folder
    EXPECT_EQ(TavroPicturesFolder(bin, built), built);
    std::filesystem::remove(root.File("usr/share/flerin-tavro"));
    std::filesystem::create_directories(installed);
    // The same folder, whichever separators the platform writes (the Windows runner runs this too).
    EXPECT_EQ(std::filesystem::path(TavroPicturesFolder(bin, built)).lexically_normal(),
              std::filesystem::path(installed).lexically_normal());
}

TEST(TerminalView, OneStampedLinePerChange) {
    std::ostringstream out;
    uint32_t now = 1000;
    TerminalView view(out, [&] { return now; });
    view.SetStatusText(0, "Game Not Found");
    view.SetStatusText(0, "Game Not Found");
    now += 2500;
    view.SetStatusText(0, "Monitoring game...");
    view.ShowAutoPlayState(true);
    view.ShowAutoPlayState(true);
    view.SetStatusText(1, "00:00:01");
    view.SetStatusText(2, "Rounds: 1");
    view.SetStatusText(3, "HiScore: 120");
    view.SetStateText("anything");
    EXPECT_EQ(out.str(),
              "     0.0  Game Not Found\n"
              "     2.5  Monitoring game...\n"
              "     2.5  AutoPlay on\n"
              "     2.5  AutoPlay time 00:00:01\n"
              "     2.5  Rounds: 1\n"
              "     2.5  HiScore: 120\n");
}

}  // namespace
