#include "engine/game_picture_teacher.h"

#include "recognition/pixel_search.h"

bool GamePictureTeacher::CaptureGameWindow(WindowHandle game, ImageBuffer& out) {
    Rect outer;
    if (game == kNoWindow || !desktop_.IsWindow(game) || !desktop_.WindowRect(game, outer)) return false;
    // Exactly the window's outer rectangle, as the locate step sees it. Only the part on the screen
    // is copied (a copy that crosses the screen's edge may come back all black); the rest is black.
    const Rect window{outer.left, outer.top, outer.right - 1, outer.bottom - 1};
    const Rect screen = desktop_.VirtualScreen();
    const Rect shown = IntersectInclusive(window, {screen.left, screen.top, screen.right - 1, screen.bottom - 1});
    if (IsEmptyInclusive(window) || IsEmptyInclusive(shown)) return false;
    if (shown.left == window.left && shown.top == window.top && shown.right == window.right &&
        shown.bottom == window.bottom)
        return desktop_.CaptureScreen(window, out) && !out.Empty();
    ImageBuffer part;
    if (!desktop_.CaptureScreen(shown, part)) return false;
    out = ImageBuffer(InclusiveWidth(window), InclusiveHeight(window));
    out.Blit(part, shown.left - window.left, shown.top - window.top);
    return !out.Empty();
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
