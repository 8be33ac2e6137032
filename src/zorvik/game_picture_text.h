#pragma once
// The words of the "Game pictures" window: the list's columns, the help line with the cutting
// hotkey, and what the window says about the pointer.

#include <array>
#include <string>

#include "engine/game_picture_teacher.h"

namespace game_pictures {

// The hotkey that cuts while the window is open.
inline constexpr const char* kHotKeyName = "Ctrl+Shift+X";

inline constexpr std::array<const char*, 5> kColumns{"Id", "Size", "What it is", "From", "In the game now"};

// The five cells of a picture's row.
std::array<std::string, 5> RowCells(const PictureStatus& status);

std::string OriginText(PictureOrigin origin);

// The line at the top: how to cut, with or without the hotkey (another program may hold it).
std::string HelpText(bool hotKeyRegistered);

// Where the pointer is, in the game window's terms ("outside" when it is not over it).
std::string PointerText(bool overGame, Point inWindow, bool frozen);

}  // namespace game_pictures
