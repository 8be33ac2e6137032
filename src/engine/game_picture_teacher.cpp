#include "engine/game_picture_teacher.h"

#include "recognition/pixel_search.h"

bool GamePictureTeacher::CaptureGameWindow(WindowHandle game, ImageBuffer& out) {
    Rect outer;
    if (game == kNoWindow || !desktop_.IsWindow(game) || !desktop_.WindowRect(game, outer)) return false;
    // The same picture the locate step takes: the outer rectangle, its right and bottom included.
    return desktop_.CaptureScreen(outer, out) && !out.Empty();
}

std::optional<CutAttempt> GamePictureTeacher::Cut(WindowHandle game, int32_t id, Point screenPoint, std::string& error) {
    const GamePicture* picture = FindGamePicture(id);
    if (!picture) {
        error = "Choose a picture in the list first.";
        return std::nullopt;
    }
    Rect outer;
    ImageBuffer window;
    if (!desktop_.WindowRect(game, outer) || !CaptureGameWindow(game, window)) {
        error = "The game window is not found: open the game in the browser first.";
        return std::nullopt;
    }
    CutAttempt attempt;
    attempt.id = id;
    attempt.centre = {screenPoint.x - outer.left, screenPoint.y - outer.top};
    attempt.cut = CutPicture(window, *picture, attempt.centre);
    attempt.check = CheckCut(window, *picture, attempt.centre, attempt.cut, Lookup());
    return attempt;
}

GamePictureStore::Result GamePictureTeacher::Keep(const CutAttempt& attempt) {
    GamePictureStore::Result result = store_.Save(attempt.id, attempt.cut);
    if (result.ok) library_.Forget(attempt.id);
    return result;
}

GamePictureStore::Result GamePictureTeacher::Undo() {
    const std::optional<int32_t> id = store_.NextUndoId();
    GamePictureStore::Result result = store_.Undo();
    if (result.ok && id) library_.Forget(*id);
    return result;
}

std::vector<PictureStatus> GamePictureTeacher::Statuses(const ImageBuffer& window) {
    std::vector<PictureStatus> rows;
    for (const GamePicture& picture : GamePictures()) {
        PictureStatus row;
        row.picture = &picture;
        row.origin = library_.Origin(picture.id);
        if (const ImageBuffer* image = library_.Get(picture.id); image && !window.Empty())
            row.foundNow = FindBitmapInBitmap(window, *image, PictureTolerance(picture), row.foundAt);
        rows.push_back(row);
    }
    return rows;
}
