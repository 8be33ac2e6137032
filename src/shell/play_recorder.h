#pragma once
// PlayRecorder: the control loop's journal written to the round log. Each round seen played and each
// start and stop of AutoPlay becomes one line, stamped with the player's clock, the program's
// version and this run's name. A line that cannot be written is lost, not retried (the next one
// may well go through), and play goes on; the trouble is told to the view once, and told again
// only after a line went through in between.

#include <functional>
#include <optional>
#include <string>

#include "record/round_log.h"
#include "record/wall_time.h"
#include "shell/control_loop_ports.h"

// Where and how an assistant records its play. An empty path records nothing (tests, and a
// system that names no folder for the player's files).
struct RecordSetup {
    std::string path;
    std::function<WallTime()> clock = SystemWallTime;
    // This system's round log.
    static RecordSetup FromSystem();
};

class PlayRecorder : public PlayJournal {
public:
    PlayRecorder(const RecordSetup& setup, LoopView& view);

    void RoundEnded(const RoundReport& round) override;
    void AutoPlaySwitched(bool on, AutoPlayReason why) override;

    // This run's name in the log's run column: its start time and a random part, so that two
    // copies started in the same second differ.
    const std::string& RunName() const { return run_; }
    const std::string& Path() const { return path_; }

private:
    void Write(PlayRecord record);

    std::string path_;
    std::optional<RoundLog> log_;
    std::function<WallTime()> clock_;
    LoopView& view_;
    std::string run_;
    bool troubleShown_ = false;
};

// The words pane 0's tooltip (or the terminal) shows when the round log cannot be written.
std::string RecordTroubleText(const std::string& error);
