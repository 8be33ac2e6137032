// Adding to the round log: a line at a time, never a mixed or lost line, whatever the file held.
#include "record/round_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "../posix_child.h"
#include "temp_folder.h"
#include "files/locked_append.h"
#include "record/round_log_reader.h"

namespace fs = std::filesystem;

namespace {

PlayRecord LogRound(int64_t tokens, const std::string& run = "run") {
    PlayRecord r;
    r.time = {1797221106 + tokens, 60};
    r.playedBy = RoundPlayer::AutoPlay;
    r.tokens = tokens;
    r.score = tokens * 10;
    r.version = "1.0";
    r.run = run;
    return r;
}

TEST(RoundLog, ANewFileInAMissingFolderGetsTheHeaderAndTheLine) {
    TempFolder folder;
    RoundLog log(folder.File("flerin-tavro/rounds.csv"));
    ASSERT_TRUE(log.Append(LogRound(5)));
    ASSERT_TRUE(log.Append(LogRound(6)));
    const std::string text = TempFolder::Read(log.Path());
    EXPECT_EQ(text, RecordHeaderLine() + FormatRecordLine(LogRound(5)) + FormatRecordLine(LogRound(6)));
}

TEST(RoundLog, AfterACutLineOrAnotherVersionsLinesTheNewLinesStillRead) {
    struct Case {
        const char* name;
        std::string old;
        int32_t skipped;
    } cases[] = {
        {"the last line cut by a power loss", RecordHeaderLine() + FormatRecordLine(LogRound(1)) + "2026-12-14T05:0", 1},
        {"an older version's columns", "time,event,tokens\n2026-12-14T04:00:00+01:00,round,1\n", 0},
        {"a file with no header", FormatRecordLine(LogRound(1)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RoundLog log(folder.Write("rounds.csv", c.old));
        ASSERT_TRUE(log.Append(LogRound(7)));
        ASSERT_TRUE(log.Append(LogRound(8)));
        const std::string text = TempFolder::Read(log.Path());
        EXPECT_EQ(text.substr(0, c.old.size()), c.old);  // nothing of the old file changed
        const auto contents = ReadRoundLog(text);
        EXPECT_EQ(contents.skippedLines, c.skipped);
        ASSERT_EQ(contents.records.size(), 3u);
        EXPECT_EQ(contents.records[0].tokens, 1);
        EXPECT_EQ(contents.records[1].tokens, 7);
        EXPECT_EQ(contents.records[1].score, 70);
        EXPECT_EQ(contents.records[2].tokens, 8);
        EXPECT_EQ(LastHeaderColumns(text), RecordColumns());
    }
}

// While this copy runs, others add to the file: a copy of a newer version with its own header, a
// copy of this version, a line cut by a power loss; then the file is removed. This copy's lines
// never fall under another version's header, and never a header too many.
TEST(RoundLog, WhatOtherCopiesAddMeanwhileNeverTakesOurLines) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    const auto line = [](int64_t tokens) { return FormatRecordLine(LogRound(tokens)); };
    RoundLog log(path);
    ASSERT_TRUE(log.Append(LogRound(1)));

    const std::string newer = "time,event,tokens,mood\n2026-12-14T05:00:00+01:00,round,8,happy\n";
    TempFolder::Append(path, newer);
    ASSERT_TRUE(log.Append(LogRound(2)));
    ASSERT_TRUE(log.Append(LogRound(3)));
    std::string expected = RecordHeaderLine() + line(1) + newer + RecordHeaderLine() + line(2) + line(3);
    EXPECT_EQ(TempFolder::Read(path), expected);

    TempFolder::Append(path, line(4) + "2026-12-14T0");
    ASSERT_TRUE(log.Append(LogRound(5)));
    // After a cut line, our header again: the cut line might have been a header of its own.
    expected += line(4) + "2026-12-14T0\n" + RecordHeaderLine() + line(5);
    EXPECT_EQ(TempFolder::Read(path), expected);
    const auto contents = ReadRoundLog(expected);
    EXPECT_EQ(contents.skippedLines, 1);  // the cut line only
    ASSERT_EQ(contents.records.size(), 6u);
    EXPECT_EQ(contents.records[1].tokens, 8);
    EXPECT_EQ(contents.records[2].tokens, 2);
    EXPECT_EQ(contents.records[2].score, 20);

    fs::remove(path);
    ASSERT_TRUE(log.Append(LogRound(6)));
    EXPECT_EQ(TempFolder::Read(path), RecordHeaderLine() + line(6));

    // A file this copy may not write for a while: what it owes (a line end, our header) still
    // goes first once it may.
    const std::string old = "time,event,tokens\n2026-12-14T04:00:00+01:00,round,1\n2026-12-14T0";
    const std::string frozen = folder.Write("frozen.csv", old);
    fs::permissions(frozen, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RoundLog stuck(frozen);
    EXPECT_FALSE(stuck.Append(LogRound(7)));
    EXPECT_FALSE(stuck.Append(LogRound(8)));
    fs::permissions(frozen, fs::perms::owner_all);
    ASSERT_TRUE(stuck.Append(LogRound(9)));
    ASSERT_TRUE(stuck.Append(LogRound(10)));
    EXPECT_EQ(TempFolder::Read(frozen), old + "\n" + RecordHeaderLine() + line(9) + line(10));
}

TEST(RoundLog, AReadOnlyFileOrAFolderInItsPlaceIsReportedAndLeftAlone) {
    TempFolder folder;
    const std::string old = RecordHeaderLine() + FormatRecordLine(LogRound(1));
    const std::string frozen = folder.Write("frozen.csv", old);
    fs::permissions(frozen, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const FileWriteResult refused = RoundLog(frozen).Append(LogRound(2));
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("frozen.csv"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("read-only"), std::string::npos) << refused.error;
    fs::permissions(frozen, fs::perms::owner_all);
    EXPECT_EQ(TempFolder::Read(frozen), old);

    fs::create_directory(folder.File("taken.csv"));
    const FileWriteResult blocked = RoundLog(folder.File("taken.csv")).Append(LogRound(2));
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.error.find("taken.csv"), std::string::npos) << blocked.error;
}

#ifndef _WIN32
// Two copies of the program adding at once: every line whole, each copy's lines all there and in
// its own order.
TEST(RoundLog, TwoProgramsAddingAtOnceNeverMixWithinALine) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    constexpr int kLines = 2000;
    auto writer = [&](const std::string& run) {
        return [&path, run] {
            RoundLog log(path);
            for (int i = 0; i < kLines; ++i)
                if (!log.Append(LogRound(i, run))) return 1;
            return 0;
        };
    };
    const pid_t a = posix_child::Start(writer("first"));
    const pid_t b = posix_child::Start(writer("second"));
    EXPECT_EQ(posix_child::Wait(a), 0);
    EXPECT_EQ(posix_child::Wait(b), 0);

    const auto contents = ReadRoundLog(TempFolder::Read(path));
    EXPECT_EQ(contents.skippedLines, 0);
    ASSERT_EQ(contents.records.size(), 2u * kLines);
    int64_t next[2] = {0, 0};
    for (const PlayRecord& r : contents.records) {
        ASSERT_TRUE(r.run == "first" || r.run == "second") << r.run;
        int64_t& expected = next[r.run == "first" ? 0 : 1];
        EXPECT_EQ(r.tokens, expected);
        EXPECT_EQ(r.score, expected * 10);
        ++expected;
    }
}
#endif

#ifndef _WIN32
// A copy of a newer version (other columns, a header of its own) adding a round, taking the same
// lock as this version.
bool AppendAsNewerVersion(const std::string& path, int64_t tokens) {
    static const std::string kHeader = "time,event,tokens,mood\n";
    const FileWriteResult result = AppendUnderLock(path, [&](FileBytes& file, FileWriteResult&) -> std::optional<std::string> {
        // Its own header unless it is the last line starting with "time," in the file's tail.
        const std::uintmax_t size = file.Size();
        std::string tail(static_cast<size_t>(std::min<std::uintmax_t>(size, 1 << 16)), '\0');
        if (file.ReadAt(size - tail.size(), tail) != tail.size()) return std::nullopt;
        const size_t header = tail.rfind("\ntime,");
        const bool ours = header != std::string::npos && tail.compare(header + 1, kHeader.size(), kHeader) == 0;
        const bool midLine = !tail.empty() && tail.back() != '\n';
        return std::string(midLine ? "\n" : "") + (ours ? "" : kHeader) + "2026-12-14T05:00:00+01:00,round," +
               std::to_string(tokens) + ",happy\n";
    });
    return result.ok;
}

// Every record of both is there and reads with its own columns; no blank line between them.
void ExpectBothVersionsRead(const std::string& text, int64_t ours, int64_t theirs) {
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    const auto contents = ReadRoundLog(text);
    EXPECT_EQ(contents.skippedLines, 0);
    int64_t next[2] = {0, 0};
    for (const PlayRecord& r : contents.records) {
        const bool mine = r.run == "ours";
        int64_t& expected = next[mine ? 0 : 1];
        ASSERT_EQ(r.tokens, expected) << (mine ? "ours" : "theirs");
        if (mine) {
            EXPECT_EQ(r.score, expected * 10);
        }
        ++expected;
    }
    EXPECT_EQ(next[0], ours);
    EXPECT_EQ(next[1], theirs);
}

// This version and a newer one adding at full speed: our lines never fall under its header.
TEST(RoundLog, TwoVersionsAddingAtFullSpeedEachReadUnderItsOwnHeader) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    constexpr int kLines = 3000;
    const pid_t a = posix_child::Start([&path] {
        RoundLog log(path);
        for (int i = 0; i < kLines; ++i)
            if (!log.Append(LogRound(i, "ours"))) return 1;
        return 0;
    });
    const pid_t b = posix_child::Start([&path] {
        for (int i = 0; i < kLines; ++i)
            if (!AppendAsNewerVersion(path, i)) return 1;
        return 0;
    });
    EXPECT_EQ(posix_child::Wait(a), 0);
    EXPECT_EQ(posix_child::Wait(b), 0);
    ExpectBothVersionsRead(TempFolder::Read(path), kLines, kLines);
}
#endif

TEST(RoundLog, LivesInThePlayersDataFolder) {
    EXPECT_EQ(RoundLogPathFrom("/data", "/home/p"), "/data/flerin-tavro/rounds.csv");
    EXPECT_EQ(RoundLogPathFrom(nullptr, "/home/p"), "/home/p/.local/share/flerin-tavro/rounds.csv");
    EXPECT_EQ(RoundLogPathFrom("relative", "/home/p"), "/home/p/.local/share/flerin-tavro/rounds.csv");
    EXPECT_EQ(RoundLogPathFrom("", nullptr), "");
}

}  // namespace
