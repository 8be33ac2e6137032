#pragma once
// The little CSV the round log needs (RFC 4180): a field holding a comma, a quote or a line end is
// quoted, with its quotes doubled; everything else is written as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fields as one line, with "\n" at its end.
std::string JoinCsvLine(const std::vector<std::string>& fields);

// Calls take(index, raw) for each field of one line (without its line end), `raw` being the
// field's bytes between its commas, quotes and all; false when a quoted field is not closed. No
// field is copied: a line of a million empty fields costs nothing but the walk.
template <class Take>
bool ForEachCsvField(std::string_view line, Take take) {
    size_t index = 0, start = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;  // a doubled quote inside a quoted field toggles twice
        } else if (c == ',' && !quoted) {
            take(index++, line.substr(start, i - start));
            start = i + 1;
        }
    }
    if (quoted) return false;
    take(index, line.substr(start));
    return true;
}

// The value of a field ForEachCsvField gave: quotes taken off, doubled ones made single.
void CsvFieldValue(std::string_view raw, std::string& into);

// The fields of one line (without its line end; a "\r" before it is dropped); nothing when a
// quoted field is not closed.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);
