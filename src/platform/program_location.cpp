#include "platform/program_location.h"

std::string DirectoryOfPath(std::string_view path, char separator) {
    const size_t last = path.rfind(separator);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last));
}

std::string ProgramFolder() { return DirectoryOfPath(ExecutablePath(), ProgramPathSeparator()); }

std::string JoinProgramPath(std::string_view directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    std::string path(directory);
    path += ProgramPathSeparator();
    path += name;
    return path;
}

std::string BesideProgram(std::string_view name) {
    const std::string folder = ProgramFolder();
    return folder.empty() ? std::string() : JoinProgramPath(folder, name);
}

std::string SettingsFilePath() { return JoinProgramPath(ProgramFolder(), program_files::kSettingsFile); }
