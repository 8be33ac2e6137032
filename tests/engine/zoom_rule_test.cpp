#include "engine/zoom_rule.h"

#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace {

constexpr KeyChord kReset{virtual_keys::kControl, virtual_keys::kDigit0};
constexpr KeyChord kOut{virtual_keys::kControl, virtual_keys::kOemMinus};
constexpr KeyChord kIn{virtual_keys::kControl, virtual_keys::kOemPlus};

// Ctrl+0 followed by count presses of the other chord.
std::vector<KeyChord> ResetThen(int count, KeyChord press = kOut) {
    std::vector<KeyChord> chords{kReset};
    for (int i = 0; i < count; ++i) chords.push_back(press);
    return chords;
}

}  // namespace

TEST(ZoomRuleTest, ScaleToKeySequenceTable) {
    const struct {
        int32_t dpi;
        int32_t scale;
        bool supported;
        int32_t zoom;
        std::vector<KeyChord> chords;
    } cases[] = {
        {96, 100, true, 100, ResetThen(0)},   {120, 125, true, 80, ResetThen(2)},  {144, 150, true, 67, ResetThen(4)},
        {192, 200, true, 50, ResetThen(5)},   {288, 300, true, 33, ResetThen(6)},  {384, 400, true, 25, ResetThen(7)},
        // No zoom step is 1 / scale: Ctrl+0 alone, and the player is told.
        {168, 175, false, 100, ResetThen(0)}, {216, 225, false, 100, ResetThen(0)},
        {240, 250, false, 100, ResetThen(0)}, {336, 350, false, 100, ResetThen(0)},
        {100, 104, false, 100, ResetThen(0)},  // a DPI that is no Windows scale
        // Below 100 % the page zooms in: 48 DPI is half size, undone by 200 % (five steps up).
        {48, 50, true, 200, ResetThen(5, kIn)}, {72, 75, false, 100, ResetThen(0)},
        // No DPI at all counts as 100 %.
        {0, 100, true, 100, ResetThen(0)},    {-5, 100, true, 100, ResetThen(0)},
    };
    for (const auto& c : cases) {
        const ZoomPlan plan = PlanPageZoom(c.dpi);
        EXPECT_EQ(plan.scalePercent, c.scale) << c.dpi;
        EXPECT_EQ(plan.supported, c.supported) << c.dpi;
        EXPECT_EQ(plan.zoomPercent, c.zoom) << c.dpi;
        EXPECT_EQ(plan.chords, c.chords) << c.dpi;
    }
}

TEST(ZoomRuleTest, ScalesAndDpiConvertBothWays) {
    for (const int32_t percent : {100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500})
        EXPECT_EQ(ScalePercentOfDpi(DpiOfScalePercent(percent)), percent);
    EXPECT_EQ(DpiOfScalePercent(125), 120);
    EXPECT_EQ(DpiOfScalePercent(150), 144);
    EXPECT_EQ(ScalePercentOfDpi(97), 101);  // rounded, not truncated
    EXPECT_EQ(SupportedScalePercents(), (std::vector<int32_t>{100, 125, 150, 200, 300, 400}));
}

TEST(ZoomRuleTest, PlayerIsToldWhichScalesWork) {
    EXPECT_EQ(UnsupportedScaleMessage(175),
              "Display scale 175 % cannot be matched: set it to 100, 125, 150, 200, 300 or 400 %");
    EXPECT_EQ(UnsupportedScaleTexts(225), (std::vector<std::string>{"Scale 225%: no match", "Use 100-150,200,300,400%"}));
}
