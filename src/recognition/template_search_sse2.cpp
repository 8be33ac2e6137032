// Row filter for processors with SSE2 (every x86-64 one; 32-bit builds check at run time). One
// 16-byte load from a 24-bit row tests five candidate columns of the first key at once: the bytes
// are clamped into the key's repeated blue, green, red range, and a byte the clamp leaves
// unchanged lies inside it. The few columns that pass are checked against the second key.

#include "recognition/template_search_scan.h"

#if defined(TAVRO_X86_SIMD)

#include <emmintrin.h>

#define TAVRO_SSE2 __attribute__((target("sse2")))
#define TAVRO_SSE2_INLINE __attribute__((target("sse2"), always_inline)) inline

namespace {

constexpr int32_t kBlock = 5;                            // Whole pixels in one load.
constexpr uint32_t kPixelBits = 0x1249u;                 // Bit 3i stands for pixel i of a load.
constexpr uint64_t kQuadBits = 0x1249124912491249ull;    // The same for four loads, 16 bits apart.

// Bit i is set when byte i of the 16 bytes at p lies in the range.
TAVRO_SSE2_INLINE uint32_t BytesInRange(const uint8_t* p, __m128i low, __m128i high) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i clamped = _mm_min_epu8(_mm_max_epu8(v, low), high);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, clamped)));
}

// Keeps bit 3i when bits 3i, 3i + 1 and 3i + 2 (the blue, green and red of a pixel) are all set.
TAVRO_SSE2_INLINE uint64_t WholePixels(uint64_t bytes, uint64_t pixelBits) {
    return bytes & (bytes >> 1) & (bytes >> 2) & pixelBits;
}

// Four loads of five pixels each, starting at p: their byte masks 16 bits apart.
TAVRO_SSE2_INLINE uint64_t QuadBytesInRange(const uint8_t* p, __m128i low, __m128i high) {
    return BytesInRange(p, low, high) | uint64_t{BytesInRange(p + 3 * kBlock, low, high)} << 16 |
           uint64_t{BytesInRange(p + 6 * kBlock, low, high)} << 32 |
           uint64_t{BytesInRange(p + 9 * kBlock, low, high)} << 48;
}

// Appends to hits the columns of a pixel mask (up to four loads 16 bits apart, the first at
// column first) where the second key matches too. Returns the new number of hits.
TAVRO_SSE2_INLINE int CollectHits(uint64_t pixels, int32_t first, const KeyPixel& key1, const uint8_t* key1Row,
                                  int32_t* hits, int count) {
    for (; pixels != 0; pixels &= pixels - 1) {
        const int bit = __builtin_ctzll(pixels);
        const int32_t candidate = first + (bit >> 4) * kBlock + (bit & 15) / 3;
        if (KeyMatches(key1, key1Row + 3 * candidate)) hits[count++] = candidate;
    }
    return count;
}

}  // namespace

TAVRO_SIMD_ENTRY TAVRO_SSE2 int FilterRowSse2(const SearchPlan& plan, const RowScan& row, int32_t& x,
                                              int32_t* hits) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.lowPattern));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.highPattern));
    const KeyPixel& key1 = plan.keys[1];
    int count = 0;
    int32_t column = x;
    // Eight loads per step while all lie wholly among the row's candidates. Most steps find
    // nothing and cost one test of both masks.
    const int32_t stepEnd = std::min(row.columns - 8 * kBlock + 1, row.vectorEnd - 7 * kBlock);
    for (; column < stepEnd && count <= kRowHits - 8 * kBlock; column += 8 * kBlock) {
        const uint8_t* p = row.key0 + 3 * column;
        _mm_prefetch(reinterpret_cast<const char*>(row.ahead + 3 * column), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row.ahead + 3 * column + 64), _MM_HINT_T0);
        const uint64_t first = WholePixels(QuadBytesInRange(p, low, high), kQuadBits);
        const uint64_t second = WholePixels(QuadBytesInRange(p + 12 * kBlock, low, high), kQuadBits);
        if ((first | second) == 0) continue;
        count = CollectHits(first, column, key1, row.key1, hits, count);
        count = CollectHits(second, column + 4 * kBlock, key1, row.key1, hits, count);
    }
    // One load per step for the rest; the last may reach beyond the last candidate.
    for (; column < row.vectorEnd && count <= kRowHits - kBlock; column += kBlock) {
        uint64_t pixels = WholePixels(BytesInRange(row.key0 + 3 * column, low, high), kPixelBits);
        if (row.columns - column < kBlock) pixels &= (uint64_t{1} << (3 * (row.columns - column))) - 1;
        count = CollectHits(pixels, column, key1, row.key1, hits, count);
    }
    x = column;
    return count;
}

#else  // No x86 vector unit in this build: the scalar filter stands in.

int FilterRowSse2(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits) {
    return FilterRowScalar(plan, row, x, hits);
}

#endif
