#pragma once
// tavro --teach: the game's pictures taught from the terminal on the X11 desktop (defined in
// tavro_teach_x11.cpp). Throws NoXDisplayError when the display cannot be opened.

#include "tavro/tavro_options.h"

// The exit code (tavro_exit).
int RunTavroTeaching(const TavroOptions& options);
