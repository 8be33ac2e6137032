// tavro --stats: the record of play as a terminal prints it.
#include "tavro/stats_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "record/play_record.h"
#include "temp_folder.h"

namespace {

TEST(StatsReport, BarsAreBlockCharactersInEighths) {
    const struct {
        int64_t value, most;
        int32_t width;
        std::string bar;
    } cases[] = {
        {0, 10, 4, ""},
        {10, 10, 4, "\u2588\u2588\u2588\u2588"},
        {5, 10, 4, "\u2588\u2588"},
        {3, 16, 2, "\u258D"},          // 3/16 of 16 eighths is 3 eighths
        {1, 100000, 40, "\u258F"},     // one round among many still shows
        {20, 10, 2, "\u2588\u2588"},   // never beyond the width
    };
    for (const auto& c : cases) EXPECT_EQ(StatsBar(c.value, c.most, c.width), c.bar) << c.value << "/" << c.most;
}

TEST(StatsReport, PrintsTotalsBarsAndStopsFromTheFile) {
    TempFolder folder;
    const std::string path = folder.Write(
        "rounds.csv", RecordHeaderLine() +
                          "2026-12-14T08:10:00+01:00,autoplay on,autoplay,,,,,,player,1.0,r\n"
                          "2026-12-14T08:20:00+01:00,round,autoplay,60,12,3400,20,screen,,1.0,r\n"
                          "2026-12-14T08:30:00+01:00,round,autoplay,60,8,900,20,table,,1.0,r\n"
                          "2026-12-14T09:05:00+01:00,round,autoplay,60,5,100,20,screen,,1.0,r\n"
                          "2026-12-14T09:06:00+01:00,autoplay off,autoplay,,,,,,play time over,1.0,r\n"
                          "2026-12-14T09:07:00+01:00,round,autop");
    std::ostringstream out, err;
    const WallTime now = *ParseWallTime("2026-12-14T10:20:00+01:00");
    ASSERT_EQ(PrintPlayStats({path, now, 0}, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Last 24 hours: 3 rounds, 25 tokens. Best round: score 3400 at 2026-12-14 08:20."),
              std::string::npos)
        << text;
    // The 08:00 line has the longest bar; 09:00 half of it, and the stop.
    EXPECT_NE(text.find("08:00  " + StatsBar(2, 2, 40) + "      2       20\n"), std::string::npos) << text;
    EXPECT_NE(text.find("09:00  " + StatsBar(1, 2, 40) + std::string(20, ' ') + "      1        5  stopped 09:06 (play time over)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("2026-12-13 11:00"), std::string::npos) << "the first line names its day\n" << text;
    EXPECT_NE(text.find("2026-12-14 00:00"), std::string::npos) << "midnight names the new day\n" << text;
    EXPECT_NE(text.find("1 line could not be read."), std::string::npos) << text;

    std::ostringstream days;
    ASSERT_EQ(PrintPlayStats({path, now, 7}, days, err), 0);
    EXPECT_NE(days.str().find("Last 7 days: 3 rounds, 25 tokens."), std::string::npos) << days.str();
    EXPECT_NE(days.str().find("2026-12-08  "), std::string::npos) << days.str();
}

// Figures at the end of the range, a line in the future and thousands of stops in one hour: the
// totals stop at the largest number, each is said, and the hour's line names three stops.
TEST(StatsReport, HostileFiguresAreSaidAsTheyAre) {
    TempFolder folder;
    std::string text = RecordHeaderLine() +
                       "2026-12-14T09:20:00+01:00,round,autoplay,60,9223372036854775807,3400,20,screen,,1.0,r\n"
                       "2026-12-14T09:21:00+01:00,round,autoplay,60,9223372036854775807,3400,20,screen,,1.0,r\n"
                       "2026-12-14T11:30:00+01:00,round,autoplay,60,5,100,20,screen,,1.0,r\n";
    for (int i = 0; i < 5000; ++i) text += "2026-12-14T09:40:00+01:00,autoplay off,autoplay,,,,,,player,1.0,r\n";
    const std::string path = folder.Write("rounds.csv", text);
    std::ostringstream out, err;
    ASSERT_EQ(PrintPlayStats({path, *ParseWallTime("2026-12-14T10:20:00+01:00"), 0}, out, err), 0) << err.str();
    const std::string report = out.str();
    EXPECT_NE(report.find("Last 24 hours: 2 rounds, 9223372036854775807 tokens."), std::string::npos) << report;
    EXPECT_NE(report.find("1 line is dated after now"), std::string::npos) << report;
    EXPECT_NE(report.find("2 rounds have tokens beyond belief"), std::string::npos) << report;
    EXPECT_NE(report.find("and 4997 more stops"), std::string::npos) << report;
    EXPECT_LT(report.size(), 10000u) << "a line per hour, not per stop";
}

TEST(StatsReport, AMissingFileIsNothingYetAndAnUnreadableOneIsAnError) {
    TempFolder folder;
    std::ostringstream out, err;
    EXPECT_EQ(PrintPlayStats({folder.File("none.csv"), {}, 0}, out, err), 0);
    EXPECT_NE(out.str().find("No rounds recorded yet."), std::string::npos);
    std::ostringstream out2, err2;
    EXPECT_EQ(PrintPlayStats({folder.File(""), {}, 0}, out2, err2), 1);  // the folder itself
    EXPECT_NE(err2.str().find("cannot read"), std::string::npos) << err2.str();
    std::ostringstream out3, err3;
    EXPECT_EQ(PrintPlayStats({"", {}, 0}, out3, err3), 1);
}

}  // namespace
