#include "demo_reference.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "demo/template_cut.h"
#include "recognition/pixel_search.h"

namespace demo_reference {
namespace {

bool Matches(const uint8_t* a, const uint8_t* b, int32_t tolerance) {
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
           std::abs(a[2] - b[2]) <= tolerance;
}

const uint8_t* PixelBytes(const ImageBuffer& image, int32_t x, int32_t y) {
    return image.Row(y) + 3 * static_cast<std::size_t>(x);
}

bool MatchesAt(const ImageBuffer& hay, const ImageBuffer& templ, int32_t ox, int32_t oy, int32_t tolerance) {
    for (int32_t y = 0; y < templ.Height(); ++y)
        for (int32_t x = 0; x < templ.Width(); ++x)
            if (!Matches(PixelBytes(hay, ox + x, oy + y), PixelBytes(templ, x, y), tolerance)) return false;
    return true;
}

Rect At(Point anchor, const Rect& r) { return OffsetRect(r, anchor.x, anchor.y); }

}  // namespace

const std::vector<AnchorKind>& AnchorOrder() {
    static const std::vector<AnchorKind> order = {
        {8, {998, 997, 996}, 35}, {1, {994}, 25}, {2, {188}, 25}, {4, {181}, 25}, {5, {179}, 25},
        {6, {176}, 25},           {7, {157}, 25}, {9, {171}, 25}, {10, {173, 174, 183, 184}, 25},
    };
    return order;
}

Rect Spot(int index) {
    static const Rect spots[29] = {
        {149, 43, 276, 107},  {90, 117, 310, 209},  {67, -47, 173, 31},   {294, 496, 483, 547},
        {-317, 90, -265, 130}, {210, 214, 307, 315}, {273, -45, 396, -10}, {-24, -21, 96, 24},
        {-53, -60, 227, 66},  {0, 10, 0, 10},       {-37, 82, 3, 101},    {53, 296, 274, 442},
        {268, 80, 304, 98},   {179, 73, 226, 90},   {173, 82, 213, 98},   {356, 424, 408, 442},
        {226, 416, 273, 432}, {140, 413, 161, 433}, {134, 362, 157, 388}, {100, 105, 139, 119},
        {119, 287, 157, 301}, {165, 57, 204, 70},   {205, 359, 217, 379}, {-32, 105, 3, 119},
        {186, 339, 200, 358}, {68, 169, 105, 183},  {199, 161, 228, 176}, {74, 148, 113, 163},
        {412, 258, 447, 300},
    };
    return spots[index];
}

const ButtonTest& ButtonTestFor(int kind) {
    static const std::vector<ButtonTest> tests = {
        {9, 0, {172, 175}, 25, false, {}},
        {1, 1, {995}, 25, true, {-20, -13, 101, 12}},
        {2, 2, {189}, 25, false, {}},
        {7, 3, {186, 187}, 25, false, {}},
        {4, 4, {182}, 25, false, {}},
        {5, 5, {180}, 25, false, {}},
        {6, 6, {177, 178}, 25, false, {}},
        {10, 7, {173, 174, 183, 184}, 25, true, {-5, -9, 78, 11}},
        {8, 8, {998, 997, 996}, 35, true, {30, -12, 152, 15}},
    };
    for (const ButtonTest& t : tests)
        if (t.kind == kind) return t;
    return tests.front();
}

const Item& ItemInfo(int id) {
    for (const Item& item : kItems)
        if (item.id == id) return item;
    return kItems[0];
}

ImageBuffer RenderWindow(const vanta::Renderer& renderer, const vanta::Scene& scene, Point gameOffset, int32_t width,
                         int32_t height) {
    ImageBuffer window(width, height);
    renderer.DrawWindow(scene, gameOffset, window);
    return window;
}

std::vector<Point> AllMatches(const ImageBuffer& hay, const ImageBuffer& templ, int32_t tolerance) {
    std::vector<Point> found;
    if (templ.Width() > hay.Width() || templ.Height() > hay.Height()) return found;
    // Key pixel: a template pixel of the colour rarest in a sample of the haystack.
    std::map<Color, Point> colours;
    for (int32_t ty = 0; ty < templ.Height(); ++ty)
        for (int32_t tx = 0; tx < templ.Width(); ++tx) colours.emplace(templ.PixelAt(tx, ty), Point{tx, ty});
    Point key{0, 0};
    int64_t best = -1;
    for (const auto& [colour, at] : colours) {
        int64_t count = 0;
        for (int32_t y = 0; y < hay.Height(); y += 5)
            for (int32_t x = 0; x < hay.Width(); x += 5)
                count += Matches(PixelBytes(hay, x, y), PixelBytes(templ, at.x, at.y), tolerance);
        if (best < 0 || count < best) {
            best = count;
            key = at;
        }
    }
    const uint8_t* keyBytes = PixelBytes(templ, key.x, key.y);
    for (int32_t oy = 0; oy + templ.Height() <= hay.Height(); ++oy)
        for (int32_t ox = 0; ox + templ.Width() <= hay.Width(); ++ox)
            if (Matches(PixelBytes(hay, ox + key.x, oy + key.y), keyBytes, tolerance) &&
                MatchesAt(hay, templ, ox, oy, tolerance))
                found.push_back({ox, oy});
    return found;
}

const ImageBuffer& Picture(int id) {
    static const std::map<int, ImageBuffer> pictures = vanta::CutPictures(vanta::Renderer());
    return pictures.at(id);
}

int32_t CountInRect(const ImageBuffer& window, Color color, const Rect& r, int32_t tolerance) {
    return CountColorPixels(window.Cut(r), color, tolerance);
}

bool DarkBarPasses(const ImageBuffer& window, Point f) {
    const Rect bar{f.x + 35, f.y - 8, f.x + 140, f.y + 10};
    return CountInRect(window, 0x212121, bar, 5) >= 50 || CountInRect(window, 0x000000, bar, 5) >= 50;
}

bool OrangePasses(const ImageBuffer& window, Point f) {
    return CountInRect(window, 0x0096FF, {f.x + 20, f.y + 12, f.x + 30, f.y + 28}, 35) >= 10 ||
           CountInRect(window, 0x0096FF, {f.x + 20, f.y - 23, f.x + 30, f.y - 7}, 35) >= 10;
}

std::optional<Located> LocateIn(const ImageBuffer& window, const Rect& region) {
    const ImageBuffer area = window.Cut(region);
    for (const AnchorKind& kind : AnchorOrder()) {
        for (const int id : kind.pictures) {
            Point centre;
            if (!FindBitmapInBitmap(area, Picture(id), kind.tolerance, centre)) continue;
            centre = {centre.x + region.left, centre.y + region.top};
            if (kind.kind == 8 && !(DarkBarPasses(window, centre) && OrangePasses(window, centre))) break;
            return Located{kind.kind, centre};
        }
    }
    return std::nullopt;
}

std::vector<Rect> SearchRegions(int32_t w, int32_t h) {
    return {{0, 0, w / 2, h / 2},         {w / 2, 0, w, h / 2},         {0, h / 2, w / 2, h},
            {w / 2, h / 2, w, h},         {w / 2 - 30, 0, w / 2 + 30, h}, {0, h / 2 - 30, w, h / 2 + 30}};
}

std::optional<Point> FindButton(const ImageBuffer& window, int kind, Point anchor) {
    const ButtonTest& test = ButtonTestFor(kind);
    const Rect area = At(anchor, kind == 8 ? kRoundEndSearch : Spot(test.spot));
    const ImageBuffer cut = window.Cut(area);
    for (const int id : test.pictures) {
        Point centre;
        if (!FindBitmapInBitmap(cut, Picture(id), test.tolerance, centre)) continue;
        centre = {centre.x + area.left, centre.y + area.top};
        if (kind == 8 && !(DarkBarPasses(window, centre) && OrangePasses(window, centre))) return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

Rect ClickRect(int kind, Point anchor, Point buttonCentre) {
    const ButtonTest& test = ButtonTestFor(kind);
    return test.moves ? At(buttonCentre, test.moved) : At(anchor, Spot(test.spot));
}

uint32_t ProbeSignature(const ImageBuffer& window, Point anchor, const Probe& probe) {
    uint32_t s = 0;
    BitmapSignature(window.Cut(At(anchor, probe.rect)), s);
    return s;
}

bool ProbeHolds(const ImageBuffer& window, Point anchor, const char* name) {
    for (const Probe& p : kProbes)
        if (std::string(p.name) == name) return ProbeSignature(window, anchor, p) == p.constant;
    return false;
}

bool ItemShows(const ImageBuffer& window, Point anchor, int id) {
    const Item& item = ItemInfo(id);
    return CountInRect(window, item.color, At(anchor, Spot(id)), 25) >= item.threshold;
}

std::vector<int> ScanItems(const ImageBuffer& window, Point anchor) {
    std::vector<int> found;
    auto test = [&](std::initializer_list<int> ids) {
        for (const int id : ids)
            if (ItemShows(window, anchor, id)) found.push_back(id);
    };
    auto holds = [&](const char* name) { return ProbeHolds(window, anchor, name); };
    if (holds("A")) test({10, 11});
    if (holds("B")) test({12});
    if (holds("C")) test({13});
    if (holds("D1") && holds("D2")) test({18, 17, 16, 15, 14});
    if (holds("E")) test({20, 19});
    if (holds("D1") && !holds("D2")) test({22, 21});
    if (holds("F")) test({24, 23});
    if (holds("G")) test({25});
    if (holds("H")) test({28, 27});
    if (holds("J")) test({26});
    return found;
}

}  // namespace demo_reference
