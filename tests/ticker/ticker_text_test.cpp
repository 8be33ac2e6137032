#include "ticker/ticker_text.h"

#include <gtest/gtest.h>

#include <string>

#include "ticker/ticker_file.h"
#include "ticker/ticker_session.h"

namespace {

// A moment in local standard time.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = 0;
    return std::mktime(&t);
}

// The moment the tests call "now": 15 March 2019, 12:00.
const std::time_t kNow = LocalTime(2019, 3, 15, 12, 0);

TickerEntry Entry(const char* start, const char* end, int duration, const char* tag, const char* text) {
    TickerEntry e;
    EXPECT_TRUE(ParseTickerDateLine(start, e.start));
    EXPECT_TRUE(ParseTickerDateLine(end, e.end));
    e.duration = duration;
    e.tag = tag;
    e.text = text;
    return e;
}

TickerEntry March(int duration, const char* tag, const char* text) {
    return Entry("3/1/2019 8:00 AM", "3/31/2019 11:30 PM", duration, tag, text);
}

std::string Compose(const std::vector<TickerEntry>& entries, int level, std::time_t now = kNow) {
    std::string text;
    ComposeText(entries, DefaultTickerTags(), level, text, now);
    return text;
}

TEST(TickerText, TwoEntriesJoinAndDropOutByDuration) {
    const std::vector<TickerEntry> entries = {March(3, "ALL", "A"), March(10, "VANTA", "B")};
    for (int level = 0; level < 3; ++level) EXPECT_EQ(Compose(entries, level), "A ... B") << level;
    for (int level = 3; level < 10; ++level) EXPECT_EQ(Compose(entries, level), "B") << level;
    EXPECT_EQ(Compose(entries, 10), "");
}

TEST(TickerText, ElevenTicksOfTheSecondsTimer) {
    TickerSession session({March(3, "ALL", "A"), March(10, "FLERIN", "B")}, DefaultTickerTags());
    EXPECT_EQ(session.Begin(kNow), "A ... B");
    for (int tick = 1; tick <= 3; ++tick) {
        EXPECT_TRUE(session.OnSecond(kNow));
        EXPECT_EQ(session.Text(), "A ... B") << tick;
    }
    for (int tick = 4; tick <= 10; ++tick) {
        EXPECT_TRUE(session.OnSecond(kNow));
        EXPECT_EQ(session.Text(), "B") << tick;
    }
    EXPECT_FALSE(session.OnSecond(kNow));  // the eleventh tick: the window goes
    EXPECT_EQ(session.Text(), "");
    EXPECT_EQ(session.Seconds(), 11);
}

TEST(TickerText, WhichEntriesShow) {
    struct Case {
        const char* what;
        TickerEntry entry;
        std::time_t now;
        bool shows;
    } cases[] = {
        {"tag in the list", March(5, "MIRDO", "x"), kNow, true},
        {"lower-case tag", March(5, "all", "x"), kNow, false},
        {"unknown tag", March(5, "OTHER", "x"), kNow, false},
        {"duration 0", March(0, "ALL", "x"), kNow, false},
        {"negative duration", March(-4, "ALL", "x"), kNow, false},
        {"start equals now", Entry("3/15/2019 12:00", "3/16/2019 12:00", 5, "ALL", "x"), kNow, true},
        {"end equals now", Entry("3/14/2019 12:00", "3/15/2019 12:00", 5, "ALL", "x"), kNow, true},
        {"one second past the end", Entry("3/14/2019 12:00", "3/15/2019 12:00", 5, "ALL", "x"), kNow + 1, false},
        {"before the start", Entry("3/15/2019 12:01", "3/16/2019 12:00", 5, "ALL", "x"), kNow, false},
        // 12:30 PM is hour 24: half past midnight of the next day.
        {"12:30 PM is tomorrow", Entry("3/15/2019 12:30 PM", "3/17/2019 8:00", 5, "ALL", "x"), kNow, false},
        {"12:30 PM reached", Entry("3/15/2019 12:30 PM", "3/17/2019 8:00", 5, "ALL", "x"),
         LocalTime(2019, 3, 16, 0, 30), true},
        {"3/1/2019-8:00 start", Entry("3/1/2019-8:00", "3/1/2019-9:00", 5, "ALL", "x"),
         LocalTime(2019, 3, 1, 8, 0), true},
    };
    for (const auto& c : cases) EXPECT_EQ(Compose({c.entry}, 0, c.now), c.shows ? "x" : "") << c.what;
}

TEST(TickerText, AppendsToTextGiven) {
    std::string text = "old";
    ComposeText({March(5, "ALL", "new")}, DefaultTickerTags(), 0, text, kNow);
    EXPECT_EQ(text, "old ... new");
}

TEST(TickerText, SessionStartsHiddenWhenNothingShows) {
    TickerSession session({March(5, "all", "x")}, DefaultTickerTags());
    EXPECT_EQ(session.Begin(kNow), "");
    EXPECT_FALSE(session.OnSecond(kNow));
}

}  // namespace
