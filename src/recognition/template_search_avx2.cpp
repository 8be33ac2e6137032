// Row filter for processors with AVX2, chosen at run time. One 32-byte load from a 24-bit row
// tests ten candidate columns of the first key at once: the bytes are clamped into the key's
// repeated blue, green, red range, and a byte the clamp leaves unchanged lies inside it. The few
// columns that pass are checked against the second key one by one.
//
// The filter calls nothing, so no vector register has to survive a call (mingw-w64 cannot align
// 32-byte spills on the 64-bit Windows stack).

#include "recognition/template_search_scan.h"

#if defined(TAVRO_X86_SIMD)

#include <immintrin.h>

#define TAVRO_AVX2 __attribute__((target("avx2,bmi,bmi2")))
#define TAVRO_AVX2_INLINE __attribute__((target("avx2,bmi,bmi2"), always_inline)) inline

namespace {

constexpr int32_t kBlock = 10;                           // Whole pixels in one load.
constexpr uint32_t kPixelBits = 0x09249249u;             // Bit 3i stands for pixel i of a load.
constexpr uint64_t kPairBits = 0x0924924909249249ull;    // The same for two loads, 32 bits apart.

// Bit i is set when byte i of the 32 bytes at p lies in the range.
TAVRO_AVX2_INLINE uint32_t BytesInRange(const uint8_t* p, __m256i low, __m256i high) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i clamped = _mm256_min_epu8(_mm256_max_epu8(v, low), high);
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, clamped)));
}

// Keeps bit 3i when bits 3i, 3i + 1 and 3i + 2 (the blue, green and red of a pixel) are all set.
TAVRO_AVX2_INLINE uint64_t WholePixels(uint64_t bytes, uint64_t pixelBits) {
    return bytes & (bytes >> 1) & (bytes >> 2) & pixelBits;
}

// Appends to hits the columns of a pixel mask (one load, or two 32 bits apart, the first at column
// first) where the second key matches too. Returns the new number of hits.
TAVRO_AVX2_INLINE int CollectHits(uint64_t pixels, int32_t first, const KeyPixel& key1, const uint8_t* key1Row,
                                  int32_t* hits, int count) {
    for (; pixels != 0; pixels &= pixels - 1) {
        const int bit = __builtin_ctzll(pixels);
        const int32_t candidate = first + (bit >> 5) * kBlock + (bit & 31) / 3;
        if (KeyMatches(key1, key1Row + 3 * candidate)) hits[count++] = candidate;
    }
    return count;
}

}  // namespace

TAVRO_SIMD_ENTRY TAVRO_AVX2 int FilterRowAvx2(const SearchPlan& plan, const RowScan& row, int32_t& x,
                                              int32_t* hits) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.lowPattern));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.highPattern));
    const KeyPixel& key1 = plan.keys[1];
    int count = 0;
    int32_t column = x;
    // Four loads per step while all lie wholly among the row's candidates. Most steps find nothing
    // and cost one test of both pair masks.
    const int32_t stepEnd = std::min(row.columns - 4 * kBlock + 1, row.vectorEnd - 3 * kBlock);
    for (; column < stepEnd && count <= kRowHits - 4 * kBlock; column += 4 * kBlock) {
        const uint8_t* p = row.key0 + 3 * column;
        _mm_prefetch(reinterpret_cast<const char*>(row.ahead + 3 * column), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row.ahead + 3 * column + 64), _MM_HINT_T0);
        const uint64_t first = WholePixels(
            BytesInRange(p, low, high) | uint64_t{BytesInRange(p + 3 * kBlock, low, high)} << 32, kPairBits);
        const uint64_t second = WholePixels(BytesInRange(p + 6 * kBlock, low, high) |
                                                uint64_t{BytesInRange(p + 9 * kBlock, low, high)} << 32,
                                            kPairBits);
        if ((first | second) == 0) continue;
        count = CollectHits(first, column, key1, row.key1, hits, count);
        count = CollectHits(second, column + 2 * kBlock, key1, row.key1, hits, count);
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

int FilterRowAvx2(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits) {
    return FilterRowScalar(plan, row, x, hits);
}

#endif
