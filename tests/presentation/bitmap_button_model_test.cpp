#include "presentation/bitmap_button_model.h"

#include <gtest/gtest.h>

#include <set>

TEST(BitmapButtonPicture, PriorityOfTheFourPictures) {
    struct Case {
        bool selected, hover, disabled;
        ButtonPicture picture;
    };
    const Case cases[] = {
        {false, false, false, ButtonPicture::Normal},   {false, true, false, ButtonPicture::Hover},
        {false, false, true, ButtonPicture::Disabled},  {false, true, true, ButtonPicture::Hover},
        {true, false, false, ButtonPicture::Pressed},   {true, true, false, ButtonPicture::Pressed},
        {true, false, true, ButtonPicture::Pressed},    {true, true, true, ButtonPicture::Pressed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseButtonPicture(c.selected, c.hover, c.disabled), c.picture)
            << c.selected << c.hover << c.disabled;
    }
}

TEST(BitmapButtonPicture, ResourceOfEachState) {
    using namespace button_pictures;
    EXPECT_EQ(kAutoPlayRunning.For(ButtonPicture::Normal), 153);
    EXPECT_EQ(kAutoPlayRunning.For(ButtonPicture::Hover), 154);
    EXPECT_EQ(kAutoPlayRunning.For(ButtonPicture::Pressed), 155);
    EXPECT_EQ(kAutoPlayRunning.For(ButtonPicture::Disabled), 159);
    // Every look names four different pictures and no picture serves two looks.
    const ButtonPictureSet sets[] = {kAutoPlayIdle, kAutoPlayRunning, kPlayHint, kShowHint, kCollapseExpanded,
                                     kCollapseCollapsed};
    std::set<int> ids;
    for (const auto& s : sets) {
        for (int id : {s.normal, s.hover, s.pressed, s.disabled}) EXPECT_TRUE(ids.insert(id).second) << id;
    }
    EXPECT_EQ(ids.size(), 24u);
}

namespace {
MouseMoveFacts OverButton(bool held, bool capture) {
    return {.leftButtonHeld = held, .holdsCapture = capture, .applicationActive = true, .hasParent = true,
            .pointerOverButton = true};
}
MouseMoveFacts Elsewhere(bool held) {
    return {.leftButtonHeld = held, .holdsCapture = true, .applicationActive = true, .hasParent = true};
}
}  // namespace

TEST(BitmapButtonHover, EnterMoveLeave) {
    HoverTracker t;
    EXPECT_EQ(t.OnMouseMove(OverButton(false, false)), (HoverActions{.invalidate = true, .capture = true}));
    EXPECT_TRUE(t.Hover());
    EXPECT_EQ(t.OnMouseMove(OverButton(false, true)), HoverActions{});
    EXPECT_TRUE(t.Hover());
    EXPECT_EQ(t.OnMouseMove(Elsewhere(false)), (HoverActions{.invalidate = true, .release = true}));
    EXPECT_FALSE(t.Hover());
}

TEST(BitmapButtonHover, ArrivingWithTheButtonHeldDoesNotStartHover) {
    HoverTracker t;
    EXPECT_EQ(t.OnMouseMove(OverButton(true, false)), HoverActions{});
    EXPECT_FALSE(t.Hover());
}

TEST(BitmapButtonHover, LeavingWithTheButtonHeldKeepsTheCaptureUntilReleased) {
    HoverTracker t;
    t.OnMouseMove(OverButton(false, false));
    EXPECT_EQ(t.OnMouseMove(Elsewhere(true)), HoverActions{.invalidate = true});
    EXPECT_FALSE(t.Hover());
    EXPECT_EQ(t.OnMouseMove(Elsewhere(true)), HoverActions{});
    EXPECT_EQ(t.OnMouseMove(Elsewhere(false)), HoverActions{.release = true});
}

TEST(BitmapButtonHover, NoHoverWithoutActiveApplicationOrParent) {
    for (MouseMoveFacts f : {OverButton(false, false), OverButton(false, false)}) {
        f.applicationActive = false;
        HoverTracker t;
        t.OnMouseMove(f);
        EXPECT_FALSE(t.Hover());
    }
    MouseMoveFacts orphan = OverButton(false, false);
    orphan.hasParent = false;
    HoverTracker t;
    t.OnMouseMove(orphan);
    EXPECT_FALSE(t.Hover());
}

TEST(BitmapButtonHover, PointerOverNoWindowChangesNothing) {
    HoverTracker t;
    t.OnMouseMove(OverButton(false, false));
    MouseMoveFacts f = Elsewhere(false);
    f.pointerOverNothing = true;
    EXPECT_EQ(t.OnMouseMove(f), HoverActions{});
    EXPECT_TRUE(t.Hover());
}

TEST(BitmapButtonHover, FocusCaptureAndNewPictures) {
    HoverTracker t;
    t.OnMouseMove(OverButton(false, false));
    // Losing the capture keeps the hover look (a disabled button then still shows it).
    EXPECT_EQ(t.OnCaptureChanged(), (HoverActions{.invalidate = true, .release = true}));
    EXPECT_TRUE(t.Hover());
    EXPECT_EQ(t.OnKillFocus(), HoverActions{.invalidate = true});
    EXPECT_FALSE(t.Hover());
    EXPECT_EQ(t.OnCaptureChanged(), HoverActions{});
    t.OnMouseMove(OverButton(false, false));
    EXPECT_EQ(t.OnNewPictures(), HoverActions{.release = true});
    EXPECT_FALSE(t.Hover());
}
