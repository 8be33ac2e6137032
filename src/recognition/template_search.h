#pragma once
// The two implementations of the template search behind FindBitmapInBitmap. Both return the
// top-left offset of the first match in row-major order (y outer, x inner), or nothing. Callers
// have already checked that both pictures are non-empty and the template fits the haystack.

#include <cstdint>
#include <optional>

#include "picture/geometry.h"
#include "picture/image_buffer.h"
#include "recognition/template_plan.h"

// Straightforward: every candidate offset, template rows from the top, pixels left to right.
std::optional<Point> FindTemplateOffsetPlain(const ImageBuffer& haystack, const ImageBuffer& templ,
                                             int32_t tolerance);

// Same result, fast: candidates are filtered on the template's most distinctive pixels first.
std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const ImageBuffer& templ,
                                            int32_t tolerance);
// The same with the template's plan made beforehand (the template and tolerance are the plan's).
std::optional<Point> FindTemplateOffsetFast(const ImageBuffer& haystack, const TemplatePlan& templ);
