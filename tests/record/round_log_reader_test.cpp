// Reading the round log back: whatever wrote it, and however it ended, nothing stops the reading.
#include "record/round_log_reader.h"

#include <gtest/gtest.h>

namespace {

const char kHeader[] = "time,event,played_by,seconds,tokens,score,clicks,ended,reason,version,run\n";

std::string RoundLine(const char* time, int tokens, int score, const char* ended = "screen") {
    return std::string(time) + ",round,autoplay,42," + std::to_string(tokens) + "," + std::to_string(score) + ",17," +
           ended + ",,1.0,r1\n";
}

TEST(RoundLogReader, ReadsWhatThisVersionWrites) {
    PlayRecord round;
    round.time = {1797221106, 60};
    round.playedBy = RoundPlayer::PlayHint;
    round.seconds = 61;
    round.tokens = 12;
    round.score = 3400;
    round.clicks = 23;
    round.ended = RoundEnding::Bonus;
    round.version = "1.0";
    round.run = "a, \"quoted\" run";
    PlayRecord stop;
    stop.time = {1797221200, 60};
    stop.event = RecordEvent::AutoPlayOff;
    stop.playedBy = RoundPlayer::AutoPlay;
    stop.reason = AutoPlayReason::IdleClick;
    stop.version = "1.0";
    stop.run = "r";
    const auto contents = ReadRoundLog(RecordHeaderLine() + FormatRecordLine(round) + FormatRecordLine(stop));
    EXPECT_EQ(contents.skippedLines, 0);
    ASSERT_EQ(contents.records.size(), 2u);
    const PlayRecord& r = contents.records[0];
    EXPECT_EQ(r.time, round.time);
    EXPECT_EQ(r.event, RecordEvent::Round);
    EXPECT_EQ(r.playedBy, RoundPlayer::PlayHint);
    EXPECT_EQ(r.seconds, 61);
    EXPECT_EQ(r.tokens, 12);
    EXPECT_EQ(r.score, 3400);
    EXPECT_EQ(r.clicks, 23);
    EXPECT_EQ(r.ended, RoundEnding::Bonus);
    EXPECT_FALSE(r.IsCountedRound());
    EXPECT_EQ(r.run, round.run);
    EXPECT_EQ(contents.records[1].event, RecordEvent::AutoPlayOff);
    EXPECT_EQ(contents.records[1].reason, AutoPlayReason::IdleClick);
}

TEST(RoundLogReader, SkipsATornLastLineAndDamagedLinesAndReadsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        size_t records;
        int32_t skipped;
    } cases[] = {
        {"a last line cut by a power loss", kHeader + RoundLine("2026-12-14T04:00:00+01:00", 5, 100) +
                                                "2026-12-14T04:01:00+01:00,round,autopl",
         1, 1},
        {"a cut line that the next line was added after",
         kHeader + std::string("2026-12-14T04:01:00+01:00,round,autopl\n") + RoundLine("2026-12-14T04:02:00+01:00", 5, 100),
         1, 1},
        {"a bad time, a bad number, an unknown event, an unclosed quote",
         kHeader + std::string("yesterday,round,player,1,1,1,1,screen,,1.0,r\n") +
             "2026-12-14T04:01:00+01:00,round,player,1,many,1,1,screen,,1.0,r\n" +
             "2026-12-14T04:01:00+01:00,paused,player,,,,,,,1.0,r\n" + "2026-12-14T04:01:00+01:00,\"round\n" +
             RoundLine("2026-12-14T04:02:00+01:00", 7, 100),
         1, 4},
        {"Windows line ends and blank lines", "time,event,tokens\r\n\r\n2026-12-14T04:02:00+01:00,round,9\r\n\n", 1, 0},
        {"an empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = ReadRoundLog(c.text);
        EXPECT_EQ(contents.records.size(), c.records);
        EXPECT_EQ(contents.skippedLines, c.skipped);
    }
}

// A file an older version wrote (fewer columns), then lines of a newer one (another order, a
// column this version does not know, a reason it does not know) under a header of its own.
TEST(RoundLogReader, FindsTheColumnsByTheHeaderAboveThem) {
    const std::string text = std::string("time,event,tokens,score\n") + "2026-12-14T04:00:00+01:00,round,5,100\n" +
                             "time,mood,event,score,tokens,reason,ended,run\n" +
                             "2026-12-14T05:00:00+01:00,happy,round,900,8,,table,r2\n" +
                             "2026-12-14T05:10:00+01:00,calm,autoplay off,,,cat on keyboard,,r2\n";
    const auto contents = ReadRoundLog(text);
    EXPECT_EQ(contents.skippedLines, 0);
    ASSERT_EQ(contents.records.size(), 3u);
    EXPECT_EQ(contents.records[0].tokens, 5);
    EXPECT_EQ(contents.records[0].score, 100);
    EXPECT_EQ(contents.records[0].clicks, 0);  // a column the old file lacks reads as 0
    EXPECT_EQ(contents.records[1].tokens, 8);
    EXPECT_EQ(contents.records[1].score, 900);
    EXPECT_EQ(contents.records[1].ended, RoundEnding::Table);
    EXPECT_EQ(contents.records[1].run, "r2");
    EXPECT_EQ(contents.records[2].event, RecordEvent::AutoPlayOff);
    EXPECT_EQ(contents.records[2].reason, AutoPlayReason::Other);
    EXPECT_EQ(LastHeaderColumns(text),
              (std::vector<std::string>{"time", "mood", "event", "score", "tokens", "reason", "ended", "run"}));
    EXPECT_FALSE(LastHeaderColumns(RoundLine("2026-12-14T04:02:00+01:00", 7, 100)).has_value());
}

}  // namespace
