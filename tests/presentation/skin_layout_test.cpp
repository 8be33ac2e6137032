#include "presentation/skin_layout.h"

#include <gtest/gtest.h>

TEST(SkinPanes, RectanglesOfTheMainWindowExpandedAndCollapsed) {
    struct Case {
        int32_t w, h;
        std::array<Rect, 5> panes;
    };
    const Case cases[] = {
        {227, 328, {{{9, 308, 152, 325}, {168, 308, 227, 323}, {9, 190, 111, 203}, {112, 190, 222, 203},
                     {9, 206, 222, 221}}}},
        {227, 96, {{{9, 76, 152, 93}, {168, 76, 227, 91}, {9, -42, 111, -29}, {112, -42, 222, -29},
                    {9, -26, 222, -11}}}},
        {300, 400, {{{9, 380, 225, 397}, {241, 380, 300, 395}, {82, 262, 184, 275}, {185, 262, 295, 275},
                     {82, 278, 295, 293}}}},
    };
    for (const Case& c : cases) {
        SkinState state;
        EXPECT_TRUE(state.OnSize(c.w, c.h));
        for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(state.PaneRect(i), c.panes[i]) << c.w << "x" << c.h << " pane " << i;
        EXPECT_EQ(state.ClientRect(), (Rect{0, 0, c.w, c.h}));
    }
}

TEST(SkinPanes, ZeroHeightKeepsTheRectangles) {
    SkinState state;
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(state.PaneRect(i), Rect{}) << "zero before the first size";
    state.OnSize(227, 328);
    EXPECT_FALSE(state.OnSize(0, 0));
    EXPECT_FALSE(state.OnSize(160, 0));
    EXPECT_EQ(state.PaneRect(0), (Rect{9, 308, 152, 325}));
    EXPECT_EQ(state.ClientRect(), (Rect{0, 0, 227, 328}));
}

TEST(SkinPanes, StatusTextRefusesPanesAboveFour) {
    SkinState state;
    EXPECT_TRUE(state.SetStatusText(4, "Level 1 only"));
    EXPECT_EQ(state.StatusText(4), "Level 1 only");
    EXPECT_FALSE(state.SetStatusText(5, "x"));
    EXPECT_FALSE(state.SetStatusText(0xFFFFFFFFu, "x"));
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(state.StatusText(i), "");
}

TEST(SkinPaint, SourceRowFollowsTheExpandedFlag) {
    SkinState state;
    state.SetCollapseHeight(232);
    state.SetExpanded(true);
    EXPECT_EQ(state.SourceRow(), 0);
    state.SetExpanded(false);
    EXPECT_EQ(state.SourceRow(), 232);
}
