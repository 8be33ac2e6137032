#include "record/round_log.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "record/record_csv.h"
#include "record/round_log_text.h"

void RoundLog::Look(RoundLogText& text) {
    const std::uintmax_t size = text.Size();
    // At first, or the file was removed or replaced since: its end; else what others added.
    const bool whole = !checkedUpTo_ || size < *checkedUpTo_;
    const std::uintmax_t from = whole ? 0 : *checkedUpTo_;
    checkedUpTo_ = size;
    if (size == from) {
        if (whole) {
            ourHeaderLast_ = false;
            endsMidLine_ = text.EndsInHalfUnit();
        }
        return;  // nobody else wrote since
    }
    char last = '\n';
    if (text.ReadAt(size - 1, std::span<char>(&last, 1)).value_or(0) != 1) last = 0;
    endsMidLine_ = !IsLineEnd(last) || text.EndsInHalfUnit();
    const std::uintmax_t lowest = size > kLookBack ? size - kLookBack : 0;
    std::uintmax_t floor = std::max(from, lowest);
    std::optional<bool> ours;
    bool failed = false;
    ForEachLineBackward(text, size, floor, [&](const LineHead& line) {
        // The last piece without its line end is never a header, however it begins.
        if (!line.whole || !line.head.starts_with("time")) return true;
        const auto bytes = ReadLine(text, line);
        const auto fields = bytes ? SplitCsvLine(*bytes) : std::nullopt;
        if (!fields || fields->empty() || (*fields)[0] != "time") return true;
        ours = *fields == RecordColumns();
        return false;
    }, failed);
    if (ours)
        ourHeaderLast_ = *ours;
    else if (whole || from < lowest)
        ourHeaderLast_ = false;  // none where it looked: ours goes in to be sure
    // else no header in what others added: the one in force is as it was
}

std::string RoundLog::Owed() const {
    if (endsMidLine_) return "\n" + RecordHeaderLine();
    return ourHeaderLast_ ? std::string() : RecordHeaderLine();
}

FileWriteResult RoundLog::Append(const PlayRecord& record) {
    std::error_code ignored;
    if (!checkedUpTo_ || !std::filesystem::exists(path_, ignored)) {
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    }
    std::uintmax_t end = 0;
    std::size_t added = 0;
    const FileWriteResult result =
        AppendUnderLock(path_, [&](FileBytes& file, FileWriteResult& failure) -> std::optional<std::string> {
            try {
                RoundLogText text(file);
                Look(text);
                end = *checkedUpTo_;
                const std::string lines = Owed() + FormatRecordLine(record);
                added = lines.size();
                return text.Encoded(lines);
            } catch (const std::bad_alloc&) {
                failure = {false, "not enough memory to add to " + path_};
                return std::nullopt;
            }
        });
    // Failed, what was seen stays as it was, and what part of ours got written is looked at with
    // the next record.
    if (!result) return result;
    ourHeaderLast_ = true;
    endsMidLine_ = false;
    checkedUpTo_ = end + added;
    return result;
}

std::string RoundLogPathFrom(const char* xdgDataHome, const char* home) {
    // XDG_DATA_HOME and HOME count only as absolute paths; a relative one is ignored, as the
    // freedesktop.org rules for data folders say.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/flerin-tavro/rounds.csv";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/flerin-tavro/rounds.csv";
    return {};
}
