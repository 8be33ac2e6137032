#include "engine/spot_layout.h"

namespace {

struct SpotOffsets {
    int32_t spot;
    Rect offset;  // added to the anchor point
};

// Buttons 0..8 and the play scene's item areas 10..28.
constexpr SpotOffsets kSpotTable[] = {
    {0, {149, 43, 276, 107}},   {1, {90, 117, 310, 209}},   {2, {67, -47, 173, 31}},
    {3, {294, 496, 483, 547}},  {4, {-317, 90, -265, 130}}, {5, {210, 214, 307, 315}},
    {6, {273, -45, 396, -10}},  {7, {-24, -21, 96, 24}},    {8, {-53, -60, 227, 66}},
    {10, {-37, 82, 3, 101}},    {11, {53, 296, 274, 442}},  {12, {268, 80, 304, 98}},
    {13, {179, 73, 226, 90}},   {14, {173, 82, 213, 98}},   {15, {356, 424, 408, 442}},
    {16, {226, 416, 273, 432}}, {17, {140, 413, 161, 433}}, {18, {134, 362, 157, 388}},
    {19, {100, 105, 139, 119}}, {20, {119, 287, 157, 301}}, {21, {165, 57, 204, 70}},
    {22, {205, 359, 217, 379}}, {23, {-32, 105, 3, 119}},   {24, {186, 339, 200, 358}},
    {25, {68, 169, 105, 183}},  {26, {199, 161, 228, 176}}, {27, {74, 148, 113, 163}},
    {28, {412, 258, 447, 300}},
};

}  // namespace

SpotRectangles LayOutSpots(Point anchor) {
    SpotRectangles spots;
    spots.fill(kUnsetSpot);
    for (const SpotOffsets& entry : kSpotTable) spots[entry.spot] = OffsetRect(entry.offset, anchor.x, anchor.y);
    return spots;
}

Rect SearchRegion(int32_t phase, int32_t width, int32_t height, Point found) {
    const int32_t halfW = width / 2;
    const int32_t halfH = height / 2;
    switch (phase) {
        case 1: return {0, 0, halfW, halfH};
        case 2: return {halfW, 0, width, halfH};
        case 3: return {0, halfH, halfW, height};
        case 4: return {halfW, halfH, width, height};
        case 5: return {halfW - 30, 0, halfW + 30, height};
        case 6: return {0, halfH - 30, width, halfH + 30};
        default: return {found.x - 25, found.y - 25, found.x + 25, found.y + 25};
    }
}

int32_t NextSearchPhase(int32_t phase, bool anchorKnown) {
    if (anchorKnown) return 7;
    ++phase;
    return phase >= 7 || phase < 1 ? 1 : phase;
}
