#pragma once
// The rune tiles down the left side of the play table.
//
// A tile is a small stone square. A lit tile carries a rune letter and a gem in its lower-right
// corner; the gem's colour is chosen (forged) so that the tile's region signature equals the
// rune's fixed signature, which is how a table tells which runes it shows. Unlit tiles are plain
// stone. The same rune looks the same wherever it lies, so its signature is the same there too.

#include <array>

#include "demo/demo_layout.h"
#include "picture/image_buffer.h"

namespace vanta {

class RuneTiles {
public:
    // Builds and forges every rune picture once.
    RuneTiles();

    const ImageBuffer& Lit(Rune r) const { return lit_[static_cast<std::size_t>(r)]; }
    // A plain stone tile of the given size (11 or 13).
    const ImageBuffer& Blank(int32_t size) const { return size == 13 ? blank13_ : blank11_; }
    // False when a rune could not be forged (then its picture is the plain design).
    bool AllForged() const { return allForged_; }

private:
    std::array<ImageBuffer, kRuneCount> lit_;
    ImageBuffer blank11_;
    ImageBuffer blank13_;
    bool allForged_ = true;
};

}  // namespace vanta
