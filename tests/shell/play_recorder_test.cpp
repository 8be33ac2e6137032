// The record of play as the assistant writes it: stamped lines, and trouble told once.
#include "shell/play_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "record/round_log_reader.h"
#include "temp_folder.h"

namespace {

class TroubleView : public LoopView {
public:
    std::vector<std::string> troubles;
    void SetStatusText(int, const std::string&) override {}
    void SetStatusTip(int, const std::string&) override {}
    void ShowTotals(const std::string&) override {}
    void SetStateText(const std::string&) override {}
    void ShowHint(const HintList&) override {}
    void ShowAutoPlayState(bool) override {}
    void ShowRecordTrouble(const std::string& text) override { troubles.push_back(text); }
};

TEST(PlayRecorder, StampsEachLineWithTheClockTheVersionAndTheRun) {
    TempFolder folder;
    TroubleView view;
    WallTime now{1797221106, 60};
    PlayRecorder recorder(RecordSetup{folder.File("rounds.csv"), [&now] { return now; }}, view);
    recorder.AutoPlaySwitched(true, AutoPlayReason::Player);
    now.utcSeconds += 75;
    recorder.RoundEnded({RoundEnding::Table, RoundPlayer::AutoPlay, 74600, 12, 3400, 23});
    const auto contents = ReadRoundLog(TempFolder::Read(folder.File("rounds.csv")));
    ASSERT_EQ(contents.records.size(), 2u);
    const PlayRecord& round = contents.records[1];
    EXPECT_EQ(FormatWallTime(round.time), "2026-12-14T05:06:21+01:00");
    EXPECT_EQ(round.seconds, 75);  // 74.6 s, rounded
    EXPECT_EQ(round.ended, RoundEnding::Table);
    EXPECT_EQ(round.clicks, 23);
    EXPECT_FALSE(round.version.empty());
    EXPECT_EQ(round.run, recorder.RunName());
    EXPECT_EQ(recorder.RunName().rfind("20261214-050506-", 0), 0u) << recorder.RunName();
    EXPECT_TRUE(view.troubles.empty());
}

// A file that cannot be written is told once, with its path, and again only after a line went
// through in between; no path records nothing and tells nothing.
TEST(PlayRecorder, TellsTroubleOncePerSpellAndPlayGoesOn) {
    TempFolder folder;
    TroubleView view;
    const std::string path = folder.File("rounds.csv");
    std::filesystem::create_directory(path);  // a folder where the file should be
    PlayRecorder recorder(RecordSetup{path, SystemWallTime}, view);
    recorder.RoundEnded({});
    recorder.AutoPlaySwitched(false, AutoPlayReason::GameGone);
    ASSERT_EQ(view.troubles.size(), 1u);
    EXPECT_NE(view.troubles[0].find(path), std::string::npos) << view.troubles[0];
    EXPECT_NE(view.troubles[0].find("play goes on"), std::string::npos) << view.troubles[0];

    std::filesystem::remove(path);
    recorder.RoundEnded({});
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    recorder.RoundEnded({});
    EXPECT_EQ(view.troubles.size(), 2u);

    PlayRecorder silent(RecordSetup{}, view);
    silent.RoundEnded({});
    EXPECT_EQ(view.troubles.size(), 2u);
}

}  // namespace
