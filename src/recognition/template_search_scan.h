#pragma once
// Internals of the fast template search, shared by its row filters (one per instruction set).
//
// The search plan names two distinctive template pixels, the keys. The search walks the candidate
// offsets in row-major order; a row filter tests the keys there and hands back the columns where
// both match, and only those are compared in full. Because the keys are a necessary condition,
// the first full match found this way is the first full match of the plain search.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "recognition/template_plan.h"

// Bytes of the widest vector load; the first key's range is repeated over them.
inline constexpr int kPatternBytes = 32;

struct SearchPlan {
    const ImageBuffer* haystack = nullptr;
    const ImageBuffer* templ = nullptr;
    uint8_t tolerance = 0;   // Clamped to 0..255; a negative tolerance never gets a plan.
    int32_t columns = 0;     // Candidate x offsets: 0 .. columns - 1.
    int32_t rows = 0;        // Candidate y offsets: 0 .. rows - 1.
    KeyPixel keys[2];        // The rarer key first. Both may name the same pixel.
    // The first key's low and high bytes repeated as blue, green, red, blue, ... for vector loads
    // that start at a pixel.
    uint8_t lowPattern[kPatternBytes] = {};
    uint8_t highPattern[kPatternBytes] = {};
    // The other candidates, tested where both keys match before the whole template is: where a
    // game picture has the keys' colours by chance, these usually reject the offset at once.
    KeyPixel others[TemplatePlan::kMaxCandidates];
    int otherCount = 0;
};

// Chooses the keys among the template plan's candidates: the ones whose colours are rarest in a
// small sample of the haystack. The template must fit the haystack and the plan's tolerance must
// not be negative. The plan must outlive the search plan.
SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const TemplatePlan& templ);
// The same with a template plan made on the spot; the returned plan names the template given.
SearchPlan MakeSearchPlan(const ImageBuffer& haystack, const ImageBuffer& templ, uint8_t tolerance);

// True when every template pixel matches the haystack with the template's top-left at (x, y).
bool TemplateMatchesAt(const SearchPlan& plan, int32_t x, int32_t y);

// One candidate row as a row filter sees it.
struct RowScan {
    const uint8_t* key0 = nullptr;   // Haystack bytes under the first key for candidate column 0.
    const uint8_t* key1 = nullptr;   // The same for the second key.
    const uint8_t* ahead = nullptr;  // Bytes under the first key a few rows further on.
    int32_t vectorEnd = 0;           // Columns below this may start a full vector load at key0.
    int32_t columns = 0;
};

// Most columns a row filter hands back per call.
inline constexpr int kRowHits = 64;

// A row filter tests the columns from x on, below row.vectorEnd, and stores in hits, in order, the
// columns where both keys match. It stops early when hits might overflow; x is then the first
// column not yet tested, and otherwise at least row.vectorEnd. Returns the number of hits.
using RowFilter = int (*)(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits);

int FilterRowScalar(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits);
int FilterRowSse2(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits);  // Needs SSE2.
int FilterRowAvx2(const SearchPlan& plan, const RowScan& row, int32_t& x, int32_t* hits);  // Needs AVX2.

// Rows ahead of the scanned one that the filters ask the cache for. Picture rows are stored
// bottom-up, so the scan walks memory backwards, which hardware prefetchers do not follow.
inline constexpr int32_t kPrefetchRows = 4;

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

// True when this build has the level's row filter and the processor runs it.
bool SimdSupported(SimdLevel level);

// The fast search with a chosen row filter; the level must be supported. Tests use it to check
// every filter on one machine.
bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const ImageBuffer& templ,
                            int32_t tolerance, Point& found);
bool FindTemplateOffsetWith(SimdLevel level, const ImageBuffer& haystack, const TemplatePlan& templ, Point& found);
