// The demo program's command line.

#include <gtest/gtest.h>

#include "demo/program_options.h"

namespace {

using vanta::ParseProgramOptions;

TEST(DemoProgramOptions, DefaultsAndEveryOption) {
    std::string error;
    const auto defaults = ParseProgramOptions({}, error);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_TRUE(defaults->logPath.empty());
    EXPECT_EQ(defaults->game.gameOffset, (Point{100, 110}));

    const auto all = ParseProgramOptions({"--log", "C:\\t\\game log.txt", "--seed", "42", "--x", "-8", "--y", "5",
                                          "--width", "1280", "--height", "1024", "--game-x", "140", "--game-y", "96",
                                          "--scale", "150"},
                                         error);
    ASSERT_TRUE(all.has_value()) << error;
    EXPECT_EQ(all->logPath, "C:\\t\\game log.txt");
    EXPECT_EQ(all->game.seed, 42u);
    EXPECT_EQ(all->window, (Rect{-8, 5, 1272, 1029}));
    EXPECT_EQ(all->game.gameOffset, (Point{140, 96}));
    EXPECT_EQ(all->scalePercent, 150);
    EXPECT_EQ(defaults->scalePercent, 0);  // the system's
}

TEST(DemoProgramOptions, RefusesBadCommandLinesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},           {"--seed", "x1"},      {"--width", "99"},     {"--height", "20000"},
        {"--colour", "red"}, {"--x", "1.5"},        {"--game-y", "999999"}, {"--log"},
        {"--scale", "20"},   {"--scale", "501"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseProgramOptions(args, error).has_value()) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
