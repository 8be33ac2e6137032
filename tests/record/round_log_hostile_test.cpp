// The round log as others may leave it: figures at the end of the range, line ends of every
// system, an editor's UTF-16, lines of megabytes, a file of gigabytes of nothing, thousands of
// stops. For each, what the figures of the last day read; nothing hangs, aborts or loses a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "record/play_stats.h"
#include "record/round_log.h"
#include "record/round_log_reader.h"
#include "temp_folder.h"

namespace {

const char* const kHostileNow = "2026-12-14T10:20:00+01:00";

WallTime HostileNow() { return ParseWallTime(kHostileNow).value(); }

// A round line of this version `minutesBack` before now.
std::string HostileRound(int64_t minutesBack, const std::string& tokens, const char* end = "\n") {
    const WallTime now = HostileNow();
    const std::string time = FormatWallTime({now.utcSeconds - minutesBack * 60, now.offsetMinutes});
    return time + ",round,autoplay,40," + tokens + ",100,9,screen,,1.0,r" + end;
}

std::string HostileStop(int64_t secondsBack) {
    const WallTime now = HostileNow();
    return FormatWallTime({now.utcSeconds - secondsBack, now.offsetMinutes}) +
           ",autoplay off,autoplay,,,,,,player,1.0,r\n";
}

// The text as an editor saving in UTF-16 writes it, byte-order mark first.
std::string Utf16(const std::string& text, bool little) {
    std::string units = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text) {
        units += little ? c : '\0';
        units += little ? '\0' : c;
    }
    return units;
}

struct HostileFigures {
    int32_t rounds = 0;
    int64_t tokens = 0;
    int32_t skipped = 0;
    int32_t future = 0;
    int32_t unbelievable = 0;
    size_t stops = 0;
    bool bounded = false;
    size_t handed = 0;  // records the reader handed on (bounded reading: not the whole file)
};

HostileFigures FiguresOf(const std::string& path, StatsSpan span = StatsSpan::Hours, int32_t count = 24) {
    const WallTime now = HostileNow();
    PlayStatsBinner binner(now, span, count);
    HostileFigures f;
    const int64_t since = now.utcSeconds - int64_t{span == StatsSpan::Days ? count + 1 : 2} * 86400;
    const RoundLogSpanRead read = ReadRoundLogSpan(path, since, SpanBounds{}, [&](const PlayRecord& r) {
        ++f.handed;
        binner.Add(r);
    });
    EXPECT_EQ(read.error, "");
    const PlayStats stats = std::move(binner).Finish();
    f.rounds = stats.rounds;
    f.tokens = stats.tokens;
    f.skipped = read.skippedLines;
    f.future = stats.futureLines;
    f.unbelievable = stats.unbelievableRounds;
    f.stops = stats.stops.size();
    f.bounded = read.bounded;
    return f;
}

TEST(RoundLogHostileFiles, EachReadsWhatCanBeRead) {
    const std::string header = RecordHeaderLine();
    const std::string max = std::to_string(INT64_MAX);
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        HostileFigures expected;
    } cases[] = {
        {"tokens over 10^18",
         [&](const std::string& p) { TempFolder::Append(p, header + HostileRound(5, "1000000000000000001") + HostileRound(6, "7")); },
         {.rounds = 2, .tokens = 1000000000000000008, .unbelievable = 1, .handed = 2}},
        {"sums that overflow",
         [&](const std::string& p) { TempFolder::Append(p, header + HostileRound(5, max) + HostileRound(6, max)); },
         {.rounds = 2, .tokens = INT64_MAX, .unbelievable = 2, .handed = 2}},
        {"a number past the range of any integer",
         [&](const std::string& p) { TempFolder::Append(p, header + HostileRound(5, "99999999999999999999") + HostileRound(6, "3")); },
         {.rounds = 1, .tokens = 3, .skipped = 1, .handed = 1}},
        {"CR, LF, CR LF and LF CR line ends",
         [&](const std::string& p) {
             TempFolder::Append(p, "time,event,played_by,seconds,tokens,score,clicks,ended,reason,version,run\r" +
                                       HostileRound(1, "1", "\r") + HostileRound(2, "2", "\n") + HostileRound(3, "4", "\r\n") +
                                       HostileRound(4, "8", "\n\r") + HostileRound(5, "16", "\r"));
         },
         {.rounds = 5, .tokens = 31, .handed = 5}},
        {"UTF-16, little-endian",
         [&](const std::string& p) { TempFolder::Append(p, Utf16(header + HostileRound(1, "3") + HostileRound(2, "4"), true)); },
         {.rounds = 2, .tokens = 7, .handed = 2}},
        {"UTF-16, big-endian, Windows line ends",
         [&](const std::string& p) { TempFolder::Append(p, Utf16(header + HostileRound(1, "3", "\r\n"), false)); },
         {.rounds = 1, .tokens = 3, .handed = 1}},
        {"UTF-8 with a byte-order mark",
         [&](const std::string& p) { TempFolder::Append(p, "\xEF\xBB\xBF" + header + HostileRound(1, "5")); },
         {.rounds = 1, .tokens = 5, .handed = 1}},
        {"impossible times",
         [&](const std::string& p) {
             TempFolder::Append(p, header + "2026-02-31T10:00:00+01:00,round,autoplay,40,5,100,9,screen,,1.0,r\n" +
                                       "2026-12-14T09:59:60+01:00,round,autoplay,40,5,100,9,screen,,1.0,r\n" + HostileRound(1, "2"));
         },
         {.rounds = 1, .tokens = 2, .skipped = 2, .handed = 1}},
        {"a line in the future",
         [&](const std::string& p) { TempFolder::Append(p, header + HostileRound(-90, "5") + HostileRound(1, "2")); },
         {.rounds = 1, .tokens = 2, .future = 1, .handed = 2}},
        {"a 50 MB line of commas amid good lines",
         [&](const std::string& p) {
             TempFolder::Append(p, header + HostileRound(3, "1"));
             TempFolder::Append(p, std::string(50u << 20, ',') + "\n");
             TempFolder::Append(p, HostileRound(2, "2"));
         },
         {.rounds = 2, .tokens = 3, .skipped = 1, .handed = 2}},
        {"a million columns",
         [&](const std::string& p) {
             std::string wide = HostileRound(3, "1", "");
             for (int i = 0; i < 1'000'000; ++i) wide += ",x";
             TempFolder::Append(p, header + wide + "\n" + HostileRound(2, "2"));
         },
         {.rounds = 1, .tokens = 2, .skipped = 1, .handed = 1}},
        {"10,000 stops in the last hours",
         [&](const std::string& p) {
             std::string text = header;
             for (int i = 0; i < 10'000; ++i) text += HostileStop(10'000 - i);
             TempFolder::Append(p, text);
         },
         {.stops = 10'000, .handed = 10'000}},
        {"a cut header at the end is no header",
         [&](const std::string& p) { TempFolder::Append(p, header + HostileRound(2, "4") + "time,event,pla"); },
         {.rounds = 1, .tokens = 4, .skipped = 1, .handed = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("rounds.csv");
        c.make(path);
        const HostileFigures f = FiguresOf(path);
        EXPECT_EQ(f.rounds, c.expected.rounds);
        EXPECT_EQ(f.tokens, c.expected.tokens);
        EXPECT_EQ(f.skipped, c.expected.skipped);
        EXPECT_EQ(f.future, c.expected.future);
        EXPECT_EQ(f.unbelievable, c.expected.unbelievable);
        EXPECT_EQ(f.stops, c.expected.stops);
        EXPECT_EQ(f.bounded, c.expected.bounded);
        EXPECT_EQ(f.handed, c.expected.handed);
    }
}

// 64 GiB of nothing (a file system's hole, as a failed copy leaves) with the newest lines after
// it: the look back ends at its bound, says so, and the lines are read.
TEST(RoundLogHostileFiles, GigabytesOfNothingEndTheLookBackAtItsBound) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    TempFolder::Append(path, RecordHeaderLine());
    std::error_code error;
    std::filesystem::resize_file(path, std::uintmax_t{64} << 30, error);
    if (error) GTEST_SKIP() << "no sparse file here: " << error.message();
    TempFolder::Append(path, "\n" + HostileRound(2, "3") + HostileRound(1, "4"));
    const HostileFigures f = FiguresOf(path);
    EXPECT_EQ(f.rounds, 2);
    EXPECT_EQ(f.tokens, 7);
    EXPECT_TRUE(f.bounded);
    EXPECT_EQ(f.skipped, 0) << "the hole is below where the look back ended";
}

// More lines in the span than a reader keeps: the newest are read, and the bound is said.
TEST(RoundLogHostileFiles, TheNewestLinesAreKeptWhenThereAreTooMany) {
    TempFolder folder;
    std::string text = RecordHeaderLine();
    for (int i = 20; i > 0; --i) text += HostileRound(i, std::to_string(i));
    const std::string path = folder.Write("rounds.csv", text);
    std::vector<int64_t> tokens;
    const RoundLogSpanRead read = ReadRoundLogSpan(path, HostileNow().utcSeconds - 86400, SpanBounds{.lines = 5},
                                                   [&](const PlayRecord& r) { tokens.push_back(r.tokens); });
    EXPECT_TRUE(read.bounded);
    EXPECT_EQ(read.skippedLines, 0);
    EXPECT_EQ(tokens, (std::vector<int64_t>{5, 4, 3, 2, 1}));
}

// Forty days of rounds under another version's header at the top: the reader of the last days
// hands on only their records (and the day before), with the columns that header names.
TEST(RoundLogHostileFiles, TheSpanIsReadBackFromTheEndUnderTheHeaderAboveIt) {
    TempFolder folder;
    const WallTime now = HostileNow();
    std::string text = "time,event,tokens\n";
    for (int64_t hour = 40 * 24; hour > 0; --hour)
        text += FormatWallTime({now.utcSeconds - hour * 3600, now.offsetMinutes}) + ",round,2\n";
    const std::string path = folder.Write("rounds.csv", text);
    const HostileFigures day = FiguresOf(path);
    EXPECT_EQ(day.rounds, 23);  // the round 24 hours back is in the hour before the first
    EXPECT_EQ(day.tokens, 46);
    EXPECT_LE(day.handed, 4u * 24) << "read back two days and the slack, not forty";
    const HostileFigures month = FiguresOf(path, StatsSpan::Days, 30);
    EXPECT_GE(month.rounds, 29 * 24);
    EXPECT_LE(month.handed, 33u * 24);
    EXPECT_EQ(month.skipped, 0);
}

// Another version's header cut at the end by a full disk, under our own header: our next records
// go under our header again and every one of them reads.
TEST(RoundLogHostileFiles, ACutHeaderAtTheEndTakesNoRecordOfOurs) {
    TempFolder folder;
    const std::string path =
        folder.Write("rounds.csv", RecordHeaderLine() + HostileRound(10, "1") + "time,event,tokens,mo");
    RoundLog log(path);
    for (int i = 0; i < 5; ++i) {
        PlayRecord r;
        r.time = {HostileNow().utcSeconds - 60 + i, 60};
        r.tokens = 10;
        ASSERT_TRUE(log.Append(r));
    }
    const RoundLogContents contents = ReadRoundLog(TempFolder::Read(path));
    EXPECT_EQ(contents.records.size(), 6u);
    EXPECT_EQ(contents.skippedLines, 0) << "the cut header, ended, is a header of two columns: ours is under it";
    const HostileFigures f = FiguresOf(path);
    EXPECT_EQ(f.rounds, 6);
    EXPECT_EQ(f.tokens, 51);
}

// An editor saved the file as UTF-16: our lines go on in UTF-16, and the file stays readable, also
// when a full disk cut it within a code unit.
TEST(RoundLogHostileFiles, AUtf16FileIsAddedToInUtf16) {
    for (const bool little : {true, false}) {
        for (const bool cut : {false, true}) {
            SCOPED_TRACE(std::string(little ? "little-endian" : "big-endian") + (cut ? ", cut in half a unit" : ""));
            TempFolder folder;
            std::string old = Utf16(RecordHeaderLine() + HostileRound(10, "1"), little);
            if (cut) old += Utf16(HostileRound(9, "8"), little).substr(2, 1);  // after a whole line
            const std::string path = folder.Write("rounds.csv", old);
            RoundLog log(path);
            PlayRecord r;
            r.time = {HostileNow().utcSeconds - 60, 60};
            r.tokens = 6;
            ASSERT_TRUE(log.Append(r));
            ASSERT_TRUE(log.Append(r));
            const std::string bytes = TempFolder::Read(path);
            EXPECT_EQ(bytes.size() % 2, 0u);
            EXPECT_EQ(bytes.find(RecordHeaderLine()), std::string::npos) << "nothing went in as UTF-8";
            const HostileFigures f = FiguresOf(path);
            EXPECT_EQ(f.rounds, 3);
            EXPECT_EQ(f.tokens, 13);
            EXPECT_EQ(f.skipped, cut ? 1 : 0);
        }
    }
}

}  // namespace
