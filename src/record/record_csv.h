#pragma once
// The little CSV the round log needs (RFC 4180): a field holding a comma, a quote or a line end is
// quoted, with its quotes doubled; everything else is written as it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fields as one line, with "\n" at its end.
std::string JoinCsvLine(const std::vector<std::string>& fields);

// The fields of one line (without its line end; a "\r" before it is dropped); nothing when a
// quoted field is not closed.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);
