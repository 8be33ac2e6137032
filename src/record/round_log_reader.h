#pragma once
// Reading the round log back. The columns are found by the names of the header line above them,
// so a file that an older or a newer version wrote reads as well: a column this version does not
// know is passed over, one it knows but the file lacks reads as empty (0). A version that writes
// other columns starts its lines with a header line of its own, so one file may hold several.
//
// Nothing in the file stops the reading: a line cut by a power loss (the last one, without its
// line end), a damaged line, or an event this version does not know is skipped and counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/play_record.h"

struct RoundLogContents {
    std::vector<PlayRecord> records;  // in file order
    int32_t skippedLines = 0;
};

RoundLogContents ReadRoundLog(std::string_view text);

// The column names of the file's last header line; nothing when it has none.
std::optional<std::vector<std::string>> LastHeaderColumns(std::string_view text);

// The file from byte `from` (the whole file by default) to its end, or nothing with the reason in
// error (a missing file is empty, not an error).
std::optional<std::string> ReadRoundLogFile(const std::string& path, std::string& error, std::uintmax_t from = 0);
