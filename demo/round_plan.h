#pragma once
// What one round of the demo game holds, decided from the seed and the round number alone, so a
// seed always replays the same game.
//
// A round opens with one or more button screens (the first round with all of them, so every
// screen kind is seen at once), then the play table with one of the ten boards, and ends either on
// the table (PLAY AGAIN at the bottom) or on the round-end screen. Picture variants rotate from
// round to round so that each of them is met within a few rounds.

#include <cstdint>
#include <vector>

#include "demo/scene.h"

namespace vanta {

struct RoundPlan {
    int round = 1;
    std::vector<int> intro;        // button screen kinds before the table, in order
    int readyPicture = 177;        // kind 6 button: 177 or 178
    int levelPicture = 172;        // kind 9 button: 172 or 175
    int goPicture = 173;           // kind 10 emblem and button: 173, 174, 183 or 184
    Board board = Board::A;
    bool endOnScreen = false;      // round-end screen (kind 8) rather than PLAY AGAIN on the table
    int tableEndPicture = 186;     // 186 or 187
    int capPicture = 998;          // 998, 997 or 996
    bool bonusRound = false;       // the round-end screen shows at the left of the game area
    AgainBar bar = AgainBar::Dark;
    bool orangeAbove = false;
    int32_t tokens = 0;
    int32_t score = 0;

    // The picture variant a button screen of this round shows (0 for the kind's only picture).
    int PictureFor(int kind) const;
    Point EndAnchor() const { return bonusRound ? kRoundEndAnchorLeft : kRoundEndAnchorCentre; }
};

RoundPlan PlanRound(uint64_t seed, int round);

// A small deterministic generator (SplitMix64): the same on every platform and library.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform enough in 0..n-1 for game variety; n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

}  // namespace vanta
