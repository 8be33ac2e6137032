#include "shell/round_counters.h"

#include <algorithm>

#include "shell/status_texts.h"

std::string RoundCounters::RoundsText(int32_t rounds) { return "Rounds: " + std::to_string(rounds); }

std::string RoundCounters::HighScoreText(int32_t highScore) { return "HiScore: " + std::to_string(highScore); }

std::optional<RoundCounters::CountedEnd> RoundCounters::UpdateCounters(const std::string& stateText) {
    if (!ShowsRoundEnd(stateText)) {
        // A look with covered parts may have missed the round end: it does not arm.
        if (!game_.IsGameForeground() || game_.LastScanUnseen()) return std::nullopt;
        armed_ = true;
        if (!waiting_) return std::nullopt;
        // The round end went while its counters were covered: a round, but no tokens known.
        waiting_ = false;
        auto end = Count(waitingBonus_, 0, 0);
        end->unread = true;
        armed_ = true;  // this look is already one without a round end
        return end;
    }
    if (!armed_) return std::nullopt;
    // A round-end screen with its anchor in the left third is not a finished round of ours, but
    // its counters still count.
    const bool bonus = game_.IsRoundEndInLeftThird();
    if (game_.CountersCovered()) {
        waiting_ = true;
        waitingBonus_ = bonus;
        return std::nullopt;
    }
    waiting_ = false;
    return Count(bonus, std::max(game_.ReadUpperNumber(), 0), std::max(game_.ReadLowerNumber(), 0));
}

std::optional<RoundCounters::CountedEnd> RoundCounters::Count(bool bonus, int32_t tokens, int32_t score) {
    armed_ = false;
    if (!bonus) ++rounds_;
    highScore_ = std::max(highScore_, score);
    // Saturate rather than wrap: the totals never shrink, however long the program runs.
    tokensTotal_ = tokens > INT32_MAX - tokensTotal_ ? INT32_MAX : tokensTotal_ + tokens;
    view_.SetStatusText(2, RoundsText(rounds_));
    // Pane 3 is 110 pixels wide: the high score fits there, the tokens total beside it would not;
    // the whole line is the pane's tooltip and the tray icon's tip.
    view_.SetStatusText(3, HighScoreText(highScore_));
    view_.ShowTotals(TotalsText(rounds_, tokensTotal_, highScore_));
    return CountedEnd{tokens, score, bonus};
}
