#include "record/round_log_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <new>

#include "files/file_bytes.h"
#include "record/record_csv.h"
#include "record/round_log_text.h"

namespace {

// The columns this version reads, and where each is in the lines under one header (found once
// per header, not per line).
enum Column { kTime, kEvent, kPlayedBy, kSeconds, kTokens, kScore, kClicks, kEnded, kReason, kVersion, kRun, kColumns };
constexpr std::string_view kColumnNames[kColumns] = {"time",  "event", "played_by", "seconds", "tokens", "score",
                                                     "clicks", "ended", "reason",    "version", "run"};
constexpr size_t kMissing = static_cast<size_t>(-1);

struct ColumnMap {
    std::array<size_t, kColumns> at{};
    size_t count = 0;

    ColumnMap() {
        for (size_t c = 0; c < kColumns; ++c) at[c] = c;
        count = kColumns;
    }
    // From a header line; nothing when it is no header (its first field is not "time").
    static std::optional<ColumnMap> FromHeader(std::string_view line) {
        ColumnMap map;
        map.at.fill(kMissing);
        bool header = true;
        std::string name;
        const bool closed = ForEachCsvField(line, [&](size_t i, std::string_view raw) {
            if (!header) return;
            CsvFieldValue(raw, name);
            if (i == 0 && name != "time") header = false;
            for (size_t c = 0; c < kColumns; ++c)
                if (name == kColumnNames[c] && map.at[c] == kMissing) map.at[c] = i;
            map.count = i + 1;
        });
        if (!closed || !header) return std::nullopt;
        return map;
    }
};

bool LooksLikeHeader(std::string_view line) { return line == "time" || line.starts_with("time,") || line.starts_with("\"time\""); }

// An empty or missing number reads as 0; anything else that is not a whole number spoils the line.
bool ReadNumber(const std::string& field, int64_t& value) {
    value = 0;
    if (field.empty()) return true;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

template <class Enum, size_t N>
bool ReadWord(const std::string& field, const Enum (&values)[N], std::string_view (*name)(Enum), Enum& out) {
    if (field.empty()) return true;  // a column the file lacks: the default stands
    for (const Enum v : values) {
        if (name(v) == field) {
            out = v;
            return true;
        }
    }
    return false;
}

// Reads lines one after another, with the header in force; the fields it needs are copied into
// buffers that live as long as it does, so a line costs no allocation once they have grown.
class LineParser {
public:
    explicit LineParser(std::optional<std::string_view> header) {
        if (header)
            if (auto map = ColumnMap::FromHeader(*header)) columns_ = *map;
    }

    // A record, or nothing for a header (now in force) or a damaged line (counted).
    std::optional<PlayRecord> Parse(std::string_view line) {
        if (LooksLikeHeader(line)) {
            if (auto map = ColumnMap::FromHeader(line)) {
                columns_ = *map;
                return std::nullopt;
            }
        }
        auto record = Record(line);
        if (!record) ++skipped_;
        return record;
    }
    int32_t Skipped() const { return skipped_; }
    void CountSkipped(int32_t n) { skipped_ += n; }

private:
    std::optional<PlayRecord> Record(std::string_view line) {
        for (std::string& f : fields_) f.clear();
        size_t count = 0;
        const bool closed = ForEachCsvField(line, [&](size_t i, std::string_view raw) {
            count = i + 1;
            for (size_t c = 0; c < kColumns; ++c)
                if (columns_.at[c] == i) CsvFieldValue(raw, fields_[c]);
        });
        // Every writer puts its header above its lines: a line with another number of fields was
        // cut short (and had the next line added after it) or damaged.
        if (!closed || count != columns_.count) return std::nullopt;
        PlayRecord r;
        const auto when = ParseWallTime(fields_[kTime]);
        if (!when) return std::nullopt;
        r.time = *when;
        static constexpr RecordEvent kEvents[] = {RecordEvent::Round, RecordEvent::AutoPlayOn, RecordEvent::AutoPlayOff};
        if (fields_[kEvent].empty() || !ReadWord(fields_[kEvent], kEvents, EventName, r.event)) return std::nullopt;
        static constexpr RoundPlayer kPlayers[] = {RoundPlayer::AutoPlay, RoundPlayer::PlayHint, RoundPlayer::Player};
        static constexpr RoundEnding kEndings[] = {RoundEnding::Table, RoundEnding::Screen, RoundEnding::Bonus};
        static constexpr AutoPlayReason kReasons[] = {AutoPlayReason::Player,     AutoPlayReason::PlayTimeOver,
                                                      AutoPlayReason::IdleClick,  AutoPlayReason::GameGone,
                                                      AutoPlayReason::RoundsDone, AutoPlayReason::RoundEnd,
                                                      AutoPlayReason::ProgramClosed};
        if (!ReadWord(fields_[kPlayedBy], kPlayers, PlayerName, r.playedBy)) r.playedBy = RoundPlayer::Player;
        if (!ReadWord(fields_[kEnded], kEndings, EndingName, r.ended)) return std::nullopt;
        // A stop for a reason only a newer version knows is still a stop.
        if (!ReadWord(fields_[kReason], kReasons, ReasonName, r.reason)) r.reason = AutoPlayReason::Other;
        if (!ReadNumber(fields_[kSeconds], r.seconds) || !ReadNumber(fields_[kTokens], r.tokens) ||
            !ReadNumber(fields_[kScore], r.score) || !ReadNumber(fields_[kClicks], r.clicks))
            return std::nullopt;
        r.version = fields_[kVersion];
        r.run = fields_[kRun];
        return r;
    }

    ColumnMap columns_;  // lines above any header are read as this version writes them
    std::array<std::string, kColumns> fields_;
    int32_t skipped_ = 0;
};

// Reads [from, to) of the text with `header` in force at `from`.
int32_t ReadLines(RoundLogText& text, std::uintmax_t from, std::uintmax_t to, std::optional<std::string_view> header,
                  const std::function<void(const PlayRecord&)>& take, bool& failed) {
    LineParser parser(header);
    const LineWalk walk = ForEachLine(text, from, to, [&](std::string_view line) {
        if (auto record = parser.Parse(line)) take(*record);
    });
    failed = walk.failed;
    parser.CountSkipped(walk.longLines + (walk.torn ? 1 : 0));
    return parser.Skipped();
}

// The time a line's first bytes begin with.
std::optional<WallTime> TimeOfHead(std::string_view head) {
    const size_t comma = head.find(',');
    return ParseWallTime(head.substr(0, comma));
}

}  // namespace

RoundLogContents ReadRoundLog(std::string_view text) {
    RoundLogContents contents;
    MemoryBytes bytes(text);
    RoundLogText log(bytes);
    bool failed = false;
    contents.skippedLines = ReadLines(log, 0, log.Size(), std::nullopt,
                                      [&](const PlayRecord& r) { contents.records.push_back(r); }, failed);
    return contents;
}

std::optional<std::vector<std::string>> LastHeaderColumns(std::string_view text) {
    MemoryBytes bytes(text);
    RoundLogText log(bytes);
    std::optional<std::vector<std::string>> last;
    std::uintmax_t floor = 0;
    bool failed = false;
    ForEachLineBackward(log, log.Size(), floor, [&](const LineHead& line) {
        if (!line.whole || !LooksLikeHeader(line.head)) return true;
        const auto whole = ReadLine(log, line);
        if (!whole) return true;
        auto fields = SplitCsvLine(*whole);
        if (!fields || fields->empty() || (*fields)[0] != "time") return true;
        last = std::move(fields);
        return false;
    }, failed);
    return last;
}

RoundLogSpanRead ReadRoundLogSpan(const std::string& path, int64_t sinceUtc, const SpanBounds& bounds,
                                  const std::function<void(const PlayRecord&)>& take) {
    RoundLogSpanRead result;
    try {
        bool missing = false;
        const std::unique_ptr<ReadFile> file = ReadFile::Open(path, result.error, missing);
        if (!file) return result;
        RoundLogText text(*file);
        const std::uintmax_t end = text.Size();
        // Back from the end to the first line a day older than the span (the clock may have been
        // set back), then on to the header in force there.
        constexpr int64_t kSlack = 24 * 60 * 60;
        std::uintmax_t from = end;
        std::uintmax_t floor = end > bounds.bytes ? end - bounds.bytes : 0;
        bool inSpan = true;
        int32_t lines = 0;
        std::optional<std::string> header;
        bool failed = false;
        const bool reachedFloor = ForEachLineBackward(text, end, floor, [&](const LineHead& line) {
            if (inSpan) {
                const auto time = line.whole ? TimeOfHead(line.head) : std::nullopt;
                const bool before = time && time->utcSeconds < sinceUtc - kSlack;
                if (!before && lines < bounds.lines) {
                    from = line.start;
                    if (time) ++lines;
                    if (!LooksLikeHeader(line.head)) return true;
                } else {
                    result.bounded = !before;
                    inSpan = false;
                    floor = from > bounds.headerBytes ? from - bounds.headerBytes : 0;
                }
            }
            // A header within the span is read where it stands; the first above it is the one in
            // force where the reading starts.
            if (!line.whole || line.start >= from || !LooksLikeHeader(line.head)) return true;
            header = ReadLine(text, line);
            return !header;
        }, failed);
        if (failed) {
            result.error = "cannot read " + path;
            return result;
        }
        if (inSpan && reachedFloor && floor > 0) result.bounded = true;
        result.skippedLines = ReadLines(text, from, end, header, take, failed);
        if (failed) result.error = "cannot read " + path;
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to read " + path;
    }
    return result;
}
