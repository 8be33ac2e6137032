#pragma once
// The pictures scaled sight looks for: each screen's anchor picture, confirmed by the screen's
// button picture where the screen's layout puts it.

#include <vector>

#include "engine/template_library.h"
#include "recognition/scaled_sight.h"

// The pairs of the screens that have an anchor and a button picture of their own, in the order the
// locate step tries the screens. Pictures the library lacks leave their screen out. The pairs
// point into the library.
std::vector<SightPair> GameSightPairs(TemplateLibrary& templates);
