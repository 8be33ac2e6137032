#include "ticker/ticker_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace std::string_literals;

const char* const kEntry = "3/1/2019 8:00 AM\n3/31/2019 11:30 PM\n120\nALL\nNews of the day\n";

TEST(TickerFile, OneEntryWithLfEndings) {
    std::vector<TickerEntry> entries;
    EXPECT_TRUE(ParseTickerFile(kEntry, entries));
    ASSERT_EQ(entries.size(), 1u);
    const TickerEntry& e = entries[0];
    EXPECT_EQ(e.text, "News of the day");  // no LF left at the end
    EXPECT_EQ(e.tag, "ALL");
    EXPECT_EQ(e.duration, 120);
    EXPECT_EQ(e.start.tm_mon, 2);
    EXPECT_EQ(e.start.tm_mday, 1);
    EXPECT_EQ(e.start.tm_year, 119);
    EXPECT_EQ(e.start.tm_hour, 8);
    EXPECT_EQ(e.end.tm_mday, 31);
    EXPECT_EQ(e.end.tm_hour, 23);
    EXPECT_EQ(e.end.tm_min, 30);
    EXPECT_EQ(e.end.tm_isdst, 0);
}

TEST(TickerFile, LineEndsOfAnyKindAndEmptyLinesDoNotCount) {
    const std::string files[] = {
        "3/1/2019 8:00 AM\r\n3/31/2019 11:30 PM\r\n120\r\nALL\r\nNews of the day\r\n",
        "3/1/2019 8:00 AM\r3/31/2019 11:30 PM\r120\rALL\rNews of the day",
        "\r\n\n3/1/2019 8:00 AM\n\n\n\r\r3/31/2019 11:30 PM\r\n\r\n120\nALL\n\n\nNews of the day\n\r\n",
    };
    for (const std::string& file : files) {
        std::vector<TickerEntry> entries;
        EXPECT_TRUE(ParseTickerFile(file, entries));
        ASSERT_EQ(entries.size(), 1u) << file;
        EXPECT_EQ(entries[0].text, "News of the day");
        EXPECT_EQ(entries[0].duration, 120);
    }
}

TEST(TickerFile, GroupsOfFiveAndTheIncompleteRest) {
    struct Case {
        std::string file;
        size_t entries;
    } cases[] = {
        {"3/1/2019 8:00\n3/2/2019 8:00\n5\nALL\n", 0},  // four lines: no entry
        {"", 0},
        {std::string(kEntry) + kEntry, 2},
        {std::string(kEntry) + kEntry + "3/1/2019 8:00\n", 2},  // eleven lines
        {std::string(kEntry) + "\0"s + kEntry, 1},              // the file ends at NUL
    };
    for (const Case& c : cases) {
        std::vector<TickerEntry> entries(3);  // emptied first
        EXPECT_TRUE(ParseTickerFile(c.file, entries));
        EXPECT_EQ(entries.size(), c.entries) << c.file;
    }
}

TEST(TickerFile, DateLineWithoutSeparatorStopsTheParse) {
    std::vector<TickerEntry> entries;
    EXPECT_FALSE(ParseTickerFile(std::string(kEntry) + "3/1/2019\n3/2/2019 8:00\n5\nALL\nLost\n" + kEntry, entries));
    ASSERT_EQ(entries.size(), 1u);  // the entry before it stays
    EXPECT_FALSE(ParseTickerFile("3/1/2019 8:00\n3/2/2019@8:00\n5\nALL\nLost\n", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(TickerFile, DateLines) {
    struct Case {
        const char* line;
        int month0, day, year1900, hour, minute;
    } cases[] = {
        {"3/1/2019 8:00 AM", 2, 1, 119, 8, 0},
        {"3/31/2019 11:30 PM", 2, 31, 119, 23, 30},
        {"3/1/2019-8:00", 2, 1, 119, 8, 0},          // a dash instead of a space
        {"3/1/2019 - -  8:05", 2, 1, 119, 8, 5},     // any run of spaces and dashes
        {"3/1/2019 12:30 PM", 2, 1, 119, 24, 30},    // PM adds 12 whatever the hour
        {"3/1/2019 12:30 AM", 2, 1, 119, 12, 30},
        {"3/1/2019 8:00 pm", 2, 1, 119, 8, 0},       // lower case does not count
        {"3/1/2019 8:00PM", 2, 1, 119, 20, 0},
        {"3/1/2019 8", 2, 1, 119, 8, 0},             // no minute: 0
        {"3/x/2019 8:00", 2, 0, -1900, 8, 0},        // the date stops at x: day and year read 0
        {"12-25-2019 7:15", 11, 0, -1900, 7, 15},    // a space first, so the dashes are the date's
        {"1/2/99999999999 1:00", 0, 2, INT_MAX - 1900, 1, 0},  // out of range numbers stop at the limit
    };
    for (const auto& c : cases) {
        std::tm t{};
        ASSERT_TRUE(ParseTickerDateLine(c.line, t)) << c.line;
        EXPECT_EQ(t.tm_mon, c.month0) << c.line;
        EXPECT_EQ(t.tm_mday, c.day) << c.line;
        EXPECT_EQ(t.tm_year, c.year1900) << c.line;
        EXPECT_EQ(t.tm_hour, c.hour) << c.line;
        EXPECT_EQ(t.tm_min, c.minute) << c.line;
        EXPECT_EQ(t.tm_sec, 0);
        EXPECT_EQ(t.tm_isdst, 0);
    }
    std::tm t{};
    EXPECT_FALSE(ParseTickerDateLine("3/1/2019", t));
}

TEST(TickerFile, DurationReadsLikeAtoi) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"120", 120}, {"  42 seconds", 42}, {"-5", -5}, {"+7", 7}, {"abc", 0},
        {"", 0},      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << c.text;
}

TEST(TickerFile, TagAndTextAreWholeLines) {
    std::vector<TickerEntry> entries;
    ParseTickerFile("3/1/2019 8:00\n3/2/2019 8:00\n 5 \n VANTA \n  two  spaces  \n", entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].tag, " VANTA ");
    EXPECT_EQ(entries[0].text, "  two  spaces  ");
    EXPECT_EQ(entries[0].duration, 5);
}

}  // namespace
