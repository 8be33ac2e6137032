#pragma once
// Round and token counters: each round end seen in the state texts is counted once, with the
// tokens paid out and the best score read from the round-end screen.

#include <cstdint>
#include <optional>
#include <string>

#include "shell/control_loop_ports.h"

class RoundCounters {
public:
    RoundCounters(LoopGame& game, LoopView& view) : game_(game), view_(view) {}

    // What a counted round end showed.
    struct CountedEnd {
        int32_t tokens = 0;
        int32_t score = 0;
        bool bonus = false;  // shown at the left: its tokens count, the round does not
        bool unread = false;  // its counters were covered as long as it showed
    };

    // Looks at one state text: a round end (position 3 or 8 present) is counted when armed, and
    // returned; a state text without one, seen whole while the game is in front, arms the next
    // count. A round end whose counters lie under another window waits for them to be uncovered;
    // should it go first, the round is counted without its tokens, and returned with unread set.
    std::optional<CountedEnd> UpdateCounters(const std::string& stateText);

    int32_t Rounds() const { return rounds_; }
    int32_t TokensTotal() const { return tokensTotal_; }
    int32_t HighScore() const { return highScore_; }
    bool IsArmed() const { return armed_; }

    static std::string RoundsText(int32_t rounds);
    static std::string HighScoreText(int32_t highScore);

private:
    LoopGame& game_;
    LoopView& view_;
    int32_t rounds_ = 0;
    int32_t tokensTotal_ = 0;
    int32_t highScore_ = 0;
    bool armed_ = true;
    bool waiting_ = false;      // a round end shows, its counters covered
    bool waitingBonus_ = false;
    std::optional<CountedEnd> Count(bool bonus, int32_t tokens, int32_t score);
};
