#include "demo/demo_layout.h"

namespace vanta {
namespace {

// Kinds 1, 2, 4, 5, 6, 8, 9, 10 in that order.
const ButtonScreenLayout kScreens[] = {
    {kTitleScreen, {380, 220}, {-90, -140, 300, 230}, {110, 147, 231, 172}, {114, 146}, {170, 153}, 2, "PLAY",
     "VANTA", {18, -115}, 6},
    {kTableScreen, {400, 330}, {-70, -120, 230, 80}, {67, -47, 173, 31}, {113, -36}, {91, -2}, 2, "TABLE",
     "PICK A TABLE", {9, -100}, 2},
    {kBonusScreen, {700, 300}, {-360, -90, 50, 170}, {-317, 90, -265, 130}, {-298, 96}, {-299, 117}, 1, "GET",
     "DAILY BONUS", {-250, -60}, 3},
    {kRulesScreen, {350, 200}, {-70, -90, 370, 350}, {210, 214, 307, 315}, {251, 235}, {242, 265}, 3, "OK",
     "HOW TO PLAY", {-20, -60}, 3},
    {kReadyScreen, {330, 330}, {-70, -120, 440, 60}, {273, -45, 396, -10}, {283, -38}, {310, -34}, 2, "START",
     "READY?", {80, -100}, 4},
    {kRoundEndScreen, kRoundEndAnchorCentre, {-195, -170, 265, 240}, kAgainBar, {0, 0}, {62, -6}, 2, "AGAIN",
     "ROUND OVER", {-120, -95}, 3},
    {kLevelScreen, {380, 260}, {-70, -100, 330, 150}, {149, 43, 276, 107}, {183, 69}, {0, 0}, 2, "",
     "LEVEL UP", {60, -60}, 3},
    {kGoScreen, {460, 360}, {-90, -100, 170, 70}, {-5, -9, 78, 11}, {0, 0}, {28, -6}, 2, "GO", "GET SET",
     {-60, -70}, 3},
};

// Grey items share one colour: red 169, green 169, blue 170.
constexpr Color kGrey = 0xAAA9A9;

const ItemLayout kItems[] = {
    {10, {-34, 84, 0, 99}, kGrey, {-14, 69}},
    {11, {232, 322, 250, 340}, 0x21B5EE, {256, 342}},
    {12, {270, 82, 302, 96}, kGrey, {443, 43}},
    {13, {181, 73, 224, 81}, kGrey, {454, 124}},
    {14, {175, 91, 211, 98}, kGrey, {197, 72}},
    {15, {358, 426, 406, 440}, 0xEEC30D, {359, 444}},
    {16, {228, 418, 271, 430}, 0xEEC30D, {147, 340}, true},
    {17, {142, 415, 159, 431}, 0xEEC30D, {125, 391}, true},
    {18, {136, 364, 155, 386}, 0x67D0E7, {125, 391}, true},
    {19, {102, 107, 137, 117}, kGrey, {124, 94}},
    {20, {121, 289, 155, 299}, 0x67D0E7, {137, 273}},
    {21, {167, 59, 202, 68}, kGrey, {188, 49}},
    {22, {206, 360, 216, 378}, 0x8CD8E1, {608, 501}},
    {23, {-30, 107, 1, 117}, kGrey, {-24, 78}},
    {24, {187, 340, 199, 357}, 0x8CD8E1, {241, 264}},
    {25, {70, 171, 103, 181}, 0x5B7EA7, {608, 154}},
    {26, {201, 163, 226, 174}, kGrey, {213, 142}},
    {27, {76, 150, 111, 161}, kGrey, {106, 106}},
    {28, {414, 260, 445, 298}, 0xE4BB0D, {433, 270}},
};

const TileLayout kTiles[] = {
    {Tile::A, {-35, 472, -23, 484}},  {Tile::B, {-8, 210, 2, 220}},     {Tile::C, {-23, 363, -11, 375}},
    {Tile::D1, {-12, 285, -2, 295}},  {Tile::D2, {108, 497, 120, 509}}, {Tile::E, {29, 315, 39, 325}},
    {Tile::F, {-36, 327, -26, 337}},  {Tile::G, {-53, 185, -43, 195}},  {Tile::H, {10, 336, 20, 346}},
    {Tile::J, {-22, 397, -12, 407}},
};

const RuneDesign kRunes[] = {
    {Rune::A, 13, 0xD2E5D452}, {Rune::Bdf, 11, 0x780341B0}, {Rune::C, 13, 0x359D07B5},
    {Rune::D2, 13, 0xA9364723}, {Rune::Egh, 11, 0xA6AB5757}, {Rune::J, 11, 0x38372612},
};

constexpr LitTile kLitA[] = {{Tile::A, Rune::A}};
constexpr LitTile kLitB[] = {{Tile::B, Rune::Bdf}};
constexpr LitTile kLitC[] = {{Tile::C, Rune::C}};
constexpr LitTile kLitD[] = {{Tile::D1, Rune::Bdf}, {Tile::D2, Rune::D2}};
constexpr LitTile kLitDX[] = {{Tile::D1, Rune::Bdf}};
constexpr LitTile kLitE[] = {{Tile::E, Rune::Egh}};
constexpr LitTile kLitF[] = {{Tile::F, Rune::Bdf}};
constexpr LitTile kLitG[] = {{Tile::G, Rune::Egh}};
constexpr LitTile kLitH[] = {{Tile::H, Rune::Egh}};
constexpr LitTile kLitJ[] = {{Tile::J, Rune::J}};

constexpr int kItemsA[] = {10, 11};
constexpr int kItemsB[] = {12};
constexpr int kItemsC[] = {13};
constexpr int kItemsD[] = {18, 17, 16, 15, 14};
constexpr int kItemsDX[] = {22, 21};
constexpr int kItemsE[] = {20, 19};
constexpr int kItemsF[] = {24, 23};
constexpr int kItemsG[] = {25};
constexpr int kItemsH[] = {28, 27};
constexpr int kItemsJ[] = {26};

const BoardLayout kBoards[] = {
    {Board::A, "A", kLitA, kItemsA},    {Board::B, "B", kLitB, kItemsB},    {Board::C, "C", kLitC, kItemsC},
    {Board::D, "D", kLitD, kItemsD},    {Board::DX, "DX", kLitDX, kItemsDX}, {Board::E, "E", kLitE, kItemsE},
    {Board::F, "F", kLitF, kItemsF},    {Board::G, "G", kLitG, kItemsG},    {Board::H, "H", kLitH, kItemsH},
    {Board::J, "J", kLitJ, kItemsJ},
};

}  // namespace

const ButtonScreenLayout& ScreenLayout(int kind) {
    for (const ButtonScreenLayout& s : kScreens)
        if (s.kind == kind) return s;
    return kScreens[0];
}

std::span<const ItemLayout> Items() { return kItems; }

const ItemLayout* FindItem(int id) {
    for (const ItemLayout& item : kItems)
        if (item.id == id) return &item;
    return nullptr;
}

std::span<const TileLayout> Tiles() { return kTiles; }
const Rect& TileArea(Tile t) { return kTiles[static_cast<int>(t)].area; }
const RuneDesign& RuneInfo(Rune r) { return kRunes[static_cast<int>(r)]; }
const BoardLayout& BoardInfo(Board b) { return kBoards[static_cast<int>(b)]; }

}  // namespace vanta
