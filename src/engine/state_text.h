#pragma once
// The state text and the hint list: the alphabet the state scan writes, the hint decision reads,
// and the hint display and the main window show.
//
// A state text has one character per spot index: kPresent when the game shows what the position
// stands for, kAbsent when not. Positions 0..8 are the buttons of the game's screens (3 and 8 the
// round-end buttons), 10..28 the items of the play scene; 9, 29 and 30 are always absent. A hint
// list is a list of spot indices; kTargetSpot stands for the engine's target point.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int32_t kSpotCount = 31;
inline constexpr int32_t kTargetSpot = 30;
inline constexpr char kPresent = 'X';
inline constexpr char kAbsent = '.';

inline constexpr int32_t kButtonPositions = 9;  // positions 0..8
inline constexpr int32_t kPlayAgainPosition = 3;  // the play scene's round-end button
inline constexpr int32_t kRoundEndPosition = 8;   // the round-end screen's button

using HintList = std::vector<int32_t>;

// The state text with nothing present: 31 kAbsent.
inline std::string BlankStateText() { return std::string(kSpotCount, kAbsent); }

// Position p of the text is present; false beyond the text's end.
inline bool IsPresentAt(std::string_view text, int32_t p) {
    return p >= 0 && static_cast<std::size_t>(p) < text.size() && text[static_cast<std::size_t>(p)] == kPresent;
}

// Positions 3 and 8: the buttons a finished round shows.
inline bool IsRoundEndPosition(int32_t p) { return p == kPlayAgainPosition || p == kRoundEndPosition; }

// The text shows a finished round: one of the round-end positions is present.
inline bool ShowsRoundEnd(std::string_view text) {
    return IsPresentAt(text, kRoundEndPosition) || IsPresentAt(text, kPlayAgainPosition);
}
