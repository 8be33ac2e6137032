#pragma once
// Where the program lives: the directory of its executable, used for the settings file and as
// the base of a relative sound file name.

#include <string>
#include <string_view>

// The executable's full path as the system reports it; empty when it cannot be told.
std::string ExecutablePath();

// The program's directory: the executable's path cut before its last path separator (a
// backslash on Windows, a slash elsewhere), without a trailing separator; empty when the path
// holds no separator.
std::string GetProgramDirectory();

// The directory part of a path: everything before the last `separator`; empty without one.
std::string DirectoryOfPath(std::string_view path, char separator);

// A file name in a directory, joined with the platform's separator; the name alone when the
// directory is empty.
std::string JoinProgramPath(std::string_view directory, std::string_view name);

// The platform's path separator.
char ProgramPathSeparator();
