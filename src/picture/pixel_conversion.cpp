#include "picture/pixel_conversion.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAVRO_CONVERT_SSSE3 1
#include <tmmintrin.h>
// 32-bit Windows keeps the stack 4-byte aligned only; the vector entry point realigns its frame.
#if defined(__i386__)
#define TAVRO_SSSE3_ENTRY __attribute__((target("ssse3"), force_align_arg_pointer))
#else
#define TAVRO_SSSE3_ENTRY __attribute__((target("ssse3")))
#endif
#endif

namespace {

void ConvertPlain(const uint8_t* source, uint8_t* target, int32_t width) {
    for (int32_t x = 0; x < width; ++x, source += 4, target += 3) {
        target[0] = source[0];
        target[1] = source[1];
        target[2] = source[2];
    }
}

#if defined(TAVRO_CONVERT_SSSE3)
// Sixteen pixels per step: four 16-byte loads, each shuffled down to its 12 colour bytes, and the
// four pieces joined into three 16-byte stores.
TAVRO_SSSE3_ENTRY void ConvertSsse3(const uint8_t* source, uint8_t* target, int32_t width) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int32_t x = 0;
    for (; x + 16 <= width; x += 16, source += 64, target += 48) {
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source)), pack);
        const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16)), pack);
        const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 32)), pack);
        const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 48)), pack);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 16),
                         _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 32),
                         _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    ConvertPlain(source, target, width - x);
}
#endif

ConversionLevel BestLevel() {
    return ConversionSupported(ConversionLevel::Ssse3) ? ConversionLevel::Ssse3 : ConversionLevel::Plain;
}

}  // namespace

bool ConversionSupported(ConversionLevel level) {
#if defined(TAVRO_CONVERT_SSSE3)
    if (level == ConversionLevel::Ssse3) return __builtin_cpu_supports("ssse3");
#endif
    return level == ConversionLevel::Plain;
}

void ConvertRow32To24(ConversionLevel level, const uint8_t* source, uint8_t* target, int32_t width) {
#if defined(TAVRO_CONVERT_SSSE3)
    if (level == ConversionLevel::Ssse3) return ConvertSsse3(source, target, width);
#endif
    (void)level;
    ConvertPlain(source, target, width);
}

void ConvertRow32To24(const uint8_t* source, uint8_t* target, int32_t width) {
    static const ConversionLevel level = BestLevel();
    ConvertRow32To24(level, source, target, width);
}
