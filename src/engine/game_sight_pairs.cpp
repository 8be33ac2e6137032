#include "engine/game_sight_pairs.h"

#include "engine/screen_tables.h"
#include "engine/spot_layout.h"

std::vector<SightPair> GameSightPairs(TemplateLibrary& templates) {
    const SpotRectangles offsets = LayOutSpots({0, 0});
    std::vector<SightPair> pairs;
    for (const AnchorKind& kind : kAnchorKinds) {
        const ButtonTest* button = FindButtonTest(kind.kind);
        // A screen whose button is its anchor picture has no second picture to confirm it by.
        if (!button || button->templates[0] == kind.templates[0]) continue;
        const ImageBuffer* first = templates.Get(kind.templates[0]);
        const ImageBuffer* second = templates.Get(button->templates[0]);
        if (first && second) pairs.push_back({first, second, offsets[static_cast<size_t>(button->position)]});
    }
    return pairs;
}
