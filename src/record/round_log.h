#pragma once
// The round log: the file every counted round and every start and stop of AutoPlay is added to,
// one line each (play_record.h). Lines are only ever added, each in one write, flushed before the
// next round is played; the file is never rewritten, so nothing the player kept is lost however
// the program ends. Several running copies of the program may add to it at once.

#include <string>

#include "files/append_file.h"
#include "record/play_record.h"

class RoundLog {
public:
    explicit RoundLog(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // Adds one record. The first record this log adds makes sure the file's last header line
    // names this version's columns (a new file gets one; a file an older version wrote gets ours
    // below its lines), and every record starts on a line of its own, also after a line cut by a
    // power loss. Creates the file's folder when it is missing.
    FileWriteResult Append(const PlayRecord& record);

private:
    std::string path_;
    bool headerChecked_ = false;
};

// Where the player's round log lives: "%APPDATA%\Zorvik\rounds.csv" on Windows,
// "$XDG_DATA_HOME/flerin-tavro/rounds.csv" (or "$HOME/.local/share/flerin-tavro/rounds.csv")
// elsewhere; empty when the system names no such folder.
std::string RoundLogPath();
// The POSIX rule for given variables (either may be null).
std::string RoundLogPathFrom(const char* xdgDataHome, const char* home);
