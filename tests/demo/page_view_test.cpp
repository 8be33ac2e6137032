// The demo game drawn as a browser draws a page on a scaled display: zoom steps, the exact case
// (scale times zoom is 1) equal byte for byte to the 100 % picture, bilinear otherwise, clicks
// mapped back to game pixels, and zoom changes in the log.

#include <gtest/gtest.h>

#include "demo/demo_game.h"
#include "demo/game_log.h"
#include "demo/page_view.h"

namespace {

using namespace vanta;

constexpr Point kPageOffset{100, 110};
constexpr int kControl = 0x11, kMinus = 0xBD, kPlus = 0xBB;

struct ScaledGame {
    explicit ScaledGame(int32_t dpi) : game({.seed = 7, .gameOffset = kPageOffset, .dpi = dpi}, [this] { return now; }) {}

    void Chord(int key) {
        game.OnKey(kControl, false);
        game.OnKey(key, false);
        game.OnKey(key, true);
        game.OnKey(kControl, true);
    }
    ImageBuffer Render(int32_t width = 1400, int32_t height = 1100) {
        ImageBuffer window(width, height);
        game.Render(window);
        return window;
    }
    // The game area as drawn at its place in the window, game-sized.
    ImageBuffer GameArea(const ImageBuffer& window) const {
        const Point at = game.View().PageToDevice(kPageOffset);
        return window.Cut({at.x, at.y, at.x + kGameWidth - 1, at.y + kGameHeight - 1});
    }
    std::vector<LogEvent> All(const std::string& name) const {
        std::vector<LogEvent> events;
        for (const std::string& line : game.Log())
            if (auto e = ParseLogLine(line); e && e->name == name) events.push_back(*e);
        return events;
    }

    uint32_t now = 5000;
    DemoGame game;
};

TEST(PageView, ZoomStepsAndTheExactProducts) {
    PageView view(144);
    EXPECT_EQ(view.ScalePercent(), 150);
    EXPECT_EQ(view.ZoomPercent(), 100);
    EXPECT_FALSE(view.Exact());
    EXPECT_FALSE(view.ResetZoom());  // already at 100 %
    const int32_t down[] = {90, 80, 75, 67, 50, 33, 25};
    for (const int32_t percent : down) {
        ASSERT_TRUE(view.ZoomOut());
        EXPECT_EQ(view.ZoomPercent(), percent);
        EXPECT_EQ(view.Exact(), percent == 67) << percent;
    }
    EXPECT_FALSE(view.ZoomOut());  // the lowest step
    EXPECT_TRUE(view.ResetZoom());
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(view.ZoomIn());
    EXPECT_EQ(view.ZoomPercent(), 500);
    EXPECT_FALSE(view.ZoomIn());

    // Ctrl+0 then Ctrl+minus n times: the product is 1 exactly where the browser has the step.
    const struct {
        int32_t dpi;
        int presses;
    } exact[] = {{96, 0}, {120, 2}, {144, 4}, {192, 5}, {288, 6}, {384, 7}};
    for (const auto& c : exact) {
        PageView v(c.dpi);
        for (int i = 0; i < c.presses; ++i) v.ZoomOut();
        EXPECT_TRUE(v.Exact()) << c.dpi;
        EXPECT_EQ(v.PageToDevice({250, 300}).x, 250) << c.dpi;
    }
    for (const int32_t dpi : {168, 216, 240}) {
        PageView v(dpi);
        bool any = v.Exact();
        while (v.ZoomOut()) any = any || v.Exact();
        EXPECT_FALSE(any) << dpi;
    }
    EXPECT_EQ(PageView(0).Dpi(), 96);
}

TEST(PageView, ResampleCopiesAtOneAndBlendsOtherwise) {
    ImageBuffer two(2, 1);
    two.SetPixel(0, 0, MakeColor(0, 0, 0));
    two.SetPixel(1, 0, MakeColor(255, 255, 255));
    EXPECT_EQ(Resample(two, {3, 3}), two);
    const ImageBuffer doubled = Resample(two, {2, 1});
    ASSERT_EQ(doubled.Width(), 4);
    ASSERT_EQ(doubled.Height(), 2);
    const uint8_t expected[] = {0, 64, 191, 255};  // sampled at -0.25, 0.25, 0.75 and 1.25
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(doubled.PixelAt(x, 0), MakeColor(expected[x], expected[x], expected[x])) << x;
        EXPECT_EQ(doubled.PixelAt(x, 1), doubled.PixelAt(x, 0)) << x;
    }
    const ImageBuffer smaller = Resample(ImageBuffer(1000, 720), {4, 5});
    EXPECT_EQ(smaller.Width(), 800);
    EXPECT_EQ(smaller.Height(), 576);
}

TEST(PageView, ScaleTimesZoomOfOneDrawsTheGameAsAtOneHundredPercent) {
    ScaledGame plain(96);
    const ImageBuffer reference = plain.GameArea(plain.Render());
    const struct {
        int32_t dpi;
        int presses;
    } cases[] = {{120, 2}, {144, 4}, {192, 5}};
    for (const auto& c : cases) {
        ScaledGame scaled(c.dpi);
        const ImageBuffer before = scaled.Render();
        EXPECT_NE(scaled.GameArea(before), reference) << c.dpi;  // drawn larger and smoothed
        scaled.Chord('0');
        for (int i = 0; i < c.presses; ++i) scaled.Chord(kMinus);
        const ImageBuffer window = scaled.Render();
        EXPECT_EQ(scaled.GameArea(window), reference) << c.dpi;
        // The browser's frame above the page grows with the scale.
        EXPECT_EQ(scaled.game.View().PageToDevice(kPageOffset).y, 80 * c.dpi / 96 + 30) << c.dpi;
    }
    // The same holds for every screen, not only the first.
    ScaledGame scaled(144);
    for (int i = 0; i < 4; ++i) scaled.Chord(kMinus);
    const Scene table = PlayScene(Board::A);
    scaled.game.ShowScene(table);
    plain.game.ShowScene(table);
    EXPECT_EQ(scaled.GameArea(scaled.Render()), plain.GameArea(plain.Render()));
}

TEST(PageView, ClicksMapBackToGamePixelsAtEveryZoom) {
    for (const int presses : {0, 2, 4}) {
        ScaledGame scaled(144);
        for (int i = 0; i < presses; ++i) scaled.Chord(kMinus);
        const Scene& s = scaled.game.CurrentScene();
        const Rect button = At(s.anchor, ScreenLayout(s.kind).button);
        const Point centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        // Where that game pixel is drawn on screen.
        const Point corner = scaled.game.View().PageToDevice(kPageOffset);
        const Ratio f = scaled.game.View().PageFactor();
        const Point device{corner.x + Scaled(centre.x, f), corner.y + Scaled(centre.y, f)};
        scaled.game.OnClick(device, 0, true);
        const LogEvent click = scaled.All("click").back();
        EXPECT_EQ(click.Text("hit"), "button") << presses;
        EXPECT_NEAR(click.Number("x"), centre.x, 1) << presses;
        EXPECT_NEAR(click.Number("y"), centre.y, 1) << presses;
    }
}

TEST(PageView, ZoomKeysChangeTheZoomAndAreLogged) {
    ScaledGame scaled(120);
    EXPECT_EQ(scaled.All("start").front().Text("scale"), "125");
    const uint64_t version = scaled.game.Version();
    scaled.Chord('0');  // already at 100 %: logged as a key, no zoom change
    EXPECT_TRUE(scaled.All("zoom").empty());
    scaled.Chord(kMinus);
    scaled.Chord(kMinus);
    scaled.Chord(kPlus);
    scaled.game.OnKey(kMinus, false);  // without Ctrl: no zoom
    const auto zooms = scaled.All("zoom");
    ASSERT_EQ(zooms.size(), 3u);
    EXPECT_EQ(zooms[0].Text("percent"), "90");
    EXPECT_EQ(zooms[1].Text("percent"), "80");
    EXPECT_EQ(zooms[1].Text("exact"), "1");
    EXPECT_EQ(zooms[2].Text("percent"), "90");
    EXPECT_EQ(zooms[2].Text("exact"), "0");
    EXPECT_EQ(zooms[2].Text("scale"), "125");
    EXPECT_GT(scaled.game.Version(), version);  // the window repaints
    const auto keys = scaled.All("key");
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[1].Text("chord"), "ctrl+minus");
    EXPECT_EQ(keys[3].Text("chord"), "ctrl+plus");
    EXPECT_EQ(keys[4].Text("chord"), "minus");
}

}  // namespace
