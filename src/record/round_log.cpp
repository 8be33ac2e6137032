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

std::optional<RoundLog::LeadIn> RoundLog::Lead(FileWriteResult& failure) {
    const std::optional<std::uintmax_t> size = FileSize(path_);
    // Known and unchanged since our last record: it ends with our line.
    if (checkedUpTo_ && size && *size == *checkedUpTo_) return LeadIn{"", *size};
    // At first, or the file was removed or replaced since: all of it; else what others added.
    const bool whole = !checkedUpTo_ || !size || *size < *checkedUpTo_;
    const std::uintmax_t from = whole ? 0 : *checkedUpTo_;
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
    LeadIn lead{"", from + added->size()};
    if (!added->empty() && added->back() != '\n') lead.text += '\n';
    const auto header = LastHeaderColumns(*added);
    // In what others added, no header at all leaves ours in force.
    if (whole ? header != RecordColumns() : header && *header != RecordColumns()) lead.text += RecordHeaderLine();
    return lead;
}

FileWriteResult RoundLog::Append(const PlayRecord& record) {
    FileWriteResult failure;
    const std::optional<LeadIn> lead = Lead(failure);
    if (!lead) return failure;
    const std::string text = lead->text + FormatRecordLine(record);
    FileWriteResult result = AppendToFile(path_, text);
    const std::optional<std::uintmax_t> after = FileSize(path_);
    if (!result) {
        // Whatever part of it was written, the next record looks at the whole file again.
        checkedUpTo_.reset();
        return result;
    }
    // Only when the file grew by exactly our bytes is all of it known; else another copy added
    // lines around ours, and the next record looks at them from where ours was to begin.
    checkedUpTo_ = after && *after == lead->checkedEnd + text.size() ? *after : lead->checkedEnd;
    return result;
}

std::string RoundLogPathFrom(const char* xdgDataHome, const char* home) {
    // The base directory specification wants absolute paths; a relative one is ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/flerin-tavro/rounds.csv";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/flerin-tavro/rounds.csv";
    return {};
}
