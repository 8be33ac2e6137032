#pragma once
// Adding to the end of a file the player keeps (the round log), one whole record at a time: the
// bytes go out in one write to a file opened for appending only, so records that two running
// programs add at once never mix within a line, and they are flushed to disk before the call
// returns, so a power loss costs at most the record being written. A missing file is created;
// a file the player made read-only is left alone. The folder must exist.

#include <string>
#include <string_view>

#include "files/replace_file.h"

FileWriteResult AppendToFile(const std::string& path, std::string_view bytes);
