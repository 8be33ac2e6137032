#pragma once
// The round log: the file every counted round and every start and stop of AutoPlay is added to,
// one line each (play_record.h). Lines are only ever added, each in one write, flushed before the
// next round is played; the file is never rewritten, so nothing the player kept is lost however
// the program ends. Several running copies of the program may add to it at once.

#include <cstdint>
#include <optional>
#include <string>

#include "files/append_file.h"
#include "record/play_record.h"

class RoundLog {
public:
    explicit RoundLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // Adds one record under a header line naming this version's columns: a new file gets one, a
    // file whose last header is another version's gets ours below its lines, also when another
    // running copy of another version added its header since this log's last record. Every record
    // starts on a line of its own, also after a line cut by a power loss. Creates the file's
    // folder when it is missing.
    FileWriteResult Append(const PlayRecord& record);

private:
    // What goes before the record (a line end after a cut line, our header where another is last)
    // and the end of the bytes looked at. Reads only what others added since this log's last
    // record, or the whole file at first.
    struct LeadIn {
        std::string text;
        std::uintmax_t checkedEnd = 0;
    };
    std::optional<LeadIn> Lead(FileWriteResult& failure);

    std::string path_;
    // The file's bytes up to here are known to end under our header, whole lines only; nothing
    // until the first record.
    std::optional<std::uintmax_t> checkedUpTo_;
};

// Where the player's round log lives: "%APPDATA%\Zorvik\rounds.csv" on Windows,
// "$XDG_DATA_HOME/flerin-tavro/rounds.csv" (or "$HOME/.local/share/flerin-tavro/rounds.csv")
// elsewhere; empty when the system names no such folder.
std::string RoundLogPath();
// The POSIX rule for given variables (either may be null).
std::string RoundLogPathFrom(const char* xdgDataHome, const char* home);
