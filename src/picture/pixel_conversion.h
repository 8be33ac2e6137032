#pragma once
// Converting one row of 32-bit screen pixels (blue, green, red, unused) into a 24-bit picture row
// (blue, green, red): the one conversion every capture makes, so it has a vector form for
// processors with SSSE3 (a byte shuffle drops every fourth byte), chosen at run time, and a plain
// one for the rest. Both write exactly the same bytes.

#include <cstdint>

enum class ConversionLevel { Plain, Ssse3 };

// True when this build has the level's conversion and the processor runs it.
bool ConversionSupported(ConversionLevel level);

// Converts width pixels from source (4 * width bytes) to target (3 * width bytes) with the given
// level, which must be supported.
void ConvertRow32To24(ConversionLevel level, const uint8_t* source, uint8_t* target, int32_t width);

// The same with the best level this processor runs.
void ConvertRow32To24(const uint8_t* source, uint8_t* target, int32_t width);
