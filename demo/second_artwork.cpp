#include "demo/second_artwork.h"

#include <string_view>

#include "demo/pixel_font.h"
#include "demo/template_art.h"

namespace vanta {
namespace {

struct SecondDesign {
    int id;
    Color fill;
    std::string_view mark;  // empty for the slim caps, which get bars
};

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return MakeColor(r, g, b); }

// The first set's fills with their channels turned round, and marks of their own.
constexpr SecondDesign kSecond[] = {
    {157, Rgb(40, 110, 250), "W"},   {171, Rgb(110, 250, 40), "U"},   {172, Rgb(110, 40, 250), "GO"},
    {173, Rgb(40, 250, 180), "S"},   {174, Rgb(250, 180, 40), "S"},   {175, Rgb(250, 40, 110), "MORE"},
    {176, Rgb(110, 180, 250), "K"},  {177, Rgb(40, 250, 110), "+"},   {178, Rgb(250, 40, 180), "+"},
    {179, Rgb(40, 40, 250), "H"},    {180, Rgb(250, 40, 40), "."},    {181, Rgb(40, 250, 40), "X"},
    {182, Rgb(250, 40, 250), "*"},   {183, Rgb(250, 250, 40), "S"},   {184, Rgb(40, 250, 250), "S"},
    {186, Rgb(180, 250, 110), "A"},  {187, Rgb(180, 250, 250), "A"},  {188, Rgb(250, 180, 180), "C"},
    {189, Rgb(180, 110, 40), "-"},   {994, Rgb(110, 250, 110), "Z"},  {995, Rgb(110, 110, 250), "GO"},
    {996, Rgb(110, 40, 180), ""},    {997, Rgb(110, 180, 40), ""},    {998, Rgb(250, 180, 250), ""},
};

const SecondDesign* FindSecond(int id) {
    for (const SecondDesign& d : kSecond)
        if (d.id == id) return &d;
    return nullptr;
}

Color InkFor(Color fill) {
    const int sum = RedOf(fill) + GreenOf(fill) + BlueOf(fill);
    return sum >= 500 ? kSecondOutline : kInkLight;
}

void DrawSecondPicture(ImageBuffer& image, int id, Point topLeft) {
    const SecondDesign* d = FindSecond(id);
    int32_t width = 0, height = 0;
    if (!d || !PictureSize(id, width, height)) return;
    const Rect r{topLeft.x, topLeft.y, topLeft.x + width - 1, topLeft.y + height - 1};
    image.FillRect(r, kSecondOutline);
    image.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, d->fill);
    const Color ink = InkFor(d->fill);
    if (d->mark.empty()) {
        // Slim caps: a dot every three rows down the middle.
        const int32_t x = r.left + width / 2;
        for (int32_t y = r.top + 2; y < r.bottom - 1; y += 3) image.FillRect({x - 1, y, x, y}, ink);
        return;
    }
    const int32_t textWidth = TextWidth(d->mark);
    DrawText(image, r.left + (width - textWidth) / 2, r.top + (height - kFontHeight) / 2, d->mark, ink);
}

}  // namespace

void DrawArtworkPicture(int artwork, ImageBuffer& image, int id, Point topLeft) {
    if (artwork == kSecondArtwork)
        DrawSecondPicture(image, id, topLeft);
    else
        DrawPicture(image, id, topLeft);
}

}  // namespace vanta
