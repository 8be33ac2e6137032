#pragma once
// Teaching the program the game's pictures: a fresh capture of the game window, the picture cut
// around the point the player shows, the check of that cut, and keeping it (saved with an undo,
// and read again by the program's library). The window the player works in is a thin face over
// this.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_picture_catalogue.h"
#include "engine/game_picture_check.h"
#include "engine/game_picture_store.h"
#include "engine/template_library.h"
#include "platform/desktop.h"

struct CutAttempt {
    int32_t id = 0;
    Point centre;       // window-relative
    ImageBuffer cut;
    CutCheck check;
};

// One row of the picture list: where the picture comes from and whether it is seen right now.
struct PictureStatus {
    const GamePicture* picture = nullptr;
    PictureOrigin origin = PictureOrigin::Missing;
    bool foundNow = false;
    Point foundAt;  // window-relative, when found
};

class GamePictureTeacher {
public:
    GamePictureTeacher(DesktopPort& desktop, TemplateLibrary& library, GamePictureStore& store)
        : desktop_(desktop), library_(library), store_(store) {}

    // The game window's picture right now (its outer rectangle); false when it cannot be taken.
    bool CaptureGameWindow(WindowHandle game, ImageBuffer& out);

    // Cuts the picture centred at the screen point from a fresh capture of the game window and
    // checks it; nothing (with the reason in error) when there is no picture or no capture.
    std::optional<CutAttempt> Cut(WindowHandle game, int32_t id, Point screenPoint, std::string& error);

    // Saves a cut the player keeps, then lets the library read the new file.
    GamePictureStore::Result Keep(const CutAttempt& attempt);
    // Puts the previous file of the newest kept picture back.
    GamePictureStore::Result Undo();

    // Every picture of the catalogue: its origin and whether it is found in this window picture.
    std::vector<PictureStatus> Statuses(const ImageBuffer& window);

    PictureLookup Lookup() { return [this](int32_t id) { return library_.Get(id); }; }
    GamePictureStore& Store() { return store_; }

private:
    DesktopPort& desktop_;
    TemplateLibrary& library_;
    GamePictureStore& store_;
};
