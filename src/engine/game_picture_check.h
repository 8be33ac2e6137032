#pragma once
// Cutting a template picture from a snapshot of the game window, and the check that tells the
// player whether the program will find it where it belongs.
//
// The check searches as the program does, with the same tolerances: an anchor must be matched
// first exactly where it was cut when the whole game window is searched, and a locate step over
// the window (the new picture in place) must find the screen kind the anchor stands for; a button
// must be found, again where it was cut, in its spot rectangle around the screen's anchor. The
// play table's anchor must also sit where the table's marks (its probe patches) expect it, since
// the whole table is read at fixed offsets from it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/game_picture_catalogue.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"

// The pictures a check searches besides the one being cut: by id, nullptr when there is none.
using PictureLookup = std::function<const ImageBuffer*(int32_t id)>;

// What a locate step over the whole game window finds: the screen kind (0 for none), the picture
// that told it and its centre, the anchor point.
struct ScreenFound {
    int32_t kind = 0;
    int32_t pictureId = 0;
    Point anchor;
};

// The locate step's searches over the whole window (window-relative coordinates): the round-end
// pictures with their dark-bar and orange checks first, then the other anchors in their order.
ScreenFound IdentifyScreen(const ImageBuffer& window, const PictureLookup& pictures);

enum class CutVerdict {
    Passed,
    BeyondWindow,    // the rectangle reaches past the game window's edge
    FoundElsewhere,  // the first match is not where it was cut
    OtherScreen,     // a locate step finds another screen kind (or none) with it
    OffCentre,       // the play table's anchor, but the table's marks do not fit around it
    AnchorUnknown,   // a button, but no anchor of its screen is found in the window
    NotInSpot,       // a button not found inside its spot around the anchor
};

struct CutCheck {
    CutVerdict verdict = CutVerdict::Passed;
    Point foundAt;        // where it was found, for FoundElsewhere
    ScreenFound screen;   // what the locate step found
    std::string message;  // the verdict in words for the player
    bool Passed() const { return verdict == CutVerdict::Passed; }
};

// The picture's rectangle centred at the window-relative point, black beyond the window.
ImageBuffer CutPicture(const ImageBuffer& window, const GamePicture& picture, Point centre);

// Checks a picture cut at centre (window-relative) from this window; others supplies the
// program's other pictures (the one being checked is taken from cut, whatever others holds).
CutCheck CheckCut(const ImageBuffer& window, const GamePicture& picture, Point centre, const ImageBuffer& cut,
                  const PictureLookup& others);
