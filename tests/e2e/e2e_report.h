#pragma once
// What an end-to-end run saw, read from the demo game's log and the assistant's counters, and the
// checks that decide whether the run passed.

#include <cstdint>
#include <string>
#include <vector>

// One round as the game's log has it.
struct GameRound {
    int64_t tokens = 0;
    int64_t score = 0;
    std::string end;     // "table" or "screen": where PLAY AGAIN was offered
    bool bonus = false;  // shown at the left
};

struct GameLogSummary {
    int rounds = 0;
    int bonusRounds = 0;  // round ends shown at the left: the assistant does not count them
    int clicks = 0;
    int missedClicks = 0;  // clicks that hit nothing
    int zoomResets = 0;    // ctrl+0 chords
    std::vector<std::string> keys;  // every chord the game received, in order
    int scalePercent = 100;         // the display scale the game was drawn at
    int zoomPercent = 100;          // the page zoom at the end
    bool pageExact = true;          // at the end one device pixel showed one game pixel
    int pageMoves = 0;     // the game area moved within the window
    int itemsTaken = 0;
    int itemsOutOfOrder = 0;  // items taken after one of lower priority on the same table
    std::vector<GameRound> roundList;  // in order
    int64_t tokens = 0;    // sum over the rounds
    int64_t highScore = 0;
    std::vector<std::string> problems;  // lines that could not be read
};

GameLogSummary SummariseGameLog(const std::string& logText);

struct AssistantCounts {
    int rounds = 0;
    int64_t tokens = 0;
    int64_t highScore = 0;
    bool autoPlayStillOn = false;
};

struct RunExpectations {
    int rounds = 3;
    bool alwaysPlayAgain = true;  // false: AutoPlay must have stopped at the first round end
    // false: the game cannot be played through (it does not fit in its window), so no rounds are
    // asked for and the counters are not compared; every click must still hit.
    bool playedThrough = true;
    std::vector<std::string> keys{"ctrl+0"};  // the zoom keys the game must receive, in order
};

// The chords the assistant sends for a game window at this many dots per inch, named as the
// game's log names them.
std::vector<std::string> ZoomKeyNames(int32_t dpi);

// The assistant's record of play (rounds.csv as it was left) against the game's log: one round
// line per round the game completed, in order, with the same tokens, score and ending, played by
// AutoPlay, and AutoPlay's start recorded. Empty when they agree; otherwise one line per fault.
std::vector<std::string> CheckRoundLog(const GameLogSummary& game, const std::string& roundLogText);

// Empty when the run passed; otherwise one line per failed check.
std::vector<std::string> CheckRun(const GameLogSummary& game, const AssistantCounts& assistant,
                                  const RunExpectations& expected);
