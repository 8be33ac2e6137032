#pragma once
// The template pictures a player can cut from the game: their ids and sizes, what each one is in
// words, and how the program uses it (the anchor that tells a screen kind, a button searched in a
// spot around the anchor, or both).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "picture/geometry.h"

enum class PictureRole {
    Anchor,           // searched in the game window; its first match tells the screen kind
    Button,           // searched in a spot rectangle around the anchor of its screen
    AnchorAndButton,  // both: the go screen's and the round-end screen's pictures
};

struct GamePicture {
    int32_t id;
    int32_t width;
    int32_t height;
    PictureRole role;
    int32_t screenKind;       // the screen it is shown on
    const char* description;  // what it is, in words
};

// Every picture, in the order a player best cuts them: each screen's anchor before its buttons.
std::span<const GamePicture> GamePictures();
const GamePicture* FindGamePicture(int32_t id);

bool IsAnchor(const GamePicture& picture);
bool IsButton(const GamePicture& picture);

// The colour tolerance the program searches this picture with.
int32_t PictureTolerance(const GamePicture& picture);

// The spot rectangle (window-relative, inclusive) a button is searched in around the anchor;
// nothing for a picture that is no button.
std::optional<Rect> ButtonSearchSpot(const GamePicture& picture, Point anchor);

// The screen kind's name in words ("start screen", "play table", ...).
std::string ScreenKindName(int32_t kind);

// The rectangle (inclusive) a picture of this size occupies when its centre is at the point, the
// centre being the one searches report (top-left + size / 2, rounded down).
Rect PictureRectAround(const GamePicture& picture, Point centre);
