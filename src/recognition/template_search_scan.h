#pragma once
// Internals of the fast template search, shared by its scanners (one per instruction set).
//
// The search plan names two distinctive template pixels, the keys. A scanner walks the candidate
// offsets in row-major order and tests the keys first; only offsets where both keys match are
// compared in full. Because the keys are a necessary condition, the first full match found this
// way is the first full match of the plain search.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "recognition/geometry.h"
#include "recognition/image_buffer.h"

// A template pixel tested before the others, with the inclusive byte range each of its channels
// (blue, green, red) may take in the haystack.
struct KeyPixel {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t low[3] = {0, 0, 0};
    uint8_t high[3] = {0, 0, 0};
};

struct SearchPlan {
    const ImageBuffer* haystack = nullptr;
    const ImageBuffer* templ = nullptr;
    uint8_t tolerance = 0;   // Clamped to 0..255; a negative tolerance never gets a plan.
    int32_t columns = 0;     // Candidate x offsets: 0 .. columns - 1.
    int32_t rows = 0;        // Candidate y offsets: 0 .. rows - 1.
    KeyPixel keys[2];        // The rarer key first. Both may name the same pixel.
};

// Chooses the keys: among the template pixels least like their neighbours (one per colour), the
// ones whose colours are rarest in a small sample of the haystack. The template must fit the
// haystack and the tolerance must be 0..255.
SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const ImageBuffer& templ, uint8_t tolerance);

// True when every template pixel matches the haystack with the template's top-left at (x, y).
bool TemplateMatchesAt(const SearchPlan& plan, int32_t x, int32_t y);

inline bool KeyMatches(const KeyPixel& key, const uint8_t* bgr) {
    return bgr[0] >= key.low[0] && bgr[0] <= key.high[0] && bgr[1] >= key.low[1] && bgr[1] <= key.high[1] &&
           bgr[2] >= key.low[2] && bgr[2] <= key.high[2];
}

// Candidate x offsets, below columns, at which a load of loadBytes from row + 3 * x stays inside the
// haystack's bytes. Only the top picture row (stored last) can run out; the others are followed by
// the next stored row.
inline int32_t LoadableColumns(const ImageBuffer& haystack, const uint8_t* row, int32_t columns, int loadBytes) {
    const std::ptrdiff_t left = haystack.StoredBytes().data() + haystack.StoredBytes().size() - row;
    if (left < loadBytes) return 0;
    return static_cast<int32_t>(std::min<std::ptrdiff_t>(columns, (left - loadBytes) / 3 + 1));
}

// Rows ahead of the scanned one that the SIMD scanners ask the cache for. Picture rows are stored
// bottom-up, so the scan walks memory backwards, which hardware prefetchers do not follow.
inline constexpr int32_t kPrefetchRows = 4;

// Tests the candidates x = first .. columns - 1 of row y one by one, keys first.
bool ScanRowScalar(const SearchPlan& plan, int32_t y, int32_t first, Point& found);

// Scanners: each visits every candidate offset in row-major order and stops at the first full
// match, storing its top-left offset in found. The SIMD ones read 24-bit rows directly.
bool ScanScalar(const SearchPlan& plan, Point& found);
bool ScanSse2(const SearchPlan& plan, Point& found);  // Only where SimdSupported(Sse2).
bool ScanAvx2(const SearchPlan& plan, Point& found);  // Only where SimdSupported(Avx2).

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAVRO_X86_SIMD 1
// 32-bit Windows guarantees only 4-byte stack alignment; SIMD entry points realign their frame.
#if defined(__i386__)
#define TAVRO_SIMD_ENTRY __attribute__((force_align_arg_pointer))
#else
#define TAVRO_SIMD_ENTRY
#endif
#endif

enum class SimdLevel { Scalar, Sse2, Avx2 };

// True when this build has the level's scanner and the processor runs it.
bool SimdSupported(SimdLevel level);

// The fast search with a chosen scanner; the level must be supported. Tests use it to check every
// scanner on one machine.
bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const ImageBuffer& templ,
                            int32_t tolerance, Point& found);
