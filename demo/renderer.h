#pragma once
// Renderer: draws a scene of the demo game, either the game area alone or a whole browser-like
// window (tab strip and address bar across the top, the page below, the game area at an offset).

#include <vector>

#include "demo/rune_tiles.h"
#include "demo/scene.h"
#include "recognition/glyph_render.h"
#include "picture/image_buffer.h"

namespace vanta {

// Height of the tab strip and address bar at the top of the window.
inline constexpr int32_t kBrowserFrameHeight = 80;
// Rows of the digit shapes the counters are drawn with.
inline constexpr int32_t kCounterDigitRows = 13;

class Renderer {
public:
    // artwork: which set of emblems and buttons (second_artwork.h); the first by default.
    explicit Renderer(int artwork = 1);

    // Draws the scene into a picture of the game area's size (other sizes are drawn clipped).
    void DrawGame(const Scene& scene, ImageBuffer& game) const;
    // Draws the browser frame and page into the window picture and the game area at gameOffset.
    void DrawWindow(const Scene& scene, Point gameOffset, ImageBuffer& window) const;

    const RuneTiles& Runes() const { return runes_; }

private:
    void DrawBackground(ImageBuffer& game) const;
    void DrawButtonScreen(const Scene& scene, ImageBuffer& game) const;
    void DrawButton(const Scene& scene, const ButtonScreenLayout& layout, ImageBuffer& game) const;
    void DrawPlayTable(const Scene& scene, ImageBuffer& game) const;
    void DrawItem(const ItemLayout& item, ItemState state, Point anchor, ImageBuffer& game) const;
    void DrawRoundEnd(const Scene& scene, ImageBuffer& game) const;
    void DrawAgainBar(const Scene& scene, ImageBuffer& game) const;
    void DrawCounter(const CounterLayout& counter, Point anchor, int32_t value, ImageBuffer& game) const;

    int artwork_;
    RuneTiles runes_;
    std::vector<GlyphShape> digits_;
};

}  // namespace vanta
