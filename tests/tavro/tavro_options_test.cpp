#include "tavro/tavro_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "temp_folder.h"
#include "test_paths.h"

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

TEST(TavroOptions, OwnWindowTakesAnOptionalAddressAndABrowser) {
    std::string error;
    const auto plain = ParseTavroOptions({"--own-window", "--autoplay"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->ownWindow);
    EXPECT_TRUE(plain->autoPlay);
    EXPECT_EQ(plain->address, "");
    const auto full = ParseTavroOptions({"--own-window", "http://127.0.0.1:8/", "--browser", "/opt/c/chrome"}, error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->address, "http://127.0.0.1:8/");
    EXPECT_EQ(full->browser, "/opt/c/chrome");
    EXPECT_FALSE(full->hidden);
    EXPECT_TRUE(ParseTavroOptions({"--own-window", "--hidden"}, error)->hidden);
    EXPECT_FALSE(ParseTavroOptions({}, error)->ownWindow);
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
        {"--browser", "x"},     {"--own-window", "--browser"}, {"--own-window", "--scale", "2"},
        {"--own-window", "u", "v"}, {"--hidden"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseTavroOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// The usage and the manual page tell every option the parser takes and every exit code.
TEST(TavroOptions, UsageAndManualPageListEveryOptionAndExitCode) {
    std::ifstream in(test_paths::SourceDir() + "/packaging/tavro.1");
    std::ostringstream read;
    read << in.rdbuf();
    std::string man = read.str();
    ASSERT_FALSE(man.empty());
    for (size_t at = man.find("\\-"); at != std::string::npos; at = man.find("\\-", at)) man.erase(at, 1);
    const size_t optionsAt = man.find(".SH OPTIONS");
    ASSERT_NE(optionsAt, std::string::npos);
    const std::string options = man.substr(optionsAt, man.find(".SH", optionsAt + 1) - optionsAt);
    // Named in the part of its own: not as the start of a longer name.
    const auto names = [&](const std::string& name) {
        for (size_t at = options.find(name); at != std::string::npos; at = options.find(name, at + 1))
            if (const char next = options[at + name.size()]; next == ' ' || next == '\n' || next == '"') return true;
        return false;
    };
    const std::string usage = TavroUsage();
    for (const TavroOptionHelp& option : TavroOptionTable()) {
        std::vector<std::string> args{option.name};
        if (option.value[0]) args.push_back(option.name == std::string("--play-time") ? "4" : "1");
        if (option.name == std::string("--days")) args.insert(args.begin(), "--stats");
        if (option.name == std::string("--browser") || option.name == std::string("--hidden"))
            args.insert(args.begin(), "--own-window");
        std::string error;
        EXPECT_TRUE(ParseTavroOptions(args, error)) << option.name << ": " << error;
        EXPECT_NE(usage.find(std::string("  ") + option.name), std::string::npos) << option.name;
        EXPECT_TRUE(names(option.name)) << option.name;
    }
    const size_t exitStatus = man.find(".SH EXIT STATUS");
    ASSERT_NE(exitStatus, std::string::npos);
    const std::string exitPart = man.substr(exitStatus, man.find(".SH", exitStatus + 1) - exitStatus);
    std::vector<int> codes;
    for (const TavroExitHelp& code : TavroExitTable()) {
        EXPECT_NE(usage.find("  " + std::to_string(code.code) + "  " + code.says), std::string::npos) << code.code;
        EXPECT_NE(exitPart.find(".B " + std::to_string(code.code) + "\n"), std::string::npos) << code.code;
        codes.push_back(code.code);
    }
    EXPECT_EQ(codes, (std::vector<int>{tavro_exit::kEnded, tavro_exit::kTrouble, tavro_exit::kUsage,
                                       tavro_exit::kGameNeverFound, tavro_exit::kNoXDisplay}));
}

TEST(TavroOptions, TeachingSendsThePlayerToTheirPicturesFolder) {
    EXPECT_EQ(TeachWhere("/home/p/.local/share/zorvik/templates"),
              "with tavro --teach, which keeps them in /home/p/.local/share/zorvik/templates (man tavro)");
    EXPECT_NE(TeachWhere("").find("$XDG_DATA_HOME/zorvik/templates"), std::string::npos);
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

}  // namespace
