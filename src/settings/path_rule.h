#pragma once
// Windows path rules for the sound file, as plain string functions (the same in every build).

#include <string>
#include <string_view>

// A path split the way the C library's _splitpath splits it: drive "X:" when the second
// character is a colon; directory up to and including the last slash or backslash; then the
// file name and the extension (from the last dot of the rest, dot included).
struct SplitPathParts {
    std::string drive, directory, name, extension;
};
SplitPathParts SplitPath(std::string_view path);

// Builds a path from parts the way _makepath does: "X:" from the drive's first letter, the
// directory with a backslash added when it ends in no separator, the name, and the extension
// with a dot added when it has none.
std::string MakePath(const SplitPathParts& parts);

// The sound file's path. A name with a drive, or a network name (\\server\share\...), is used
// as it stands; any other name, even one starting with a backslash, is placed under the base
// directory, the name's own directory appended as written (C:\Games\Tool + snd/y.wav gives
// C:\Games\Tool\snd/y.wav). The base has its slashes turned into backslashes, a backslash
// appended and runs of backslashes made single, except the two that start a network path.
std::string ResolvePath(std::string_view baseDirectory, std::string_view fileName);
