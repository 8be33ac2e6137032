#pragma once
// The skinned dialog's decisions: where the five status panes sit, which skin row the paint
// starts from, and the pane texts. CSkinDialog keeps one SkinState and only paints it.

#include <array>
#include <cstdint>
#include <string>

#include "picture/geometry.h"

namespace skin {

inline constexpr unsigned kPaneCount = 5;
inline constexpr int32_t kSkinWidth = 227;   // bitmap resource 156
inline constexpr int32_t kSkinHeight = 328;
// The pane font: Arial, 13 pixels high at 100 % (10 points at 96 dots per inch).
inline constexpr const char* kPaneFontFace = "Arial";
inline constexpr int32_t kPaneFontHeight = -13;
inline constexpr int32_t kPaneFontWeight = 400;
// The pane font's height at dpi: the 100 % height times the scale, rounded toward smaller, so a
// text that fits its pane at 100 % never outgrows the pane, which is scaled to the nearest pixel.
int32_t PaneFontHeight(int32_t dpi);

// The pane rectangles (client pixels, right and bottom exclusive) of a client area W x H at dpi:
// the panes keep their distances to the client area's edges, times the scale.
std::array<Rect, kPaneCount> PaneRectangles(int32_t width, int32_t height, int32_t dpi = 96);

}  // namespace skin

class SkinState {
public:
    // Stores the pane's text; a pane number above 4 is refused with false.
    bool SetStatusText(unsigned pane, std::string text);
    const std::string& StatusText(unsigned pane) const { return texts_.at(pane); }
    const Rect& PaneRect(unsigned pane) const { return panes_.at(pane); }

    // A new client size. A height of 0 (the window is minimised) keeps everything as it was;
    // returns whether the rectangles were recomputed.
    bool OnSize(int32_t width, int32_t height);
    // The display scale the panes are laid out for (96 until set); the rectangles follow at once
    // when the window has a size.
    void SetDpi(int32_t dpi);
    int32_t Dpi() const { return dpi_; }
    const Rect& ClientRect() const { return client_; }
    // The client area as measured by a paint; the panes stay where the last size put them.
    void MeasureClient(int32_t width, int32_t height) { client_ = {0, 0, width, height}; }

    // The skin row the paint starts from: 0 while expanded, the collapse height while collapsed,
    // so that the skin moves up together with the buttons.
    int32_t SourceRow() const { return expanded_ ? 0 : collapseHeight_; }

    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    int32_t CollapseHeight() const { return collapseHeight_; }
    void SetCollapseHeight(int32_t height) { collapseHeight_ = height; }

private:
    std::array<std::string, skin::kPaneCount> texts_;
    std::array<Rect, skin::kPaneCount> panes_{};  // all zero until the first size
    Rect client_{};
    bool expanded_ = false;
    int32_t collapseHeight_ = 0;
    int32_t dpi_ = 96;
};
