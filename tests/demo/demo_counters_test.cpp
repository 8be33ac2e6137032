// The round-end counters, drawn with digit shapes from the glyph table, read back through the text
// reader as the numbers drawn: tokens in white on black, score in dark grey on white, on the
// round-end screen (centred and at the left) and on the play table.

#include <gtest/gtest.h>

#include "demo_reference.h"
#include "platform/sim_desktop.h"
#include "recognition/capture.h"
#include "recognition/picture_window.h"
#include "recognition/text_recog.h"

namespace {

using namespace vanta;
namespace ref = demo_reference;

// Reads one counter from a window picture the way the engine does: tolerance 25, gap 1, trimmed.
int32_t ReadCounter(const ImageBuffer& window, Point anchor, const ref::Counter& counter) {
    PictureWindow shown(window);
    TextRecog recog(shown.capturer);
    recog.Init(shown.window, anchor.x, anchor.y, kDigitFontId);
    const std::string text =
        recog.ReadText(OffsetRect(counter.rect, anchor.x, anchor.y), counter.text, counter.back, 25, 1, true);
    return TextRecog::ParseNumber(text);
}

Point CounterToWindow(Point game) { return {game.x + ref::kGameOffset.x, game.y + ref::kGameOffset.y}; }

struct Figures {
    int32_t tokens;
    int32_t score;
};
const Figures kFigures[] = {{0, 0},       {7, 5},         {19, 120},     {120, 3120},
                            {500, 98765}, {8642, 1234567}, {99999, 2147483647}, {3, 6080}};

TEST(DemoCounters, RoundEndScreenCountersReadBackAsDrawn) {
    const Renderer renderer;
    for (const Point anchor : {kRoundEndAnchorCentre, kRoundEndAnchorLeft}) {
        for (const Figures& f : kFigures) {
            const Scene scene = RoundEndScene(998, anchor, AgainBar::Dark, false, f.tokens, f.score);
            const ImageBuffer window = ref::RenderWindow(renderer, scene);
            EXPECT_EQ(ReadCounter(window, CounterToWindow(anchor), ref::kUpperCounter), f.tokens);
            EXPECT_EQ(ReadCounter(window, CounterToWindow(anchor), ref::kLowerCounter), f.score);
        }
    }
}

TEST(DemoCounters, PlayTableCountersReadBackAsDrawnAndAreBlankDuringPlay) {
    const Renderer renderer;
    for (const Figures& f : kFigures) {
        Scene scene = PlayScene(Board::H, 187);
        for (const int id : BoardInfo(Board::H).items) scene.SetItem(id, ItemState::Absent);
        scene.roundOver = true;
        scene.tokens = f.tokens;
        scene.score = f.score;
        const ImageBuffer window = ref::RenderWindow(renderer, scene);
        EXPECT_EQ(ReadCounter(window, CounterToWindow(kPlayAnchor), ref::kUpperCounter), f.tokens);
        EXPECT_EQ(ReadCounter(window, CounterToWindow(kPlayAnchor), ref::kLowerCounter), f.score);
    }
    const ImageBuffer playing = ref::RenderWindow(renderer, PlayScene(Board::H));
    EXPECT_EQ(ReadCounter(playing, CounterToWindow(kPlayAnchor), ref::kUpperCounter), 0);
}

}  // namespace
