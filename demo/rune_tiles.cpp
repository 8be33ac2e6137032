#include "demo/rune_tiles.h"

#include "demo/pixel_font.h"
#include "demo/signature_forge.h"

namespace vanta {
namespace {

constexpr Color kStone = MakeColor(86, 92, 118);
constexpr Color kStoneEdge = MakeColor(52, 56, 74);
constexpr Color kRuneInk = MakeColor(150, 230, 255);

constexpr char kRuneLetters[kRuneCount] = {'A', 'B', 'C', 'D', 'E', 'J'};

ImageBuffer Stone(int32_t size) {
    ImageBuffer tile(size, size);
    tile.Fill(kStoneEdge);
    tile.FillRect({1, 1, size - 2, size - 2}, kStone);
    return tile;
}

}  // namespace

RuneTiles::RuneTiles() : blank11_(Stone(11)), blank13_(Stone(13)) {
    for (int i = 0; i < kRuneCount; ++i) {
        const RuneDesign& design = RuneInfo(static_cast<Rune>(i));
        const int32_t n = design.size;
        ImageBuffer tile = Stone(n);
        DrawText(tile, (n - kFontWidth) / 2 - 1, (n - kFontHeight) / 2, std::string_view(&kRuneLetters[i], 1),
                 kRuneInk);
        // The gem: the red byte of the pixel left of the corner and the whole corner pixel, four
        // bytes in a row of the signature's byte order, which a CRC step always lets us reach.
        const PictureByte gem[4] = {{n - 3, n - 2, 2}, {n - 2, n - 2, 0}, {n - 2, n - 2, 1}, {n - 2, n - 2, 2}};
        if (!ForgeSignature(tile, design.signature, std::span<const PictureByte, 4>(gem))) allForged_ = false;
        lit_[static_cast<std::size_t>(i)] = std::move(tile);
    }
}

}  // namespace vanta
