#include "record/round_log.h"

#include <filesystem>

#include "record/round_log_reader.h"

namespace {

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

}  // namespace

std::optional<std::string> RoundLog::Lead(FileWriteResult& failure) {
    const std::optional<std::uintmax_t> size = FileSize(path_);
    // At first, or the file was removed or replaced since: all of it; else what others added.
    const bool whole = !checkedUpTo_ || !size || *size < *checkedUpTo_;
    const std::uintmax_t from = whole ? 0 : *checkedUpTo_;
    if (!whole && *size == from) return Owed();  // nobody else wrote since
    if (whole) {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    }
    std::string error;
    const auto added = ReadRoundLogFile(path_, error, from);
    if (!added) {
        failure = {false, error};
        return std::nullopt;
    }
    checkedUpTo_ = from + added->size();
    if (whole || !added->empty()) endsMidLine_ = !added->empty() && added->back() != '\n';
    const auto header = LastHeaderColumns(*added);
    // In what others added, no header at all leaves the one in force as it was.
    if (whole || header) ourHeaderLast_ = header == RecordColumns();
    return Owed();
}

std::string RoundLog::Owed() const {
    return std::string(endsMidLine_ ? "\n" : "") + (ourHeaderLast_ ? "" : RecordHeaderLine());
}

FileWriteResult RoundLog::Append(const PlayRecord& record) {
    FileWriteResult failure;
    const std::optional<std::string> lead = Lead(failure);
    if (!lead) return failure;
    const std::string text = *lead + FormatRecordLine(record);
    const std::uintmax_t checkedEnd = *checkedUpTo_;
    FileWriteResult result = AppendToFile(path_, text);
    // Failed, it stays as it was up to checkedEnd, and what part of ours got written is looked at
    // with the next record.
    if (!result) return result;
    ourHeaderLast_ = true;
    endsMidLine_ = false;
    // Only when the file grew by exactly our bytes is all of it known; else another copy added
    // lines around ours, and the next record looks at them from where ours was to begin.
    const std::optional<std::uintmax_t> after = FileSize(path_);
    if (after && *after == checkedEnd + text.size()) checkedUpTo_ = *after;
    return result;
}

std::string RoundLogPathFrom(const char* xdgDataHome, const char* home) {
    // XDG_DATA_HOME and HOME count only as absolute paths; a relative one is ignored, as the
    // freedesktop.org rules for data folders say.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/flerin-tavro/rounds.csv";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/flerin-tavro/rounds.csv";
    return {};
}
