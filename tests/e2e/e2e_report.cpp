#include "tests/e2e/e2e_report.h"

#include <algorithm>
#include <sstream>

#include "demo/game_log.h"

GameLogSummary SummariseGameLog(const std::string& logText) {
    GameLogSummary summary;
    std::istringstream lines(logText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto event = vanta::ParseLogLine(line);
        if (!event) {
            summary.problems.push_back(line);
            continue;
        }
        if (event->name == "click") {
            ++summary.clicks;
            if (event->Text("hit") == "none") ++summary.missedClicks;
        } else if (event->name == "round") {
            ++summary.rounds;
            if (event->Text("placement") == "left") ++summary.bonusRounds;
            summary.tokens += event->Number("tokens");
            summary.highScore = std::max(summary.highScore, event->Number("score"));
        } else if (event->name == "page") {
            ++summary.pageMoves;
        } else if (event->name == "key" && event->Text("chord") == "ctrl+0") {
            ++summary.zoomResets;
        }
    }
    return summary;
}

std::vector<std::string> CheckRun(const GameLogSummary& game, const AssistantCounts& assistant,
                                  const RunExpectations& expected) {
    std::vector<std::string> failures;
    auto require = [&](bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    };
    const int wantRounds = expected.alwaysPlayAgain ? expected.rounds : 1;
    const int countable = game.rounds - game.bonusRounds;
    require(countable >= wantRounds, "the game completed " + std::to_string(countable) + " rounds, wanted " +
                                           std::to_string(wantRounds));
    require(assistant.rounds == countable, "the assistant counted " + std::to_string(assistant.rounds) +
                                               " rounds, the game completed " + std::to_string(countable) +
                                               " (besides bonus rounds)");
    require(assistant.tokens == game.tokens, "tokens read " + std::to_string(assistant.tokens) + ", drawn " +
                                                 std::to_string(game.tokens));
    require(assistant.highScore == game.highScore, "high score read " + std::to_string(assistant.highScore) +
                                                       ", drawn " + std::to_string(game.highScore));
    require(game.missedClicks == 0, std::to_string(game.missedClicks) + " clicks landed outside every target");
    require(game.zoomResets == 1, "Ctrl+0 arrived " + std::to_string(game.zoomResets) + " times, wanted once");
    require(game.problems.empty(), "unreadable log lines");
    if (!expected.alwaysPlayAgain) {
        require(!assistant.autoPlayStillOn, "AutoPlay did not stop at the round end");
        require(game.rounds == 1, "a new round was started without Always play again");
    }
    return failures;
}
