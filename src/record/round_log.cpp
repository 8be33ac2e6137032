#include "record/round_log.h"

#include <filesystem>

#include "record/round_log_reader.h"

FileWriteResult RoundLog::Append(const PlayRecord& record) {
    std::string text;
    if (!headerChecked_) {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        std::string error;
        const auto old = ReadRoundLogFile(path_, error);
        if (!old) return {false, error};
        if (!old->empty() && old->back() != '\n') text += '\n';
        if (LastHeaderColumns(*old) != RecordColumns()) text += RecordHeaderLine();
    } else if (const std::string last = LastByteOfFile(path_); !last.empty() && last != "\n") {
        text += '\n';
    }
    text += FormatRecordLine(record);
    FileWriteResult result = AppendToFile(path_, text);
    if (result) headerChecked_ = true;
    return result;
}

std::string RoundLogPathFrom(const char* xdgDataHome, const char* home) {
    // The base directory specification wants absolute paths; a relative one is ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/flerin-tavro/rounds.csv";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/flerin-tavro/rounds.csv";
    return {};
}
