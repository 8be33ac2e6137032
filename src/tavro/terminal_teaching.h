#pragma once
// tavro --teach: the game's pictures taught from a terminal, with the same pictures, checks, store
// and undo as the Windows program's Game pictures window. For each picture in list order (each
// screen's anchor before its buttons) the player brings the game to the screen that shows it,
// points the mouse at the picture's centre and presses Enter; the cut is checked at once, its
// words are shown, and the player keeps it or tries again. "s" skips a picture, "u" puts back the
// newest kept one, "q" ends. One line of the player's at a time, so it reads a pipe as well.

#include <functional>
#include <istream>
#include <ostream>

#include "engine/game_picture_teacher.h"

struct TeachingTerminal {
    std::istream& in;
    std::ostream& out;
    std::function<Point()> pointer;                    // where the player points, on the screen
    std::function<WindowHandle(Point)> windowAt;       // the top-level window shown at a screen point
};

// Walks the list; the number of pictures kept.
int TeachPictures(GamePictureTeacher& teacher, const TeachingTerminal& terminal);
