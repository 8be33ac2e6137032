// The play table as the state scan reads it: rune tiles whose region signatures equal the probe
// constants exactly where a board means them to, and items whose colour counts reach their
// thresholds when laid out and stay below them when not.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "demo/signature_forge.h"
#include "demo_reference.h"
#include "recognition/pixel_search.h"

namespace {

using namespace vanta;
namespace ref = demo_reference;

const Renderer& Shared() {
    static const Renderer renderer;
    return renderer;
}

Point Anchor() { return {kPlayAnchor.x + ref::kGameOffset.x, kPlayAnchor.y + ref::kGameOffset.y}; }

uint32_t Signature(const ImageBuffer& window, const Rect& relative) {
    return ref::ProbeSignature(window, Anchor(), {"", relative, 0});
}
bool ProbeHolds(const ImageBuffer& window, const char* name) { return ref::ProbeHolds(window, Anchor(), name); }
int32_t ItemCount(const ImageBuffer& window, const ref::Item& item) {
    return ref::CountInRect(window, item.color, OffsetRect(ref::Spot(item.id), Anchor().x, Anchor().y), 25);
}
bool ItemShows(const ImageBuffer& window, int id) { return ref::ItemShows(window, Anchor(), id); }
std::vector<int> ScanItems(const ImageBuffer& window) { return ref::ScanItems(window, Anchor()); }

struct BoardCase {
    Board board;
    std::set<std::string> probes;  // the probes that must hold
    std::vector<int> items;        // in the scan's order
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << "board " << BoardInfo(c.board).name; }

const BoardCase kBoardCases[] = {
    {Board::A, {"A"}, {10, 11}},          {Board::B, {"B"}, {12}},
    {Board::C, {"C"}, {13}},              {Board::D, {"D1", "D2"}, {18, 17, 16, 15, 14}},
    {Board::DX, {"D1"}, {22, 21}},        {Board::E, {"E"}, {20, 19}},
    {Board::F, {"F"}, {24, 23}},          {Board::G, {"G"}, {25}},
    {Board::H, {"H"}, {28, 27}},          {Board::J, {"J"}, {26}},
};

class DemoBoards : public ::testing::TestWithParam<BoardCase> {};

TEST_P(DemoBoards, ProbeConstantsHoldWhereMeantAndNowhereElse) {
    const BoardCase& c = GetParam();
    const ImageBuffer window = ref::RenderWindow(Shared(), PlayScene(c.board));
    for (const ref::Probe& p : ref::kProbes) {
        const uint32_t s = Signature(window, p.rect);
        const bool meant = c.probes.count(p.name) != 0;
        EXPECT_EQ(s == p.constant, meant) << "probe " << p.name;
        // No other probe's constant shows up here either, and a pixel off the patch is no match.
        for (const ref::Probe& other : ref::kProbes) {
            if (other.constant != p.constant) {
                EXPECT_NE(s, other.constant) << "probe " << p.name << " vs " << other.name;
            }
        }
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
            EXPECT_NE(Signature(window, OffsetRect(p.rect, d.x, d.y)), p.constant) << "probe " << p.name << " shifted";
    }
}

TEST_P(DemoBoards, ItemsReachTheirThresholdsOnlyWhenLaidOut) {
    const BoardCase& c = GetParam();
    const ImageBuffer window = ref::RenderWindow(Shared(), PlayScene(c.board));
    for (const ref::Item& item : ref::kItems) {
        const bool laidOut = std::find(c.items.begin(), c.items.end(), item.id) != c.items.end();
        const int32_t count = ItemCount(window, item);
        if (laidOut) {
            EXPECT_GE(count, item.threshold) << "item " << item.id;
        } else {
            EXPECT_LT(count, item.threshold) << "item " << item.id;
        }
    }
    EXPECT_EQ(ScanItems(window), c.items);
}

TEST_P(DemoBoards, TakenItemsDropBelowThresholdWhileGoingItemsStillCount) {
    const BoardCase& c = GetParam();
    Scene scene = PlayScene(c.board);
    for (std::size_t taken = 0; taken < c.items.size(); ++taken) {
        const int id = c.items[taken];
        Scene going = scene;
        going.SetItem(id, ItemState::Going);
        EXPECT_TRUE(ItemShows(ref::RenderWindow(Shared(), going), id)) << "item " << id << " on its way out";
        scene.SetItem(id, ItemState::Absent);
        const ImageBuffer window = ref::RenderWindow(Shared(), scene);
        const std::vector<int> rest(c.items.begin() + static_cast<std::ptrdiff_t>(taken) + 1, c.items.end());
        EXPECT_EQ(ScanItems(window), rest);
    }
    scene.roundOver = true;
    scene.tokens = 4321;
    scene.score = 1234567;
    const ImageBuffer over = ref::RenderWindow(Shared(), scene);
    EXPECT_TRUE(ScanItems(over).empty()) << "no item at the round end, counters and button included";
    for (const std::string& probe : c.probes) EXPECT_TRUE(ProbeHolds(over, probe.c_str()));
}

INSTANTIATE_TEST_SUITE_P(AllBoards, DemoBoards, ::testing::ValuesIn(kBoardCases),
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             return std::string(BoardInfo(info.param.board).name);
                         });

TEST(DemoRuneTiles, EveryRuneIsForgedAndKeepsItsDesign) {
    const RuneTiles& runes = Shared().Runes();
    EXPECT_TRUE(runes.AllForged());
    for (int i = 0; i < kRuneCount; ++i) {
        const RuneDesign& design = RuneInfo(static_cast<Rune>(i));
        const ImageBuffer& tile = runes.Lit(design.rune);
        ASSERT_EQ(tile.Width(), design.size);
        ASSERT_EQ(tile.Height(), design.size);
        uint32_t s = 0;
        ASSERT_TRUE(BitmapSignature(tile, s));
        EXPECT_EQ(s, design.signature);
        // Only the gem differs from a plain tile outside the letter: the border is intact.
        const ImageBuffer& blank = runes.Blank(design.size);
        for (int32_t k = 0; k < design.size; ++k) {
            EXPECT_EQ(tile.PixelAt(k, 0), blank.PixelAt(k, 0));
            EXPECT_EQ(tile.PixelAt(k, design.size - 1), blank.PixelAt(k, design.size - 1));
        }
    }
}

}  // namespace
