#include "recognition/template_search.h"

// Placeholder until the filtered search lands: same results as the plain search.
std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const ImageBuffer& templ,
                                            int32_t tolerance) {
    return FindTemplateOffsetPlain(haystack, templ, tolerance);
}
