// Scaled sight sees the demo game drawn by its page renderer at the scales a browser draws it at
// before the page zoom is set, in the right place, and takes nothing else for it.
#include "recognition/scaled_sight.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "demo/demo_game.h"
#include "demo_test_support.h"
#include "engine/game_sight_pairs.h"
#include "engine_test_support.h"

namespace {

using engine_test::DemoTemplates;

// The demo game's window as its page renderer draws it at a display scale, page zoom 100 %.
struct DrawnGame {
    // By default the window holds the whole game at its scale.
    explicit DrawnGame(int32_t dpi, int artwork = 1, int32_t width = 0, int32_t height = 0)
        : game(vanta::GameOptions{.seed = 1, .gameOffset = {100, 110}, .artwork = artwork, .dpi = dpi},
               [] { return 5000u; }),
          window(width ? width : 900 * dpi / 96, height ? height : 760 * dpi / 96) {
        game.Render(window);
    }
    // Where the anchor picture's centre is drawn on the screen.
    Point AnchorOnScreen() const {
        const Point anchor = game.CurrentScene().anchor;
        return game.View().PageToDevice({anchor.x + 100, anchor.y + 110});
    }
    vanta::DemoGame game;
    ImageBuffer window;
};

TEST(ScaledSight, SeesTheDemoGameAtTheScaleItIsDrawnAtAndWhere) {
    TemplateLibrary templates = DemoTemplates();
    const std::vector<SightPair> pairs = GameSightPairs(templates);
    ASSERT_GE(pairs.size(), 5u);
    for (const int32_t dpi : {120, 144, 168, 192, 240, 288}) {
        const double scale = dpi / 96.0;
        SCOPED_TRACE(scale);
        const DrawnGame drawn(dpi);
        ScaledSight sight;
        const double scales[] = {scale};
        const auto seen = sight.Look(drawn.window, pairs, scales);
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->scale, scale);
        const Point expected = drawn.AnchorOnScreen();
        EXPECT_LE(std::abs(seen->firstCentre.x - expected.x), 2 + static_cast<int>(scale)) << seen->firstCentre.x;
        EXPECT_LE(std::abs(seen->firstCentre.y - expected.y), 2 + static_cast<int>(scale)) << seen->firstCentre.y;
        // Looked for at another scale, the same page is not seen.
        const double wrong[] = {scale + 0.5};
        EXPECT_FALSE(sight.Look(drawn.window, pairs, wrong).has_value());
    }
}

// At 200 % the game does not fit a window of 1280 x 1024: the title screen's button lies beyond
// its edge, and the anchor picture alone, matched closely, shows the game.
TEST(ScaledSight, AGameLargerThanItsWindowIsSeenByTheAnchorAlone) {
    TemplateLibrary templates = DemoTemplates();
    const std::vector<SightPair> pairs = GameSightPairs(templates);
    const DrawnGame drawn(192, 1, 1280, 1024);
    const double scales[] = {2.0};
    const auto seen = ScaledSight().Look(drawn.window, pairs, scales);
    ASSERT_TRUE(seen.has_value());
    const Point expected = drawn.AnchorOnScreen();
    EXPECT_LE(std::abs(seen->firstCentre.x - expected.x), 4);
    EXPECT_LE(std::abs(seen->firstCentre.y - expected.y), 4);
}

// A browser draws a pixel-art canvas ("image-rendering: pixelated") with each pixel repeated:
// at whole scales that differs most from a smooth page, and is seen as well.
TEST(ScaledSight, ACanvasDrawnWithRepeatedPixelsIsSeenAtWholeScales) {
    TemplateLibrary templates = DemoTemplates();
    const std::vector<SightPair> pairs = GameSightPairs(templates);
    const DrawnGame at100(96);
    for (const double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const ImageBuffer window = ResamplePicture(at100.window, scale, Smoothing::Nearest);
        const double scales[] = {scale};
        const auto seen = ScaledSight().Look(window, pairs, scales);
        ASSERT_TRUE(seen.has_value());
        const Point anchor = at100.AnchorOnScreen();
        EXPECT_LE(std::abs(seen->firstCentre.x - static_cast<int32_t>(anchor.x * scale)), 2 + static_cast<int>(scale));
        EXPECT_LE(std::abs(seen->firstCentre.y - static_cast<int32_t>(anchor.y * scale)), 2 + static_cast<int>(scale));
    }
}

TEST(ScaledSight, TakesNothingElseForTheGame) {
    TemplateLibrary templates = DemoTemplates();
    const std::vector<SightPair> pairs = GameSightPairs(templates);
    // A page of text: dark strokes on white, row after row.
    ImageBuffer text(1350, 1140);
    for (int32_t y = 0; y < text.Height(); ++y) {
        uint8_t* row = text.Row(y);
        for (int32_t x = 0; x < text.Width(); ++x) {
            const bool stroke = (y % 24) > 6 && (y % 24) < 18 && ((x * 7 + y / 24 * 13) % 11) < 3;
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = stroke ? 30 : 250;
        }
    }
    const struct {
        const char* name;
        ImageBuffer window;
    } cases[] = {
        {"a photo-like noise picture", engine_test::NoisePicture(1350, 1140, 11)},
        {"a page of text", std::move(text)},
        {"the second artwork set", DrawnGame(144, 2).window},
    };
    const double scales[] = {1.25, 1.5, 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledSight sight;
        EXPECT_FALSE(sight.Look(c.window, pairs, scales).has_value());
    }
}

TEST(ScaledSight, ResamplingKeepsAFlatPictureAndScalesItsSize) {
    ImageBuffer flat(10, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 10; ++x) flat.Row(y)[3 * x] = 200, flat.Row(y)[3 * x + 1] = 100, flat.Row(y)[3 * x + 2] = 7;
    const ImageBuffer bigger = ResamplePicture(flat, 1.5);
    ASSERT_EQ(bigger.Width(), 15);
    ASSERT_EQ(bigger.Height(), 9);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 15; ++x) EXPECT_EQ(bigger.Row(y)[3 * x + 2], 7);
    EXPECT_TRUE(ResamplePicture(ImageBuffer(), 2).Empty());
}

}  // namespace
