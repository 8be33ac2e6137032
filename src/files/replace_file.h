#pragma once
// Writing a file the player keeps (settings, taught pictures) so that a full disk, a crash or a
// power loss never leaves it cut or empty: the new contents go into a temporary file in the same
// folder, are flushed to disk, and only then is the temporary file renamed over the old one. The
// rename is one step on every file system the program supports, so afterwards the file is either
// the old one or the new one, never a mix. A failed write removes the temporary file and leaves
// the old file as it was; a temporary file that a crash left behind is removed by the next write
// of that file (POSIX systems).
//
// A file the player made read-only is not replaced; a symbolic link is followed, so the file it
// points to gets the new contents and the link stays a link. A replaced file keeps its
// permissions.

#include <string>
#include <string_view>

struct FileWriteResult {
    bool ok = false;
    std::string error;  // why the file could not be written, in words; empty on success

    explicit operator bool() const { return ok; }
};

FileWriteResult ReplaceFileContents(const std::string& path, std::string_view bytes);
