#pragma once
// What an assistant knows about the game's screens, written down independently of the demo game's
// own layout so the tests check the game against it: anchor and button pictures with their sizes
// and tolerances, spot rectangles, play-table probes, items and counters, all relative to the
// anchor point. Also a reference locate step and button test that read a window picture the way
// the assistant does.

#include <cstdint>
#include <optional>
#include <vector>

#include "demo/renderer.h"
#include "demo/scene.h"
#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

namespace demo_reference {

struct PictureSize {
    int id;
    int32_t width, height;
};
inline constexpr PictureSize kPictureSizes[] = {
    {998, 7, 23},  {997, 6, 25},  {996, 7, 25},  {994, 23, 23}, {995, 33, 28}, {188, 17, 17},
    {189, 15, 15}, {181, 18, 11}, {182, 15, 15}, {179, 17, 17}, {180, 15, 15}, {176, 17, 17},
    {177, 9, 21},  {178, 9, 21},  {157, 17, 9},  {186, 17, 11}, {187, 17, 11}, {171, 17, 17},
    {172, 60, 12}, {175, 60, 12}, {173, 12, 27}, {174, 12, 27}, {183, 15, 23}, {184, 15, 23},
};

// Anchor pictures in the order the locate step tries them.
struct AnchorKind {
    int kind;
    std::vector<int> pictures;
    int32_t tolerance;
};
const std::vector<AnchorKind>& AnchorOrder();

// Spot rectangles 0..28 relative to the anchor (9 unused).
Rect Spot(int index);

struct ButtonTest {
    int kind;
    int spot;
    std::vector<int> pictures;
    int32_t tolerance;
    bool moves;    // the spot moves onto the found button
    Rect moved;    // relative to the found centre
};
const ButtonTest& ButtonTestFor(int kind);
// The search rectangle of kind 8's button test, relative to the anchor.
inline constexpr Rect kRoundEndSearch{-82, -66, 216, 86};

struct Probe {
    const char* name;
    Rect rect;  // relative to the anchor
    uint32_t constant;
};
inline constexpr Probe kProbes[] = {
    {"A", {-35, 472, -23, 484}, 0xD2E5D452},  {"B", {-8, 210, 2, 220}, 0x780341B0},
    {"C", {-23, 363, -11, 375}, 0x359D07B5},  {"D1", {-12, 285, -2, 295}, 0x780341B0},
    {"D2", {108, 497, 120, 509}, 0xA9364723}, {"E", {29, 315, 39, 325}, 0xA6AB5757},
    {"F", {-36, 327, -26, 337}, 0x780341B0},  {"G", {-53, 185, -43, 195}, 0xA6AB5757},
    {"H", {10, 336, 20, 346}, 0xA6AB5757},    {"J", {-22, 397, -12, 407}, 0x38372612},
};

struct Item {
    int id;
    Color color;
    int32_t threshold;
    Point click;  // relative to the anchor
    bool longWait;
};
inline constexpr Color kGrey = 0xAAA9A9;
inline constexpr Item kItems[] = {
    {10, kGrey, 70, {-14, 69}, false},      {11, 0x21B5EE, 5, {256, 342}, false},
    {12, kGrey, 70, {443, 43}, false},      {13, kGrey, 70, {454, 124}, false},
    {14, kGrey, 70, {197, 72}, false},      {15, 0xEEC30D, 100, {359, 444}, false},
    {16, 0xEEC30D, 100, {147, 340}, true},  {17, 0xEEC30D, 100, {125, 391}, true},
    {18, 0x67D0E7, 100, {125, 391}, true},  {19, kGrey, 70, {124, 94}, false},
    {20, 0x67D0E7, 100, {137, 273}, false}, {21, kGrey, 70, {188, 49}, false},
    {22, 0x8CD8E1, 100, {608, 501}, false}, {23, kGrey, 70, {-24, 78}, false},
    {24, 0x8CD8E1, 100, {241, 264}, false}, {25, 0x5B7EA7, 50, {608, 154}, false},
    {26, kGrey, 70, {213, 142}, false},     {27, kGrey, 70, {106, 106}, false},
    {28, 0xE4BB0D, 250, {433, 270}, false},
};
const Item& ItemInfo(int id);

struct Counter {
    Rect rect;  // relative to the anchor
    Color text;
    Color back;
};
inline constexpr Counter kUpperCounter{{-181, -147, -108, -124}, 0xFFFFFF, 0x000000};
inline constexpr Counter kLowerCounter{{99, 190, 237, 217}, 0x232324, 0xFFFFFF};

// The play-area snapshot rectangle relative to the anchor.
inline constexpr Rect kPlayArea{-45, 20, 629, 524};

// Window geometry the tests render with.
inline constexpr int32_t kWindowWidth = 1200;
inline constexpr int32_t kWindowHeight = 900;
inline constexpr Point kGameOffset{100, 110};

// The scene drawn as a whole window at the test geometry.
ImageBuffer RenderWindow(const vanta::Renderer& renderer, const vanta::Scene& scene, Point gameOffset = kGameOffset,
                         int32_t width = kWindowWidth, int32_t height = kWindowHeight);

// Every top-left offset where the template matches within the tolerance.
std::vector<Point> AllMatches(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance);

// The template pictures, cut from the game's renders (keyed by id).
const ImageBuffer& Picture(int id);

// Kind 8's extra tests around a found cap centre (window coordinates).
int32_t CountInRect(const ImageBuffer& window, Color color, const Rect& r, int32_t tolerance);
bool DarkBarPasses(const ImageBuffer& window, Point found);
bool OrangePasses(const ImageBuffer& window, Point found);

// The locate step on one region of the window (inclusive): the first kind whose picture is found
// (and, for kind 8, whose bar and orange tests pass), with the picture's centre.
struct Located {
    int kind = 0;
    Point anchor;
};
std::optional<Located> LocateIn(const ImageBuffer& window, const Rect& region);
// The six search regions of a window that has not been located yet.
std::vector<Rect> SearchRegions(int32_t width, int32_t height);

// The button test of the kind at the anchor: the centre of the first picture found in the spot,
// or nothing.
std::optional<Point> FindButton(const ImageBuffer& window, int kind, Point anchor);
// Where the assistant clicks after a successful button test (window coordinates, right and
// bottom exclusive as clicks take them).
Rect ClickRect(int kind, Point anchor, Point buttonCentre);

// The play-table scan at the anchor (window coordinates): the region signature of a probe, whether
// it holds its constant, and the items found present in the scan's order (the probes decide which
// items are tested; item 14 is taken as due).
uint32_t ProbeSignature(const ImageBuffer& window, Point anchor, const Probe& probe);
bool ProbeHolds(const ImageBuffer& window, Point anchor, const char* name);
bool ItemShows(const ImageBuffer& window, Point anchor, int id);
std::vector<int> ScanItems(const ImageBuffer& window, Point anchor);

}  // namespace demo_reference
