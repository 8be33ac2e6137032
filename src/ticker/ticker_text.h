#pragma once
// Which entries show, and the one line they make together.

#include <ctime>
#include <string>
#include <vector>

#include "ticker/ticker_entry.h"

// The tags the program's ticker accepts, in order.
std::vector<std::string> DefaultTickerTags();

// Appends to `text` every entry active at `now`: its tag equals one of `tags` exactly (case
// counts), now lies between start and end (both included) and `level` is below its duration.
// Texts are joined with " ... ". An entry whose start or end cannot be converted never shows.
void ComposeText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags, int level,
                 std::string& text, std::time_t now);

// ComposeText at the present moment.
void ComposeText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags, int level,
                 std::string& text);

// The separator between two texts, and between the end of the line and its start when it wraps.
inline constexpr const char* kTickerSeparator = " ... ";
