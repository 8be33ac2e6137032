#pragma once
// Adding to the end of a file that several running programs add to, where what is added depends
// on what the file ends with (the round log: a header line when another version's is last). The
// look at the end and the write are one act: every copy of this program takes the same lock on
// the file for both, so nothing lands between them, and the bytes go in at the end the look saw
// (also where a system's append-only mode does not append atomically, as under wine). The bytes
// are flushed to disk before the call returns. A missing file is created; a file the player made
// read-only is left alone. The folder must exist.
//
// A copy that holds the lock too long (stopped in a debugger) is waited for a couple of seconds;
// then the bytes go in at the end without it rather than not at all.

#include <functional>
#include <optional>
#include <string>

#include "files/file_bytes.h"
#include "files/replace_file.h"

// `compose` looks at the file (its size as locked, any part of it) and gives the bytes to add, or
// nothing with the reason in `failure` to add none.
using AppendComposer = std::function<std::optional<std::string>(FileBytes& file, FileWriteResult& failure)>;

FileWriteResult AppendUnderLock(const std::string& path, const AppendComposer& compose);
