#include "demo/template_art.h"

#include <string_view>

#include "demo/pixel_font.h"

namespace vanta {
namespace {

struct PictureDesign {
    int id;
    int32_t width;
    int32_t height;
    Color fill;
    std::string_view mark;  // text drawn centred; empty for the slim caps, which get bars
    int32_t barPhase = 0;   // slim caps: first bar row
};

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return MakeColor(r, g, b); }

// Fill colours come from the grid {40, 110, 180, 250} per channel, never grey and never close to
// an item colour of the play table.
const PictureDesign kPictures[] = {
    {157, 17, 9, Rgb(250, 40, 110), "V"},       // play table emblem
    {171, 17, 17, Rgb(40, 110, 250), "L"},      // level screen emblem
    {172, 60, 12, Rgb(250, 110, 40), "NEXT"},   // level screen button
    {173, 12, 27, Rgb(180, 40, 250), "G"},      // go screen emblem and button
    {174, 12, 27, Rgb(40, 250, 180), "G"},
    {175, 60, 12, Rgb(110, 250, 40), "GO ON"},
    {176, 17, 17, Rgb(250, 110, 180), "R"},     // ready screen emblem
    {177, 9, 21, Rgb(110, 40, 250), ">"},       // ready screen button
    {178, 9, 21, Rgb(180, 250, 40), ">"},
    {179, 17, 17, Rgb(250, 40, 40), "?"},       // rules screen emblem
    {180, 15, 15, Rgb(40, 250, 40), "!"},       // rules screen button
    {181, 18, 11, Rgb(40, 40, 250), "B"},       // bonus screen emblem
    {182, 15, 15, Rgb(250, 250, 40), "+"},      // bonus screen button
    {183, 15, 23, Rgb(40, 250, 250), "G"},      // go screen emblem and button
    {184, 15, 23, Rgb(250, 40, 250), "G"},
    {186, 17, 11, Rgb(110, 180, 250), "R"},     // play again on the table
    {187, 17, 11, Rgb(250, 180, 250), "R"},
    {188, 17, 17, Rgb(180, 250, 180), "T"},     // table screen emblem
    {189, 15, 15, Rgb(40, 180, 110), ">"},      // table screen button
    {994, 23, 23, Rgb(110, 110, 250), "V"},     // title screen emblem
    {995, 33, 28, Rgb(250, 110, 110), ">"},     // title screen button
    {996, 7, 25, Rgb(180, 110, 40), "", 3},     // round-end caps
    {997, 6, 25, Rgb(40, 110, 180), "", 4},
    {998, 7, 23, Rgb(250, 250, 180), "", 2},
};

constexpr int kIds[] = {157, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181,
                        182, 183, 184, 186, 187, 188, 189, 994, 995, 996, 997, 998};

const PictureDesign* Find(int id) {
    for (const PictureDesign& p : kPictures)
        if (p.id == id) return &p;
    return nullptr;
}

// White on dark and saturated fills, the outline colour on light ones.
Color InkFor(Color fill) {
    const int sum = RedOf(fill) + GreenOf(fill) + BlueOf(fill);
    return sum >= 500 ? kOutline : kInkLight;
}

}  // namespace

std::span<const int> PictureIds() { return kIds; }

bool PictureSize(int id, int32_t& width, int32_t& height) {
    const PictureDesign* p = Find(id);
    if (!p) return false;
    width = p->width;
    height = p->height;
    return true;
}

Point PictureTopLeftForCentre(int id, Point centre) {
    int32_t w = 0, h = 0;
    PictureSize(id, w, h);
    return {centre.x - w / 2, centre.y - h / 2};
}

void DrawPicture(ImageBuffer& image, int id, Point topLeft) {
    const PictureDesign* p = Find(id);
    if (!p) return;
    const Rect r{topLeft.x, topLeft.y, topLeft.x + p->width - 1, topLeft.y + p->height - 1};
    image.FillRect(r, kOutline);
    image.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, p->fill);
    const Color ink = InkFor(p->fill);
    if (p->mark.empty()) {
        // Slim caps: short bars across the inside, every four rows from the phase on.
        for (int32_t y = r.top + p->barPhase; y < r.bottom - 1; y += 4) image.FillRect({r.left + 2, y, r.right - 2, y + 1}, ink);
        return;
    }
    const int32_t textWidth = TextWidth(p->mark);
    DrawText(image, r.left + (p->width - textWidth) / 2, r.top + (p->height - kFontHeight) / 2, p->mark, ink);
}

}  // namespace vanta
