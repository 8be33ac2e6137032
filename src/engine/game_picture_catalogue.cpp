#include "engine/game_picture_catalogue.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/screen_tables.h"
#include "engine/spot_layout.h"

namespace {

using enum PictureRole;

// Sizes and roles follow the screen tables; the order walks the game's screens as a player meets
// them, so that every button's anchor is cut before the button.
constexpr GamePicture kPictures[] = {
    {994, 23, 23, Anchor, 1, "anchor of the start screen"},
    {995, 33, 28, Button, 1, "play button on the start screen"},
    {188, 17, 17, Anchor, 2, "anchor of the table choice screen"},
    {189, 15, 15, Button, 2, "button of the table choice screen"},
    {181, 18, 11, Anchor, 4, "anchor of the bonus screen"},
    {182, 15, 15, Button, 4, "button of the bonus screen"},
    {179, 17, 17, Anchor, 5, "anchor of the rules screen"},
    {180, 15, 15, Button, 5, "button of the rules screen"},
    {176, 17, 17, Anchor, 6, "anchor of the ready screen"},
    {177, 9, 21, Button, 6, "button of the ready screen (first look)"},
    {178, 9, 21, Button, 6, "button of the ready screen (second look)"},
    {171, 17, 17, Anchor, 9, "anchor of the level screen"},
    {172, 60, 12, Button, 9, "button of the level screen (first look)"},
    {175, 60, 12, Button, 9, "button of the level screen (second look)"},
    {173, 12, 27, AnchorAndButton, 10, "anchor and button of the go screen (first look)"},
    {174, 12, 27, AnchorAndButton, 10, "anchor and button of the go screen (second look)"},
    {183, 15, 23, AnchorAndButton, 10, "anchor and button of the go screen (third look)"},
    {184, 15, 23, AnchorAndButton, 10, "anchor and button of the go screen (fourth look)"},
    {157, 17, 9, Anchor, 7, "anchor of the play table"},
    {186, 17, 11, Button, 7, "play-again button on the table (first look)"},
    {187, 17, 11, Button, 7, "play-again button on the table (second look)"},
    {998, 7, 23, AnchorAndButton, 8, "anchor and play-again button of the round-end screen (first look)"},
    {997, 6, 25, AnchorAndButton, 8, "anchor and play-again button of the round-end screen (second look)"},
    {996, 7, 25, AnchorAndButton, 8, "anchor and play-again button of the round-end screen (third look)"},
};

}  // namespace

std::span<const GamePicture> GamePictures() { return kPictures; }

const GamePicture* FindGamePicture(int32_t id) {
    const auto it = std::find_if(std::begin(kPictures), std::end(kPictures), [id](const GamePicture& p) { return p.id == id; });
    return it == std::end(kPictures) ? nullptr : &*it;
}

bool IsAnchor(const GamePicture& picture) { return picture.role != PictureRole::Button; }
bool IsButton(const GamePicture& picture) { return picture.role != PictureRole::Anchor; }

int32_t PictureTolerance(const GamePicture& picture) {
    return picture.screenKind == screen_kind::kRoundEnd ? kRoundEndTolerance : kSearchTolerance;
}

std::optional<Rect> ButtonSearchSpot(const GamePicture& picture, Point anchor) {
    if (!IsButton(picture)) return std::nullopt;
    const ButtonTest* test = FindButtonTest(picture.screenKind);
    if (!test) return std::nullopt;
    // The round-end button is searched in a larger spot than the laid-out one.
    if (picture.screenKind == screen_kind::kRoundEnd) return OffsetRect(kRoundEndSearchSpot, anchor.x, anchor.y);
    return LayOutSpots(anchor)[static_cast<std::size_t>(test->position)];
}

std::string ScreenKindName(int32_t kind) {
    switch (kind) {
        case 1: return "start screen";
        case 2: return "table choice screen";
        case 4: return "bonus screen";
        case 5: return "rules screen";
        case 6: return "ready screen";
        case 7: return "play table";
        case 8: return "round-end screen";
        case 9: return "level screen";
        case 10: return "go screen";
        default: return "screen kind " + std::to_string(kind);
    }
}

Rect PictureRectAround(const GamePicture& picture, Point centre) {
    const int32_t left = centre.x - picture.width / 2;
    const int32_t top = centre.y - picture.height / 2;
    return {left, top, left + picture.width - 1, top + picture.height - 1};
}
