#pragma once
// The ticker file: plain 8-bit text up to its first NUL byte. Lines end with any run of CR and LF
// characters and empty lines do not count; every five counted lines make one entry (start, end,
// duration, tag, text) and a last, incomplete group is dropped.

#include <ctime>
#include <string_view>
#include <vector>

#include "ticker/ticker_entry.h"

// Empties `entries` and fills them from the file. Returns false when a date line had neither a
// space nor a dash between date and time: parsing stops there and the entries completed before
// it remain.
bool ParseTickerFile(std::string_view fileText, std::vector<TickerEntry>& entries);

// A date and time line: month/day/year, then spaces or dashes, then hour:minute, then an optional
// "PM" (upper case) that adds 12 to the hour. Fields that are not there read as 0. False when
// the line has neither a space nor a dash.
bool ParseTickerDateLine(std::string_view line, std::tm& out);

// The leading decimal integer of a line the way the C library's atoi reads it (blanks, sign,
// digits; none gives 0); out-of-range values stop at the int limits.
int ParseLeadingInt(std::string_view text);
