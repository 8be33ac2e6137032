#pragma once
// The main window's pictures for a display scale: the set drawn for the scale where there is one,
// else the nearest set scaled smoothly to the exact size.

#include <windows.h>

#include <cstdint>

#include "window_kit/gdi_objects_win32.h"

// Bitmap baseId (its 100 % resource id, baseWidth x baseHeight at 100 %) for dpi. A set drawn for
// another scale is stretched to the 100 % size times the scale: with halftone blending, or, when
// smooth is false (a picture whose white is transparent), pixel by pixel so that no blend of
// white and colour appears at its edge.
UniqueBitmap LoadArtworkBitmap(HINSTANCE module, int baseId, int32_t dpi, int32_t baseWidth, int32_t baseHeight,
                               bool smooth = true);
// Icon baseId at baseSize x baseSize 100 % pixels, taken from the set of dpi's scale.
UniqueIcon LoadArtworkIcon(HINSTANCE module, int baseId, int32_t dpi, int32_t baseSize);
// Icon baseId from the set of dpi's scale at a size in device pixels (a system metric's).
UniqueIcon LoadArtworkIconSized(HINSTANCE module, int baseId, int32_t dpi, int32_t width, int32_t height);
