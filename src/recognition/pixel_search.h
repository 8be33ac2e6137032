#pragma once
// Searches and measures on in-memory pictures: template, colour point, colour count, two-colour
// conversion and the region signature. All of them read the 24-bit rows directly.
//
// The colour tolerance is a per-channel inclusive bound: a pixel matches a colour within t when
// each of blue, green and red differs from the colour's channel by at most t.

#include <cstdint>

#include "picture/color.h"
#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "recognition/template_plan.h"

// Looks for the template in the haystack, visiting top-left offsets row-major (y outer, x inner)
// and comparing template rows from the top, pixels left to right. On the first full match, out is
// the match centre (offset + size / 2, rounded down) and the result is true. A template wider or
// taller than the haystack, or an empty picture, is never found; out is then left untouched.
bool FindBitmapInBitmap(const ImageBuffer& haystack, const ImageBuffer& templ, int32_t tolerance, Point& out);
// The same search for a template prepared beforehand, at the plan's tolerance: what a template
// searched again and again is best searched with.
bool FindBitmapInBitmap(const ImageBuffer& haystack, const TemplatePlan& templ, Point& out);

// Scans columns left..right-1 and rows top..bottom-1 (right and bottom exclusive, clipped to the
// picture) for a pixel within the tolerance of the colour. Direction 0 gives the topmost row that
// holds one, direction 1 the bottommost; within that row the leftmost pixel. When the clipped
// area starts outside the picture the result is false and out is untouched; otherwise out is set
// to (-1, -1) first.
bool FindColorPoint(const ImageBuffer& image, Color color, int32_t tolerance, Point& out, const Rect& area,
                    int direction);

// Number of pixels whose every channel lies within the tolerance of the colour.
int32_t CountColorPixels(const ImageBuffer& image, Color color, int32_t tolerance);

// A two-colour copy: pixels within the tolerance of textColor become textColor, all others
// backColor. Returns true when at least one pixel matched; out is filled either way.
bool BinarizeBitmap(const ImageBuffer& image, Color textColor, Color backColor, ImageBuffer& out,
                    int32_t tolerance);

// The region signature the game engine compares with fixed constants: over the picture rows from
// the top, the 3 * width pixel bytes of each row in storage order (padding skipped), a reflected
// CRC-32 step with the complement taken after every byte and no final complement. Returns false
// (and 0xFFFFFFFF) for a picture without pixels.
bool BitmapSignature(const ImageBuffer& image, uint32_t& out);
uint32_t SignatureOfBytes(const uint8_t* bytes, std::size_t count, uint32_t start = 0xFFFFFFFF);

// The search FindBitmapInBitmap uses, selectable so benchmarks and tests can compare the paths.
enum class TemplateSearchPath { Fast, Plain };
bool FindBitmapInBitmapUsing(TemplateSearchPath path, const ImageBuffer& haystack, const ImageBuffer& templ,
                             int32_t tolerance, Point& out);
bool FindBitmapInBitmapUsing(TemplateSearchPath path, const ImageBuffer& haystack, const TemplatePlan& templ,
                             Point& out);
