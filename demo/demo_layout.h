#pragma once
// The layout of Vanta, the demo game: where every screen puts its anchor emblem, its button, and on
// the play table its items, rune tiles and counters.
//
// Coordinates are game-area pixels (the game area is the page region below the browser frame).
// Everything a screen shows is placed relative to that screen's anchor point, the centre of its
// anchor emblem; rectangles are inclusive (right and bottom are the last pixel drawn). The anchor
// points are chosen so that everything a player or an assistant reads or clicks on a screen lies
// inside the 1000 x 720 game area.

#include <array>
#include <cstdint>
#include <span>

#include "picture/color.h"
#include "picture/geometry.h"

namespace vanta {

inline constexpr int32_t kGameWidth = 1000;
inline constexpr int32_t kGameHeight = 720;

// Screen kinds, numbered as the game's screens are known to players' tools.
inline constexpr int kTitleScreen = 1;      // "VANTA" title, PLAY
inline constexpr int kTableScreen = 2;      // pick a table
inline constexpr int kBonusScreen = 4;      // daily bonus
inline constexpr int kRulesScreen = 5;      // how to play
inline constexpr int kReadyScreen = 6;      // ready?
inline constexpr int kPlayScene = 7;        // the play table
inline constexpr int kRoundEndScreen = 8;   // round over, PLAY AGAIN
inline constexpr int kLevelScreen = 9;      // level up, NEXT
inline constexpr int kGoScreen = 10;        // get set, GO

// A rectangle given relative to an anchor point, placed at that anchor.
inline Rect At(Point anchor, const Rect& relative) { return OffsetRect(relative, anchor.x, anchor.y); }
inline Point At(Point anchor, Point relative) { return {anchor.x + relative.x, anchor.y + relative.y}; }

// One screen with a single button (every kind but the play table).
struct ButtonScreenLayout {
    int kind = 0;
    Point anchor;          // game coordinates
    Rect card;             // the screen's card, anchor-relative
    Rect button;           // drawn and clickable, anchor-relative
    Point icon;            // top-left of the button's icon picture, anchor-relative; unused when the
                           // anchor emblem itself is the button's icon (kinds 8 and 10)
    Point label;           // top-left of the button's text, anchor-relative
    int labelScale = 2;
    const char* labelText = "";
    const char* title = "";
    Point titleAt;         // anchor-relative
    int titleScale = 3;
};

// The layouts of kinds 1, 2, 4, 5, 6, 9 and 10, and of the round-end screen (kind 8, centred).
const ButtonScreenLayout& ScreenLayout(int kind);
// Round-end screens appear centred or, after a bonus round, at the left of the game area.
inline constexpr Point kRoundEndAnchorCentre{480, 300};
inline constexpr Point kRoundEndAnchorLeft{200, 300};

// The play table (kind 7).
inline constexpr Point kPlayAnchor{250, 160};
inline constexpr Rect kTableFelt{-58, -12, 636, 552};          // anchor-relative
inline constexpr Rect kPlayEndButton{294, 496, 483, 547};      // PLAY AGAIN on the table
inline constexpr Point kPlayEndIcon{310, 516};
inline constexpr Point kPlayEndLabel{340, 515};

// Counters shown when a round ends, anchor-relative on both round-end screens. The digits are
// drawn inside the inner rectangle with blank margins; the box around it is the counter's panel.
struct CounterLayout {
    Rect inner;       // where the digits live
    Rect panel;       // the drawn box, a little larger
    Color text;
    Color back;
    Point digitsAt;   // top-left of the first digit (its left border column)
};
inline constexpr CounterLayout kTokensCounter{
    {-181, -147, -108, -124}, {-185, -151, -104, -120}, 0xFFFFFF, 0x000000, {-177, -142}};
inline constexpr CounterLayout kScoreCounter{
    {99, 190, 237, 217}, {95, 186, 241, 221}, 0x232324, 0xFFFFFF, {104, 197}};

// The round-end screen's PLAY AGAIN bar and its orange token, anchor-relative.
inline constexpr Rect kAgainBar{30, -12, 152, 15};
inline constexpr Point kOrangeTokenBelow{25, 20};
inline constexpr Point kOrangeTokenAbove{25, -15};
inline constexpr int32_t kOrangeTokenRadius = 5;
inline constexpr Color kAgainBarDark = 0x212121;
inline constexpr Color kOrange = 0x0096FF;  // red 255, green 150, blue 0
// The area the bar's darkness is judged in, and how many dark pixels a worn-out bar keeps.
inline constexpr Rect kAgainBarCore{35, -8, 140, 10};
inline constexpr int32_t kWornBarDarkPixels = 48;

// Items of the play table. Each is drawn in its own colour inside its area and is taken by a
// click within 2 pixels of its click point; slow items take two seconds to go.
struct ItemLayout {
    int id = 0;           // 10..28
    Rect sprite;          // the item's picture, anchor-relative
    Color color;          // the picture's fill (COLORREF layout)
    Point clickPoint;     // anchor-relative
    bool slow = false;
};
std::span<const ItemLayout> Items();
const ItemLayout* FindItem(int id);
inline constexpr int32_t kClickReach = 2;
inline constexpr uint32_t kSlowItemMs = 2000;

// The order in which one click point shared by several items takes them (and the order of the
// scan the game's tables are read with): the first present item in this list goes first.
inline constexpr std::array<int, 19> kItemPriority{10, 11, 12, 13, 18, 17, 16, 15, 14, 20,
                                                   19, 22, 21, 24, 23, 25, 28, 27, 26};

// Rune tiles down the table's left side; a table lights some of them with a rune picture.
enum class Tile { A, B, C, D1, D2, E, F, G, H, J, Count };
inline constexpr int kTileCount = static_cast<int>(Tile::Count);
struct TileLayout {
    Tile tile;
    Rect area;  // anchor-relative, 11 x 11 or 13 x 13
};
std::span<const TileLayout> Tiles();
const Rect& TileArea(Tile t);

// The rune pictures; each has a fixed region signature, which is how tools tell the tables apart.
enum class Rune { A, Bdf, C, D2, Egh, J, Count };
inline constexpr int kRuneCount = static_cast<int>(Rune::Count);
struct RuneDesign {
    Rune rune;
    int32_t size;        // square, pixels
    uint32_t signature;  // the region signature of the picture
};
const RuneDesign& RuneInfo(Rune r);

// The ten tables (boards) of the play scene: which tiles carry which rune and which items lie out.
enum class Board { A, B, C, D, DX, E, F, G, H, J, Count };
inline constexpr int kBoardCount = static_cast<int>(Board::Count);
struct LitTile {
    Tile tile;
    Rune rune;
};
struct BoardLayout {
    Board board;
    const char* name;
    std::span<const LitTile> lit;
    std::span<const int> items;
};
const BoardLayout& BoardInfo(Board b);

}  // namespace vanta
