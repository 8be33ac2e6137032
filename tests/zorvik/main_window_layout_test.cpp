#include "zorvik/main_window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace main_window;

namespace {

constexpr int32_t kMainWindowScales[] = {96, 120, 144, 192, 288};

Rect PlacementRect(const Placement& p) { return {p.x, p.y, p.x + p.width, p.y + p.height}; }

bool PlacesOverlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Advance widths of Arial (the panes' font) in thousandths of the font's height, as published
// for the metrically identical Helvetica; GDI lays a line out from these.
int32_t ArialAdvance(char c) {
    static const std::map<char, int32_t> widths{
        {' ', 278}, {'.', 278}, {':', 278}, {'-', 333}, {'%', 889}, {'(', 333}, {')', 333}, {'\'', 191},
        {'a', 556}, {'b', 556}, {'c', 500}, {'d', 556}, {'e', 556}, {'f', 278}, {'g', 556}, {'h', 556},
        {'i', 222}, {'j', 222}, {'k', 500}, {'l', 222}, {'m', 833}, {'n', 556}, {'o', 556}, {'p', 556},
        {'q', 556}, {'r', 333}, {'s', 500}, {'t', 278}, {'u', 556}, {'v', 500}, {'w', 722}, {'x', 500},
        {'y', 500}, {'z', 500}, {'A', 667}, {'B', 667}, {'C', 722}, {'D', 722}, {'E', 667}, {'F', 611},
        {'G', 778}, {'H', 722}, {'I', 278}, {'J', 500}, {'K', 667}, {'L', 556}, {'M', 833}, {'N', 722},
        {'O', 778}, {'P', 667}, {'Q', 778}, {'R', 722}, {'S', 667}, {'T', 611}, {'U', 722}, {'V', 667},
        {'W', 944}, {'X', 667}, {'Y', 667}, {'Z', 611}};
    if (c >= '0' && c <= '9') return 556;
    const auto it = widths.find(c);
    return it == widths.end() ? 1000 : it->second;  // an unknown sign counts as the widest
}

// A line's width in pixels in Arial of the given (negative: character) height, rounded up.
int32_t ArialLineWidth(std::string_view text, int32_t fontHeight) {
    int64_t thousandths = 0;
    for (char c : text) thousandths += ArialAdvance(c);
    const int64_t em = fontHeight < 0 ? -fontHeight : fontHeight;
    return static_cast<int32_t>((thousandths * em + 999) / 1000);
}

}  // namespace

TEST(MainWindowScale, At96EverySizeAndPlaceIsTheFixedPixelLayout) {
    for (const int32_t dpi : {96, 0}) {
        const WindowLayout l = LayoutAt(dpi, true);
        EXPECT_EQ(l.clientWidth, 227);
        EXPECT_EQ(l.clientHeight, 328);
        EXPECT_EQ(l.display, kDisplayPlace);
        for (size_t i = 0; i < kButtonPlaces.size(); ++i) {
            EXPECT_EQ(l.buttons[i].id, kButtonPlaces[i].id);
            EXPECT_EQ(l.buttons[i].place, kButtonPlaces[i].place);
        }
        EXPECT_EQ(l.tickerAnchor, (Placement{152, 311, 71, 14}));
        EXPECT_EQ(l.panes, skin::PaneRectangles(227, 328));
        EXPECT_EQ(l.collapseHeight, 232);
        EXPECT_EQ(l.paneFontHeight, -13);
    }
    const WindowLayout collapsed = LayoutAt(96, false);
    EXPECT_EQ(collapsed.clientHeight, 96);
    EXPECT_EQ(collapsed.buttons[0].place, (Placement{9, 4, 104, 31}));
    EXPECT_EQ(collapsed.panes[0], (Rect{9, 76, 152, 93}));
}

TEST(MainWindowScale, TheWindowHasTheSameSizeToTheEyeAtEveryScale) {
    struct Case {
        int32_t dpi, width, height, collapsedHeight;
    };
    for (const Case& c : {Case{120, 284, 410, 120}, {144, 341, 492, 144}, {192, 454, 656, 192}, {288, 681, 984, 288}}) {
        const WindowLayout l = LayoutAt(c.dpi, true);
        EXPECT_EQ(l.clientWidth, c.width) << c.dpi;
        EXPECT_EQ(l.clientHeight, c.height) << c.dpi;
        EXPECT_EQ(LayoutAt(c.dpi, false).clientHeight, c.collapsedHeight) << c.dpi;
        // In 100 % pixels the window is 227 x 328 at every scale, give or take the rounding.
        EXPECT_NEAR(l.clientWidth * 96.0 / c.dpi, 227, 1.0) << c.dpi;
        EXPECT_NEAR(l.clientHeight * 96.0 / c.dpi, 328, 1.0) << c.dpi;
        // The buttons are the size of that scale's pictures: 104 x 31 times the scale, rounded.
        for (const ButtonPlace& b : l.buttons) {
            EXPECT_EQ(b.place.width, (104 * c.dpi + 48) / 96) << c.dpi;
            EXPECT_EQ(b.place.height, (31 * c.dpi + 48) / 96) << c.dpi;
        }
    }
}

TEST(MainWindowScale, EveryControlInsideTheClientAreaAndNoTwoOverlap) {
    for (const int32_t dpi : kMainWindowScales) {
        for (const bool expanded : {true, false}) {
            const WindowLayout l = LayoutAt(dpi, expanded);
            const Rect client{0, 0, l.clientWidth, l.clientHeight};
            std::vector<std::pair<std::string, Rect>> shown;
            if (expanded) shown.emplace_back("display", PlacementRect(l.display));
            for (const ButtonPlace& b : l.buttons) shown.emplace_back("button " + std::to_string(b.id), PlacementRect(b.place));
            // Panes 2 to 4 lie on the part of the skin that collapsing hides.
            const unsigned panes = expanded ? skin::kPaneCount : 2;
            for (unsigned i = 0; i < panes; ++i) shown.emplace_back("pane " + std::to_string(i), l.panes[i]);
            const std::string at = std::to_string(dpi) + (expanded ? " expanded" : " collapsed");
            for (const auto& [name, r] : shown) {
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << name << " at " << at;
            }
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(PlacesOverlap(shown[i].second, shown[j].second))
                        << shown[i].first << " and " << shown[j].first << " at " << at;
            // The news strip's anchor: inside the client area, in the status bar beside pane 0 (it
            // shares the bar's right end with the AutoPlay clock, as at 100 %).
            const Rect anchor = PlacementRect(l.tickerAnchor);
            EXPECT_TRUE(anchor.left >= 0 && anchor.right <= client.right && anchor.bottom <= client.bottom) << at;
            EXPECT_FALSE(PlacesOverlap(anchor, l.panes[0])) << at;
        }
    }
}

TEST(MainWindowScale, EachPaneTextFitsWithTheFontOfTheScale) {
    struct Text {
        unsigned pane;
        std::string_view text;
    };
    const Text texts[] = {{0, "Game Not Found"},     {0, "Searching for game area"}, {0, "Thinking..."},
                          {0, "Monitoring game..."}, {0, "Playing..."},              {1, "23:59:59"},
                          {2, "Rounds: 9999"},       {4, "Level 1 only"}};
    // The widest of these reaches a pixel past its pane at 100 % (its last letter's advance ends
    // in blank space); no text may reach further past its pane at a larger scale than it does
    // there, and the font's character height fits each pane as it does at 100 %.
    const WindowLayout base = LayoutAt(96, true);
    for (const int32_t dpi : kMainWindowScales) {
        const WindowLayout l = LayoutAt(dpi, true);
        for (const Text& t : texts) {
            const Rect& pane = l.panes[t.pane];
            const Rect& basePane = base.panes[t.pane];
            const int32_t baseOverflow =
                std::max(0, ArialLineWidth(t.text, base.paneFontHeight) - (basePane.right - basePane.left));
            EXPECT_LE(ArialLineWidth(t.text, l.paneFontHeight), pane.right - pane.left + baseOverflow)
                << t.text << " at " << dpi;
            EXPECT_LE(-l.paneFontHeight, pane.bottom - pane.top) << "pane " << t.pane << " at " << dpi;
        }
    }
}

TEST(MainWindowScale, CollapseMovesByTheScaledHeight) {
    for (const int32_t dpi : kMainWindowScales) {
        const CollapseStep down = PlanCollapseStep(true, false, dpi);
        const WindowLayout expanded = LayoutAt(dpi, true);
        const WindowLayout collapsed = LayoutAt(dpi, false);
        EXPECT_EQ(down.buttonShift, -expanded.collapseHeight) << dpi;
        EXPECT_EQ(expanded.clientHeight + down.heightChange, collapsed.clientHeight) << dpi;
        for (size_t i = 0; i < expanded.buttons.size(); ++i)
            EXPECT_EQ(expanded.buttons[i].place.y + down.buttonShift, collapsed.buttons[i].place.y) << dpi;
        EXPECT_EQ(PlanCollapseStep(false, false, dpi).buttonShift, -down.buttonShift) << dpi;
    }
}

TEST(MainWindowDpi, DpiValueIsTheTruncatedMean) {
    EXPECT_EQ(DpiValue(96, 97), 96);
    EXPECT_EQ(DpiValue(96, 98), 97);
    EXPECT_EQ(DpiValue(144, 145), 144);
}

TEST(MainWindowCollapse, CollapseThenExpandIsSymmetric) {
    const CollapseStep down = PlanCollapseStep(true, false);
    EXPECT_TRUE(down.collapse);
    EXPECT_EQ(down.buttonShift, -232);
    EXPECT_EQ(down.heightChange, -232);
    EXPECT_FALSE(down.showDisplay);
    EXPECT_FALSE(down.showHintEnabled);
    EXPECT_EQ(down.collapseText, "Expand");
    EXPECT_FALSE(down.expandedAfter);

    const CollapseStep up = PlanCollapseStep(false, false);
    EXPECT_FALSE(up.collapse);
    EXPECT_EQ(up.buttonShift + down.buttonShift, 0);
    EXPECT_EQ(up.heightChange + down.heightChange, 0);
    EXPECT_TRUE(up.showDisplay);
    EXPECT_TRUE(up.showHintEnabled);
    EXPECT_EQ(up.collapseText, "Collapse");
    EXPECT_TRUE(up.expandedAfter);
}

TEST(MainWindowCollapse, ShowHintStaysDisabledWhenExpandingDuringAutoPlay) {
    EXPECT_FALSE(PlanCollapseStep(false, true).showHintEnabled);
    EXPECT_FALSE(PlanCollapseStep(true, true).showHintEnabled);
}

TEST(MainWindowLayout, FixedPlaces) {
    EXPECT_EQ(TickerAnchorPlace(227, 328), (Placement{152, 311, 71, 14}));
    EXPECT_EQ(CenteredIconOrigin(160, 40, 32, 32), (Point{64, 4}));
    EXPECT_EQ(CenteredIconOrigin(33, 33, 32, 32), (Point{1, 1}));
    // The buttons tile the skin's button area with a gap of 2 and 1 pixels, each the picture size.
    EXPECT_EQ(kButtonPlaces[0].id, kShowHintButton);
    EXPECT_EQ(kButtonPlaces[0].place, (Placement{9, 236, 104, 31}));
    EXPECT_EQ(kButtonPlaces[1].place, (Placement{9, 269, 104, 31}));
    EXPECT_EQ(kButtonPlaces[2].place, (Placement{116, 236, 104, 31}));
    EXPECT_EQ(kButtonPlaces[3].place, (Placement{116, 269, 104, 31}));
}
