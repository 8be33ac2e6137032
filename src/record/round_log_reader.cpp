#include "record/round_log_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "record/record_csv.h"

namespace {

// The columns this version reads, and where each is in the lines under one header (found once
// per header, not per line).
enum Column { kTime, kEvent, kPlayedBy, kSeconds, kTokens, kScore, kClicks, kEnded, kReason, kVersion, kRun, kColumns };
constexpr const char* kColumnNames[kColumns] = {"time",  "event", "played_by", "seconds", "tokens", "score",
                                                "clicks", "ended", "reason",    "version", "run"};

struct ColumnMap {
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    size_t at[kColumns];
    size_t count = 0;

    explicit ColumnMap(const std::vector<std::string>& names) : count(names.size()) {
        std::fill(std::begin(at), std::end(at), kMissing);
        for (size_t i = 0; i < names.size(); ++i)
            for (int c = 0; c < kColumns; ++c)
                if (names[i] == kColumnNames[c] && at[c] == kMissing) at[c] = i;
    }
    const std::string* Field(const std::vector<std::string>& fields, Column column) const {
        return at[column] < fields.size() ? &fields[at[column]] : nullptr;
    }
};

bool IsHeader(const std::vector<std::string>& fields) { return !fields.empty() && fields[0] == "time"; }

// An empty or missing number reads as 0; anything else that is not a whole number spoils the line.
bool ReadNumber(const std::string* field, int64_t& value) {
    value = 0;
    if (!field || field->empty()) return true;
    const auto [end, error] = std::from_chars(field->data(), field->data() + field->size(), value);
    return error == std::errc() && end == field->data() + field->size();
}

template <class Enum, size_t N>
bool ReadWord(const std::string* field, const Enum (&values)[N], std::string_view (*name)(Enum), Enum& out) {
    if (!field || field->empty()) return true;  // a column the file lacks: the default stands
    for (const Enum v : values) {
        if (name(v) == *field) {
            out = v;
            return true;
        }
    }
    return false;
}

std::optional<PlayRecord> ReadRecord(const std::vector<std::string>& fields, const ColumnMap& columns) {
    // Every writer puts its header above its lines: a line with another number of fields was cut
    // short (and had the next line added after it) or damaged.
    if (fields.size() != columns.count) return std::nullopt;
    PlayRecord r;
    const std::string* time = columns.Field(fields, kTime);
    const auto when = time ? ParseWallTime(*time) : std::nullopt;
    if (!when) return std::nullopt;
    r.time = *when;
    static constexpr RecordEvent kEvents[] = {RecordEvent::Round, RecordEvent::AutoPlayOn, RecordEvent::AutoPlayOff};
    const std::string* event = columns.Field(fields, kEvent);
    if (!event || event->empty() || !ReadWord(event, kEvents, EventName, r.event)) return std::nullopt;
    static constexpr RoundPlayer kPlayers[] = {RoundPlayer::AutoPlay, RoundPlayer::PlayHint, RoundPlayer::Player};
    static constexpr RoundEnding kEndings[] = {RoundEnding::Table, RoundEnding::Screen, RoundEnding::Bonus};
    static constexpr AutoPlayReason kReasons[] = {AutoPlayReason::Player,     AutoPlayReason::PlayTimeOver,
                                                  AutoPlayReason::IdleClick,  AutoPlayReason::GameGone,
                                                  AutoPlayReason::RoundsDone, AutoPlayReason::RoundEnd,
                                                  AutoPlayReason::ProgramClosed};
    if (!ReadWord(columns.Field(fields, kPlayedBy), kPlayers, PlayerName, r.playedBy)) r.playedBy = RoundPlayer::Player;
    if (!ReadWord(columns.Field(fields, kEnded), kEndings, EndingName, r.ended)) return std::nullopt;
    // A stop for a reason only a newer version knows is still a stop.
    if (!ReadWord(columns.Field(fields, kReason), kReasons, ReasonName, r.reason)) r.reason = AutoPlayReason::Other;
    if (!ReadNumber(columns.Field(fields, kSeconds), r.seconds) || !ReadNumber(columns.Field(fields, kTokens), r.tokens) ||
        !ReadNumber(columns.Field(fields, kScore), r.score) || !ReadNumber(columns.Field(fields, kClicks), r.clicks))
        return std::nullopt;
    if (const std::string* v = columns.Field(fields, kVersion)) r.version = *v;
    if (const std::string* run = columns.Field(fields, kRun)) r.run = *run;
    return r;
}

// Calls take(line) for each line that has its line end; returns whether a torn last line was left.
template <class Take>
bool ForEachWholeLine(std::string_view text, Take take) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return true;
        take(text.substr(start, end - start));
        start = end + 1;
    }
    return false;
}

}  // namespace

RoundLogContents ReadRoundLog(std::string_view text) {
    RoundLogContents contents;
    // Lines above any header are read as this version writes them.
    ColumnMap columns(RecordColumns());
    const bool torn = ForEachWholeLine(text, [&](std::string_view line) {
        if (line.empty() || line == "\r") return;
        const auto fields = SplitCsvLine(line);
        if (fields && IsHeader(*fields)) {
            columns = ColumnMap(*fields);
            return;
        }
        const auto record = fields ? ReadRecord(*fields, columns) : std::nullopt;
        if (record)
            contents.records.push_back(*record);
        else
            ++contents.skippedLines;
    });
    if (torn) ++contents.skippedLines;
    return contents;
}

std::optional<std::vector<std::string>> LastHeaderColumns(std::string_view text) {
    std::optional<std::vector<std::string>> last;
    ForEachWholeLine(text, [&](std::string_view line) {
        if (line.substr(0, 5) != "time,") return;
        if (auto fields = SplitCsvLine(line); fields && IsHeader(*fields)) last = std::move(fields);
    });
    return last;
}

std::optional<std::string> ReadRoundLogFile(const std::string& path, std::string& error, std::uintmax_t from) {
    std::error_code missing;
    const auto status = std::filesystem::status(path, missing);
    if (status.type() == std::filesystem::file_type::not_found) return std::string();
    if (status.type() != std::filesystem::file_type::regular) {
        error = "cannot read " + path + ": not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Read in one piece into a string of the file's size: the file may hold years of rounds.
    // Lines another program adds meanwhile are left for the next read.
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    const std::streamoff start = std::min<std::streamoff>(static_cast<std::streamoff>(from), std::max<std::streamoff>(end, 0));
    const std::streamoff size = end - start;
    in.seekg(start, std::ios::beg);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || size < 0) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}
