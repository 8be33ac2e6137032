// Scanner for processors with SSE2 (every x86-64 one). One 16-byte load from a 24-bit row tests
// five candidate offsets of a key at once: the bytes are clamped into the key's repeated
// blue, green, red range, and a byte that the clamp leaves unchanged lies inside it.

#include "recognition/template_search_scan.h"

#if defined(TAVRO_X86_SIMD)

#include <emmintrin.h>

#define TAVRO_SSE2 __attribute__((target("sse2")))
#define TAVRO_SSE2_INLINE __attribute__((target("sse2"), always_inline)) inline

namespace {

constexpr int kLoadBytes = 16;
constexpr int32_t kBlock = 5;                  // Whole pixels in one load.
constexpr uint32_t kPixelBits = 0x00001249u;   // Bit 3i stands for pixel i of a load.

struct KeyVectors {
    __m128i low;
    __m128i high;
};

TAVRO_SSE2_INLINE __m128i RepeatBgr(const uint8_t bgr[3]) {
    alignas(16) uint8_t bytes[kLoadBytes];
    for (int i = 0; i < kLoadBytes; ++i) bytes[i] = bgr[i % 3];
    return _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
}

TAVRO_SSE2_INLINE KeyVectors VectorsOf(const KeyPixel& key) { return {RepeatBgr(key.low), RepeatBgr(key.high)}; }

// Bit 3i is set when all three bytes of pixel i of the load at p lie in the key's range.
TAVRO_SSE2_INLINE uint32_t PixelsInRange(const uint8_t* p, const KeyVectors& key) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i clamped = _mm_min_epu8(_mm_max_epu8(v, key.low), key.high);
    const uint32_t bytes = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, clamped)));
    return bytes & (bytes >> 1) & (bytes >> 2) & kPixelBits;
}

}  // namespace

TAVRO_SIMD_ENTRY TAVRO_SSE2 bool ScanSse2(const SearchPlan& plan, Point& found) {
    const ImageBuffer& haystack = *plan.haystack;
    const KeyPixel& key0 = plan.keys[0];
    const KeyPixel& key1 = plan.keys[1];
    const KeyVectors vectors0 = VectorsOf(key0);
    const KeyVectors vectors1 = VectorsOf(key1);
    for (int32_t y = 0; y < plan.rows; ++y) {
        const uint8_t* row0 = haystack.Row(y + key0.y) + 3 * key0.x;
        const uint8_t* row1 = haystack.Row(y + key1.y) + 3 * key1.x;
        const uint8_t* ahead = haystack.Row(std::min(y + kPrefetchRows, plan.rows - 1) + key0.y) + 3 * key0.x;
        const int32_t vectorEnd = std::min(LoadableColumns(haystack, row0, plan.columns, kLoadBytes),
                                           LoadableColumns(haystack, row1, plan.columns, kLoadBytes));
        int32_t x = 0;
        for (; x < vectorEnd; x += kBlock) {
            _mm_prefetch(reinterpret_cast<const char*>(ahead + 3 * x), _MM_HINT_T0);
            uint32_t hits = PixelsInRange(row0 + 3 * x, vectors0);
            if (hits == 0) continue;
            hits &= PixelsInRange(row1 + 3 * x, vectors1);
            if (plan.columns - x < kBlock) hits &= (1u << (3 * (plan.columns - x))) - 1;
            for (; hits != 0; hits &= hits - 1) {
                const int32_t candidate = x + __builtin_ctz(hits) / 3;
                if (TemplateMatchesAt(plan, candidate, y)) {
                    found = {candidate, y};
                    return true;
                }
            }
        }
        if (x < plan.columns && ScanRowScalar(plan, y, x, found)) return true;
    }
    return false;
}

#else  // No x86 vector unit in this build: the scalar scanner stands in.

bool ScanSse2(const SearchPlan& plan, Point& found) { return ScanScalar(plan, found); }

#endif
