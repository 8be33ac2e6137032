#include "tavro/page_freeze_watch.h"

#include <gtest/gtest.h>

namespace {

using Verdict = PageFreezeWatch::Verdict;
constexpr uint32_t kStill = PageFreezeWatch::kLongestStill;

TEST(PageFreezeWatch, ReloadsAStillPageOnceThenGivesUp) {
    PageFreezeWatch watch;
    uint32_t now = 0xFFFF0000u;  // the tick count wraps on the way
    EXPECT_EQ(watch.Look(now, 5, true, true), Verdict::Fine);
    EXPECT_EQ(watch.Look(now + kStill - 1, 5, true, true), Verdict::Fine);
    EXPECT_EQ(watch.Look(now + kStill, 5, true, true), Verdict::Reload);
    now += kStill;
    EXPECT_EQ(watch.Look(now + kStill - 1, 5, true, true), Verdict::Fine) << "the reload gets its own two minutes";
    EXPECT_EQ(watch.Look(now + kStill, 5, true, true), Verdict::GiveUp);
    EXPECT_EQ(watch.Look(now + 3 * kStill, 5, true, true), Verdict::Fine) << "said once";
}

TEST(PageFreezeWatch, CountsOnlyStillTimeWhilePlayingAShownTab) {
    struct Step {
        uint32_t at;
        int frames;
        bool playing, shown;
        Verdict verdict;
    };
    const std::vector<std::vector<Step>> cases = {
        // New frames start the count again.
        {{0, 1, true, true, Verdict::Fine}, {kStill - 10, 2, true, true, Verdict::Fine},
         {kStill + 10, 2, true, true, Verdict::Fine}, {2 * kStill - 10, 2, true, true, Verdict::Reload}},
        // A hidden tab and AutoPlay off do not count.
        {{0, 1, true, true, Verdict::Fine}, {kStill, 1, true, false, Verdict::Fine},
         {kStill + 5, 1, true, true, Verdict::Fine}, {2 * kStill, 1, false, true, Verdict::Fine},
         {3 * kStill - 1, 1, true, true, Verdict::Fine}, {4 * kStill, 1, true, true, Verdict::Reload}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        PageFreezeWatch watch;
        for (const Step& s : cases[c])
            EXPECT_EQ(watch.Look(s.at, s.frames, s.playing, s.shown), s.verdict) << "case " << c << " at " << s.at;
    }
}

}  // namespace
