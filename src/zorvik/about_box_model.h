#pragma once
// The about box without its window: its two links (where each is, what it shows, what it opens),
// the font of its two paragraphs, and the paragraphs' texts.

#include <cstdint>
#include <string_view>

#include "picture/geometry.h"

namespace about_box {

enum class Link { None, Website, Contact };

// The two link areas (controls 1062 and 1063, never shown) in the box's client coordinates.
struct LinkAreas {
    Rect website;
    Rect contact;
};

// The link under a point of the client area; the areas' right and bottom edges lie outside, as
// with the system's own rectangles.
Link LinkAt(const LinkAreas& areas, Point point);

// What a link shows in its area (the web site's host name, the mail address) and what clicking
// it opens; empty for Link::None.
std::string_view LinkText(Link link);
std::string_view LinkTarget(Link link);

// The links' text colour, blue, in the platform's colour layout (red in the low byte).
inline constexpr uint32_t kLinkColor = 0xFF0000;

// The small font of the two paragraphs: logical height and width, weight; no face name, the
// default character set.
struct ParagraphFont {
    int32_t height;
    int32_t width;
    int32_t weight;
};
inline constexpr ParagraphFont kParagraphFont{11, 5, 200};
// The paragraphs' font at a display scale: height and width times the scale, rounded toward
// smaller so that the paragraphs never outgrow their boxes, which grow with the dialog's font.
ParagraphFont ParagraphFontAt(int32_t dpi);

// The legal warning (control 1000) and the trademark notice (control 999).
std::string_view LegalWarningText();
std::string_view TrademarkText();

}  // namespace about_box
