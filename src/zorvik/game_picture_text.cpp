#include "zorvik/game_picture_text.h"

namespace game_pictures {

std::string OriginText(PictureOrigin origin) {
    switch (origin) {
        case PictureOrigin::BuiltIn: return "built in";
        case PictureOrigin::Yours: return "yours";
        case PictureOrigin::Missing: return "missing";
    }
    return {};
}

std::array<std::string, 5> RowCells(const PictureStatus& status) {
    const GamePicture& p = *status.picture;
    const std::string now = status.foundNow ? "found at " + std::to_string(status.foundAt.x) + ", " +
                                                  std::to_string(status.foundAt.y)
                                            : "not found";
    return {std::to_string(p.id), std::to_string(p.width) + " x " + std::to_string(p.height), p.description,
            OriginText(status.origin), now};
}

std::string HelpText(bool hotKeyRegistered) {
    const std::string how = "Choose a picture, show it in the game, point at its centre pixel and ";
    if (hotKeyRegistered)
        return how + "press " + std::string(kHotKeyName) + " (or Freeze, then Cut). Each cut is checked before it is kept.";
    return how + "use Freeze, then Cut (" + std::string(kHotKeyName) +
           " is taken by another program). Each cut is checked before it is kept.";
}

std::string PointerText(bool overGame, Point inWindow, bool frozen) {
    const std::string prefix = frozen ? "Frozen at " : "Pointer at ";
    if (!overGame) return prefix + "a point outside the game window.";
    return prefix + std::to_string(inWindow.x) + ", " + std::to_string(inWindow.y) + " in the game window.";
}

}  // namespace game_pictures
