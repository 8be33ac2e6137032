#pragma once
// Scene: everything one frame of the demo game shows, as plain values. The state machine keeps a
// scene and changes it; the renderer draws it; tests and the template generator build scenes
// directly.

#include <array>
#include <cstdint>

#include "demo/demo_layout.h"
#include "picture/geometry.h"

namespace vanta {

enum class ItemState : uint8_t { Absent, Present, Going };

// The round-end screen's PLAY AGAIN bar: dark grey, pure black, or a worn variant in slate that
// keeps only a few dark pixels (the game shows it only when a test asks for it).
enum class AgainBar { Dark, Black, Worn };

struct Scene {
    int kind = kTitleScreen;
    Point anchor;             // game coordinates of the anchor emblem's centre
    int anchorPicture = 0;    // emblem at the anchor
    int buttonPicture = 0;    // icon on the button (the emblem itself on kinds 8 and 10)
    int round = 1;

    // Play table.
    Board board = Board::A;
    std::array<ItemState, 29> items{};  // indexed by item id 10..28
    bool roundOver = false;             // PLAY AGAIN and the counters on the table

    // Round-end screen.
    AgainBar bar = AgainBar::Dark;
    bool orangeAbove = false;

    // Counters shown at a round end (the play table when roundOver, and kind 8).
    int32_t tokens = 0;
    int32_t score = 0;

    ItemState Item(int id) const { return items[static_cast<std::size_t>(id)]; }
    void SetItem(int id, ItemState s) { items[static_cast<std::size_t>(id)] = s; }
    bool ShowsCounters() const { return kind == kRoundEndScreen || (kind == kPlayScene && roundOver); }
};

// The picture a kind shows at its anchor and on its button unless a variant is chosen.
int DefaultAnchorPicture(int kind);
int DefaultButtonPicture(int kind);

// A one-button screen (kinds 1, 2, 4, 5, 6, 9, 10); a non-zero picture picks a variant (177/178 on
// kind 6, 172/175 on kind 9, 173/174/183/184 on kind 10).
Scene ButtonScene(int kind, int picture = 0);
// The play table with the board's items laid out; endPicture is the PLAY AGAIN icon (186/187).
Scene PlayScene(Board board, int endPicture = 186);
// The round-end screen with cap picture 998, 997 or 996.
Scene RoundEndScene(int capPicture, Point anchor, AgainBar bar, bool orangeAbove, int32_t tokens, int32_t score);

}  // namespace vanta
