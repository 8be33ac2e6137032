#pragma once
// The page zoom that shows a page pixel-exact on a scaled display: zoom = 1 / scale, reached from
// 100 % (after Ctrl+0) by pressing Ctrl+minus once per browser zoom step below 100 %. Scales with
// no such step give nothing: the page cannot be shown pixel-exact there.

#include <cstdint>
#include <optional>

// The number of Ctrl+minus presses after Ctrl+0 (0 at scale 1), or nothing.
std::optional<int32_t> ZoomOutPresses(double scale);

// The virtual key of the minus key on the main keyboard.
inline constexpr int kVirtualKeyMinus = 0xBD;
