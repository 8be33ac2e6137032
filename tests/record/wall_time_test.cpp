// Times in the round log: the local time with its offset, written and read back exactly.
#include "record/wall_time.h"

#include <gtest/gtest.h>

#include "record/record_csv.h"

namespace {

TEST(WallTime, WritesTheLocalTimeWithItsOffsetAndReadsItBack) {
    struct Case {
        WallTime time;
        const char* text;
    } cases[] = {
        {{0, 0}, "1970-01-01T00:00:00+00:00"},
        {{1797221106, 60}, "2026-12-14T05:05:06+01:00"},          // Central Europe in winter
        {{1797221106, -300}, "2026-12-13T23:05:06-05:00"},         // New York: still the day before
        {{1797221106, 330}, "2026-12-14T09:35:06+05:30"},          // India: half-hour offset
        {{1709251199, 0}, "2024-02-29T23:59:59+00:00"},            // a leap day's last second
        {{-1, 0}, "1969-12-31T23:59:59+00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatWallTime(c.time), c.text);
        const auto back = ParseWallTime(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.time);
    }
    EXPECT_EQ(ParseWallTime("2026-12-14T04:05:06Z"), (WallTime{1797221106, 0}));
}

TEST(WallTime, TakesTheLastDayOfEachMonth) {
    for (const char* text : {"2028-02-29T12:00:00Z", "2000-02-29T00:00:00Z", "2027-02-28T23:59:59Z",
                             "2026-04-30T12:00:00Z", "2026-12-31T23:59:59-08:00"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParseWallTime(text).has_value());
    }
}

TEST(WallTime, RefusesWhatIsNotATimeWithAnOffset) {
    for (const char* text : {"", "2026-12-14", "2026-12-14T04:05:06", "2026-12-14 04:05:06+01:00",
                             "2026-13-14T04:05:06+01:00", "2026-12-14T24:05:06+01:00", "2026-12-14T04:05:06+1:00",
                             "2026-12-14T04:05:06+01:00x", "2026-12-14T04:05:0+01:00", "20x6-12-14T04:05:06+01:00",
                             // days and seconds no clock shows
                             "2027-02-31T23:59:60Z", "2027-02-29T12:00:00Z", "2026-04-31T12:00:00Z",
                             "2026-12-31T23:59:60+01:00", "1900-02-29T00:00:00Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseWallTime(text).has_value());
    }
}

TEST(RecordCsv, QuotesOnlyWhatNeedsItAndSplitsItBack) {
    const std::vector<std::string> fields{"plain", "with, comma", "say \"hi\"", "", "two\nlines"};
    const std::string line = JoinCsvLine(fields);
    EXPECT_EQ(line, "plain,\"with, comma\",\"say \"\"hi\"\"\",,\"two\nlines\"\n");
    EXPECT_EQ(SplitCsvLine(std::string_view(line).substr(0, line.size() - 1)), fields);
    EXPECT_EQ(SplitCsvLine("a,b\r"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(SplitCsvLine("a,\"open").has_value());
}

}  // namespace
