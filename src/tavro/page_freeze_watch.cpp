#include "tavro/page_freeze_watch.h"

PageFreezeWatch::Verdict PageFreezeWatch::Look(uint32_t now, int changes, bool playing, bool shown) {
    if (!started_ || changes != changes_ || !playing || !shown) {
        started_ = true;
        changes_ = changes;
        stillSince_ = now;
        return Verdict::Fine;
    }
    if (gaveUp_ || now - stillSince_ < kLongestStill) return Verdict::Fine;
    // The reload's own frames start the count again; a page that stays still after it is given up.
    stillSince_ = now;
    if (!reloaded_) {
        reloaded_ = true;
        return Verdict::Reload;
    }
    gaveUp_ = true;
    return Verdict::GiveUp;
}
