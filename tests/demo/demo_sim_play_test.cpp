// The demo game in a simulated desktop window, played from outside the way the assistant plays:
// window captures, the documented locate step, button tests, probes and item counts, counters read
// through the text reader, and clicks sent as mouse input at random points of the click
// rectangles. Every click lands, every round ends, and the counters read equal the ones logged.

#include <gtest/gtest.h>

#include <set>

#include "demo/browser_frame.h"
#include "demo/demo_game.h"
#include "demo/game_log.h"
#include "demo_reference.h"
#include "platform/sim_desktop.h"
#include "recognition/capture.h"
#include "platform/desktop_input.h"
#include "recognition/text_recog.h"

namespace {

using namespace vanta;
namespace ref = demo_reference;

struct SimPlayer {
    explicit SimPlayer(uint64_t seed, Rect windowRect, Point gameOffset)
        : game({seed, gameOffset}, [this] { return desktop.TickCount(); }), input(desktop, 0xC0FFEE + seed) {
        window = desktop.AddWindow({kWindowTitle, "Chrome_WidgetWin_1", windowRect});
        desktop.SetForeground(window);
        desktop.SetRenderer(window, [this](ImageBuffer& pixels) { game.Render(pixels); });
        desktop.SetClickHandler(window, [this](Point p, int button, bool down) { game.OnClick(p, button, down); });
        desktop.SetKeyHandler(window, [this](int vk, bool up) { game.OnKey(vk, up); });
        Rect outer;
        desktop.WindowRect(window, outer);
        width = OuterWidth(outer);
        height = OuterHeight(outer);
    }

    int32_t ReadCounter(Point anchor, const ref::Counter& counter) {
        TextRecog recog(capturer);
        recog.Init(window, anchor.x, anchor.y, kDigitFontId);
        return TextRecog::ParseNumber(recog.ReadText(OffsetRect(counter.rect, anchor.x, anchor.y), counter.text,
                                                     counter.back, 25, 1, true));
    }

    void Click(const Rect& r, uint32_t delayAfter, uint32_t delayBefore) {
        ASSERT_TRUE(input.Click(window, r, 0, true, delayAfter, delayBefore));
        ++clicks;
    }

    // One look and one action; false when nothing was found on the screen.
    bool Step() {
        capturer.TakeWindowSnapshot(window);
        const ImageBuffer& shot = capturer.Snapshot();
        // Like the assistant: first near the last anchor, then the whole window.
        auto located = known ? ref::LocateIn(shot, {last.x - 25, last.y - 25, last.x + 25, last.y + 25})
                             : std::optional<ref::Located>();
        if (!located) located = ref::LocateIn(shot, {0, 0, width, height});
        known = located.has_value();
        if (!located) return false;
        last = located->anchor;
        const Point a = located->anchor;
        if (located->kind == kPlayScene) {
            if (const auto button = ref::FindButton(shot, kPlayScene, a)) return EndOfRound(a, *button, kPlayScene);
            const std::vector<int> items = ref::ScanItems(shot, a);
            if (items.empty()) return false;
            const ref::Item& item = ref::ItemInfo(items.front());
            const Point t{a.x + item.click.x, a.y + item.click.y};
            Click({t.x - 1, t.y - 1, t.x + 1, t.y + 1}, 50, 500);
            if (item.longWait) desktop.AdvanceTime(2000);
            return true;
        }
        const auto button = ref::FindButton(shot, located->kind, a);
        if (!button) return false;
        if (located->kind == kRoundEndScreen) return EndOfRound(a, *button, kRoundEndScreen);
        Click(ref::ClickRect(located->kind, a, *button), 20, 0);
        return true;
    }

    bool EndOfRound(Point anchor, Point button, int kind) {
        readings.push_back({ReadCounter(anchor, ref::kUpperCounter), ReadCounter(anchor, ref::kLowerCounter),
                            kind == kRoundEndScreen && anchor.x < width / 3});
        Click(ref::ClickRect(kind, anchor, button), 20, 0);
        return true;
    }

    struct Reading {
        int32_t tokens, score;
        bool leftThird;
    };

    SimDesktop desktop{1600, 1200};
    DemoGame game;
    Capturer capturer{desktop};
    DesktopInput input;
    WindowHandle window = kNoWindow;
    int32_t width = 0, height = 0;
    int clicks = 0;
    bool known = false;
    Point last;
    std::vector<Reading> readings;
};

std::vector<LogEvent> Events(const DemoGame& game, const std::string& name) {
    std::vector<LogEvent> events;
    for (const std::string& line : game.Log())
        if (auto e = ParseLogLine(line); e && e->name == name) events.push_back(*e);
    return events;
}

TEST(DemoSimPlay, PlaysRoundsFromOutsideWithEveryClickLandingAndCountersAgreeing) {
    const struct {
        uint64_t seed;
        Rect windowRect;
        Point gameOffset;
        std::size_t rounds;
    } setups[] = {
        {1, {40, 30, 1240, 930}, {100, 110}, 12},  // every board; bonus rounds 4, 6 and 8
        {2024, {0, 0, 1280, 1024}, {140, 96}, 6},
        {77, {300, 100, 1310, 920}, {5, 85}, 6},
    };
    int leftThird = 0;
    for (const auto& setup : setups) {
        SCOPED_TRACE("seed " + std::to_string(setup.seed));
        SimPlayer player(setup.seed, setup.windowRect, setup.gameOffset);
        for (int guard = 0; guard < 400 && player.readings.size() < setup.rounds; ++guard) ASSERT_TRUE(player.Step());

        const auto rounds = Events(player.game, "round");
        ASSERT_GE(rounds.size(), setup.rounds);
        ASSERT_EQ(player.readings.size(), setup.rounds);
        for (std::size_t i = 0; i < player.readings.size(); ++i) {
            EXPECT_EQ(player.readings[i].tokens, rounds[i].Number("tokens")) << "round " << i + 1;
            EXPECT_EQ(player.readings[i].score, rounds[i].Number("score")) << "round " << i + 1;
            EXPECT_EQ(player.readings[i].leftThird, rounds[i].Text("placement") == "left") << "round " << i + 1;
            leftThird += player.readings[i].leftThird;
        }
        const auto clicks = Events(player.game, "click");
        EXPECT_EQ(static_cast<int>(clicks.size()), player.clicks);
        for (const LogEvent& click : clicks) EXPECT_NE(click.Text("hit"), "none");

        std::set<int> kinds;
        for (const LogEvent& screen : Events(player.game, "screen")) kinds.insert(static_cast<int>(screen.Number("kind")));
        EXPECT_EQ(kinds, (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    }
    EXPECT_GT(leftThird, 0) << "a bonus round's end screen was read in the left third";
}

TEST(DemoSimPlay, KeyChordsReachTheGameThroughTheDesktop) {
    SimPlayer player(5, {0, 0, 1200, 900}, {100, 110});
    player.desktop.SendKeyInput(0x11, false);
    player.desktop.SendKeyInput(0x30, false);
    player.desktop.SendKeyInput(0x30, true);
    player.desktop.SendKeyInput(0x11, true);
    const auto keys = Events(player.game, "key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].Text("chord"), "ctrl+0");
}

}  // namespace
