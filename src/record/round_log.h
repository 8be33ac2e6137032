#pragma once
// The round log: the file every counted round and every start and stop of AutoPlay is added to,
// one line each (play_record.h). Lines are only ever added, each in one write, flushed before the
// next round is played; the file is never rewritten, so nothing the player kept is lost however
// the program ends. Several running copies of the program may add to it at once: each looks at
// the file's end and adds its line under one lock on the file (locked_append.h).

#include <cstdint>
#include <optional>
#include <string>

#include "files/locked_append.h"
#include "record/play_record.h"

class RoundLogText;

class RoundLog {
public:
    explicit RoundLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // Adds one record under a header line naming this version's columns: a new file gets one, a
    // file whose last header is another version's gets ours below its lines, also when another
    // running copy of another version added its header since this log's last record. Every record
    // starts on a line of its own, and after a line cut by a power loss or a full disk comes our
    // header again (the cut line may be a header of its own). A file an editor saved as UTF-16 is
    // added to in UTF-16. Creates the file's folder when it is missing.
    FileWriteResult Append(const PlayRecord& record);

    // How far back from the end the log looks for the last header at most: a header further up
    // than this is taken for another's, and ours goes in again (one line, where a reader of a huge
    // file would otherwise have to read it whole).
    static constexpr std::uintmax_t kLookBack = 1u << 20;

private:
    // Looks at what the file holds past what this log has seen (its end at first, or when it was
    // removed or replaced; else what others added since, at most kLookBack of it) and gives what
    // goes before the record: a line end and our header after a cut line, our header where
    // another's is last.
    void Look(RoundLogText& text);
    std::string Owed() const;

    std::string path_;
    // How far this log has seen the file (nothing until the first record), and what it saw there:
    // whether the last header line is ours, whether the text ends in the middle of a line.
    std::optional<std::uintmax_t> checkedUpTo_;
    bool ourHeaderLast_ = false;
    bool endsMidLine_ = false;
};

// Where the player's round log lives: "%APPDATA%\Zorvik\rounds.csv" on Windows,
// "$XDG_DATA_HOME/flerin-tavro/rounds.csv" (or "$HOME/.local/share/flerin-tavro/rounds.csv")
// elsewhere; empty when the system names no such folder.
std::string RoundLogPath();
// The POSIX rule for given variables (either may be null).
std::string RoundLogPathFrom(const char* xdgDataHome, const char* home);
