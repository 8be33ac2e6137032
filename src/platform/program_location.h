#pragma once
// Where the program lives: the folder of its executable and the files kept beside it (the
// settings file, the user's templates folder, the support library, the instructions page).
// Every part of the program asks here, and the folder is found one way: the system's answer for
// the running executable, read in full however long it is (program_location_win32.cpp, and
// program_location_posix.cpp for the native build).

#include <string>
#include <string_view>

// The names of what ships or is kept in the program's folder.
namespace program_files {
inline constexpr char kSettingsFile[] = "Zorvik.ini";
// The user's own template pictures, <id>.bmp, preferred to the built-in ones.
inline constexpr char kTemplatesFolder[] = "templates";
// The support library; the program loads it from its own folder only.
inline constexpr char kSupportLibrary[] = "TavroSupport.dll";
inline constexpr char kInstructions[] = "Zorvik.html";
}  // namespace program_files

// The executable's full path as the system reports it; empty when it cannot be told.
std::string ExecutablePath();

// The platform's path separator.
char ProgramPathSeparator();

// The program's folder: the executable's path cut before its last path separator (a backslash
// on Windows, a slash elsewhere), without a trailing separator; empty when the path holds no
// separator or cannot be told.
std::string ProgramFolder();

// The directory part of a path: everything before the last `separator`; empty without one.
std::string DirectoryOfPath(std::string_view path, char separator);

// A file name in a directory, joined with the platform's separator; the name alone when the
// directory is empty.
std::string JoinProgramPath(std::string_view directory, std::string_view name);

// The full path of a file or folder in the program's folder; empty when the folder is unknown
// (a bare name would make the system look in the current directory instead).
std::string BesideProgram(std::string_view name);

// The settings file beside the executable. When the folder is unknown, the bare file name, which
// the profile functions take from the system's folder: settings still load and save.
std::string SettingsFilePath();
