/*
 * Turns the text log of one demo-game run into totals, then judges the run against the assistant's
 * own counters and its record of play. SummariseGameLog reads the log in a single pass and both
 * checkers work from its result, so it has to run first. CheckRun compares totals, the received
 * keys and the final page zoom, while CheckRoundLog pairs rounds one by one. Neither checker stops
 * at the first mismatch: each adds a sentence to a list, and an empty list is a pass.
 */
#include "tests/e2e/e2e_report.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "demo/demo_layout.h"
#include "demo/game_log.h"
#include "engine/zoom_rule.h"
#include "platform/desktop.h"
#include "record/round_log_reader.h"

namespace {

// The item's rank in the order the assistant takes items in; -1 for an unknown id.
int PriorityRank(int id) {
    // The position in the list is the rank, so a smaller number means an item to be taken sooner.
    const auto at = std::find(vanta::kItemPriority.begin(), vanta::kItemPriority.end(), id);
    return at == vanta::kItemPriority.end() ? -1 : static_cast<int>(at - vanta::kItemPriority.begin());
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text.empty() ? "none" : text;
}

}  // namespace

// Takes the names from the zoom plan for this dpi, so they can be compared as strings with the
// logged chords. At 120 dpi the tests expect ctrl+0, ctrl+minus, ctrl+minus; at 96 only ctrl+0.
std::vector<std::string> ZoomKeyNames(int32_t dpi) {
    std::vector<std::string> names;
    for (const KeyChord& chord : PlanPageZoom(dpi).chords)
        names.push_back(vanta::ChordName(chord.modifier == virtual_keys::kControl, false, false, chord.key));
    return names;
}

GameLogSummary SummariseGameLog(const std::string& logText) {
    GameLogSummary summary;
    std::istringstream lines(logText);
    std::string line;
    int lastRank = -1;  // of the item last taken on the current table
    while (std::getline(lines, line)) {
        // getline splits at the newline only, so a log with Windows line ends would otherwise
        // leave a carriage return on the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto event = vanta::ParseLogLine(line);
        // An unparsable line does not end the reading; it is kept, and CheckRun fails the run for
        // it.
        if (!event) {
            summary.problems.push_back(line);
            continue;
        }
        // A new screen starts the order afresh: item 26, a new screen, then item 10 is no fault.
        if (event->name == "screen") {
            lastRank = -1;
        } else if (event->name == "click") {
            ++summary.clicks;
            // A hit such as "busy:18" counts as a click but neither as a miss nor as an item
            // taken.
            const std::string hit = event->Text("hit");
            if (hit == "none") ++summary.missedClicks;
            if (hit.rfind("item:", 0) == 0) {
                ++summary.itemsTaken;
                const int rank = PriorityRank(std::atoi(hit.c_str() + 5));
                if (rank < lastRank) ++summary.itemsOutOfOrder;
                // Keeping the highest rank means one early item is held against all later ones:
                // ranks 4, 1, 2 give two out of order, not one.
                lastRank = std::max(lastRank, rank);
            }
        } else if (event->name == "round") {
            ++summary.rounds;
            // A bonus round still adds to the rounds, tokens, round list and high score; only this
            // extra count sets it apart.
            if (event->Text("placement") == "left") ++summary.bonusRounds;
            summary.tokens += event->Number("tokens");
            summary.roundList.push_back({event->Number("tokens"), event->Number("score"), event->Text("end"),
                                         event->Text("placement") == "left"});
            summary.highScore = std::max(summary.highScore, event->Number("score"));
        } else if (event->name == "page") {
            ++summary.pageMoves;
        } else if (event->name == "key") {
            summary.keys.push_back(event->Text("chord"));
            if (summary.keys.back() == "ctrl+0") ++summary.zoomResets;
        } else if (event->name == "start" && event->Has("scale")) {
            summary.scalePercent = static_cast<int>(event->Number("scale"));
            // Without a later zoom event the page is exact only at 100 %. Each zoom event
            // overwrites this, so the last one decides: at 125 %, zoom 90 with exact=0 and then
            // zoom 80 with exact=1 ends as exact.
            summary.pageExact = summary.scalePercent == 100;
        } else if (event->name == "zoom") {
            summary.zoomPercent = static_cast<int>(event->Number("percent"));
            summary.pageExact = event->Text("exact") == "1";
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
    if (expected.playedThrough) {
        const int wantRounds = expected.alwaysPlayAgain ? expected.rounds : 1;
        // Two rounds with one bonus round leave 1 to compare with the assistant's count.
        const int countable = game.rounds - game.bonusRounds;
        // More rounds than wanted are accepted here, but the assistant's count below must match
        // exactly.
        require(countable >= wantRounds, "the game completed " + std::to_string(countable) + " rounds, wanted " +
                                               std::to_string(wantRounds));
        require(assistant.rounds == countable, "the assistant counted " + std::to_string(assistant.rounds) +
                                                   " rounds, the game completed " + std::to_string(countable) +
                                                   " (besides bonus rounds)");
        // Tokens include bonus rounds although the round count does not: the test log passes with
        // 1 round and 295 + 100 = 395 tokens.
        require(assistant.tokens == game.tokens, "tokens read " + std::to_string(assistant.tokens) + ", drawn " +
                                                     std::to_string(game.tokens));
        require(assistant.highScore == game.highScore, "high score read " + std::to_string(assistant.highScore) +
                                                           ", drawn " + std::to_string(game.highScore));
    }
    // From here on the checks also apply to a game that cannot be played through.
    require(game.missedClicks == 0, std::to_string(game.missedClicks) + " clicks landed outside every target");
    require(game.itemsOutOfOrder == 0,
            std::to_string(game.itemsOutOfOrder) + " items were taken after an item of lower priority");
    // Whole lists are compared, so a missing, repeated or reordered chord fails.
    require(game.keys == expected.keys, "keys received: " + JoinedNames(game.keys) + "; wanted " + JoinedNames(expected.keys));
    require(game.pageExact, "the page ended at zoom " + std::to_string(game.zoomPercent) + " % on a scale of " +
                                std::to_string(game.scalePercent) + " %, not one device pixel per game pixel");
    require(game.problems.empty(), "unreadable log lines");
    if (!expected.alwaysPlayAgain) {
        require(!assistant.autoPlayStillOn, "AutoPlay did not stop at the round end");
        // Bonus rounds count here, unlike in the comparison with the assistant.
        require(game.rounds == 1, "a new round was started without Always play again");
    }
    return failures;
}

std::vector<std::string> CheckRoundLog(const GameLogSummary& game, const std::string& roundLogText) {
    std::vector<std::string> failures;
    const RoundLogContents log = ReadRoundLog(roundLogText);
    if (log.skippedLines) failures.push_back(std::to_string(log.skippedLines) + " lines of the round log could not be read");
    std::vector<PlayRecord> rounds;
    bool started = false;
    for (const PlayRecord& r : log.records) {
        if (r.event == RecordEvent::Round) rounds.push_back(r);
        if (r.event == RecordEvent::AutoPlayOn) started = true;
    }
    if (!started) failures.push_back("the round log has no start of AutoPlay");
    if (rounds.size() != game.roundList.size())
        failures.push_back("the round log holds " + std::to_string(rounds.size()) + " rounds, the game's log " +
                           std::to_string(game.roundList.size()));
    // Stopping at the shorter list keeps both indexes valid when the counts differ. Pairing is by
    // position, so a round missing in the middle also makes later pairs disagree.
    for (size_t i = 0; i < std::min(rounds.size(), game.roundList.size()); ++i) {
        const PlayRecord& mine = rounds[i];
        const GameRound& its = game.roundList[i];
        // The game logs where even a bonus round ended, such as "table", but the record names it
        // "bonus", so the flag takes precedence.
        const std::string ending = its.bonus ? "bonus" : its.end;
        const std::string which = "round " + std::to_string(i + 1) + ": ";
        if (mine.tokens != its.tokens || mine.score != its.score)
            failures.push_back(which + "recorded tokens " + std::to_string(mine.tokens) + " and score " +
                               std::to_string(mine.score) + ", the game showed " + std::to_string(its.tokens) + " and " +
                               std::to_string(its.score));
        if (EndingName(mine.ended) != ending)
            failures.push_back(which + "recorded as ended on the " + std::string(EndingName(mine.ended)) + ", the game says " + ending);
        if (mine.playedBy != RoundPlayer::AutoPlay) failures.push_back(which + "not recorded as played by AutoPlay");
    }
    return failures;
}
