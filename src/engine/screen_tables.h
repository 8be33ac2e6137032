#pragma once
// The game's screens in numbers: which anchor picture tells each screen kind, how each screen's
// button is tested, and the play scene's probes and items. Offsets are from the anchor point.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "picture/color.h"
#include "picture/geometry.h"

// Tolerances of the template searches: the round-end screen's pictures are matched more loosely.
inline constexpr int32_t kRoundEndTolerance = 35;
inline constexpr int32_t kSearchTolerance = 25;

// The round-end screen's anchor (and button) pictures, tried in this order.
inline constexpr std::array<int32_t, 3> kRoundEndTemplates{998, 997, 996};

// The other screen kinds in the order they are tried; the first template found gives the kind.
struct AnchorKind {
    int32_t kind;
    std::array<int32_t, 4> templates;  // 0 ends the list
};
inline constexpr AnchorKind kAnchorKinds[] = {
    {1, {994}}, {2, {188}}, {4, {181}}, {5, {179}}, {6, {176}},
    {7, {157}}, {9, {171}}, {10, {173, 174, 183, 184}},
};

// The button test of one screen kind: the templates searched in the spot, and where the spot moves
// once the button is found at (bx, by).
struct ButtonTest {
    int32_t kind;
    int32_t position;  // also the spot searched
    std::array<int32_t, 4> templates;  // 0 ends the list
    int32_t tolerance;
    std::optional<Rect> movedSpot;     // offsets from the found point
};
inline constexpr ButtonTest kButtonTests[] = {
    {9, 0, {172, 175}, kSearchTolerance, std::nullopt},
    {1, 1, {995}, kSearchTolerance, Rect{-20, -13, 101, 12}},
    {2, 2, {189}, kSearchTolerance, std::nullopt},
    {7, 3, {186, 187}, kSearchTolerance, std::nullopt},
    {4, 4, {182}, kSearchTolerance, std::nullopt},
    {5, 5, {180}, kSearchTolerance, std::nullopt},
    {6, 6, {177, 178}, kSearchTolerance, std::nullopt},
    {10, 7, {173, 174, 183, 184}, kSearchTolerance, Rect{-5, -9, 78, 11}},
    {8, 8, {998, 997, 996}, kRoundEndTolerance, Rect{30, -12, 152, 15}},
};
// The round-end button is searched in a larger spot than the laid-out one.
inline constexpr Rect kRoundEndSearchSpot{-82, -66, 216, 86};

const ButtonTest* FindButtonTest(int32_t kind);

// Every template picture the screens above search for, in increasing order of id.
std::vector<int32_t> GameTemplateIds();

// The round-end screen's own checks around a found picture at (fx, fy): a dark bar to its right and
// an orange mark below or above it.
inline constexpr Color kDarkBarColor = 0x212121;
inline constexpr Color kDarkBarColor2 = 0x000000;
inline constexpr Rect kDarkBarArea{35, -8, 140, 10};
inline constexpr int32_t kDarkBarTolerance = 5;
inline constexpr int32_t kDarkBarMinimum = 50;
inline constexpr Color kOrangeColor = 0x0096FF;
inline constexpr Rect kOrangeAreaBelow{20, 12, 30, 28};
inline constexpr Rect kOrangeAreaAbove{20, -23, 30, -7};
inline constexpr int32_t kOrangeMinimum = 10;

// A region signature of the play scene compared with a constant.
struct Probe {
    Rect area;  // inclusive
    uint32_t signature;
};
inline constexpr Probe kProbeA{{-35, 472, -23, 484}, 0xD2E5D452};
inline constexpr Probe kProbeB{{-8, 210, 2, 220}, 0x780341B0};
inline constexpr Probe kProbeC{{-23, 363, -11, 375}, 0x359D07B5};
inline constexpr Probe kProbeD1{{-12, 285, -2, 295}, 0x780341B0};
inline constexpr Probe kProbeD2{{108, 497, 120, 509}, 0xA9364723};
inline constexpr Probe kProbeE{{29, 315, 39, 325}, 0xA6AB5757};
inline constexpr Probe kProbeF{{-36, 327, -26, 337}, 0x780341B0};
inline constexpr Probe kProbeG{{-53, 185, -43, 195}, 0xA6AB5757};
inline constexpr Probe kProbeH{{10, 336, 20, 346}, 0xA6AB5757};
inline constexpr Probe kProbeJ{{-22, 397, -12, 407}, 0x38372612};

// The play scene's boards: each is told by its probes and lays out its items, tested in the order
// given (which is the priority order of the target list). Board D is probes D1 and D2 together,
// board DX probe D1 without D2.
inline constexpr std::array<int32_t, 2> kBoardAItems{10, 11};
inline constexpr std::array<int32_t, 1> kBoardBItems{12};
inline constexpr std::array<int32_t, 1> kBoardCItems{13};
inline constexpr std::array<int32_t, 4> kBoardDItems{18, 17, 16, 15};
inline constexpr int32_t kBoardDLateItem = 14;  // tested only a while after items 16 to 18 have gone
inline constexpr std::array<int32_t, 2> kBoardEItems{20, 19};
inline constexpr std::array<int32_t, 2> kBoardDXItems{22, 21};
inline constexpr std::array<int32_t, 2> kBoardFItems{24, 23};
inline constexpr std::array<int32_t, 1> kBoardGItems{25};
inline constexpr std::array<int32_t, 2> kBoardHItems{28, 27};
inline constexpr std::array<int32_t, 1> kBoardJItems{26};

// An item of the play scene: present when its spot holds at least threshold pixels of its colour.
struct ItemTest {
    int32_t item;  // its position and spot
    Color color;
    int32_t threshold;
    Point click;   // offset from the anchor
    bool longWait;
};
inline constexpr int32_t kItemTolerance = 25;
inline constexpr Color kItemGrey = 0xAAA9A9;
const ItemTest* FindItemTest(int32_t item);  // items 10..28; nullptr otherwise

// The play-area snapshot, inclusive.
inline constexpr Rect kPlayArea{-45, 20, 629, 524};
// The late item of board D is tested only this long after items 16 to 18 were last seen.
inline constexpr uint32_t kLateItemDelay = 5000;

// The counters, read with the glyph font of this section.
inline constexpr int32_t kCounterFont = 2001;
inline constexpr Rect kUpperCounter{-181, -147, -108, -124};
inline constexpr Rect kLowerCounter{99, 190, 237, 217};
