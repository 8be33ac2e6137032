#include "record/play_stats.h"

#include <algorithm>

#include "record/saturating.h"

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The bin a moment falls in, counted back from the last (count - 1); below 0 when it lies before
// the span. Moments after now are the caller's to sort out.
int64_t BinOf(const WallTime& t, const WallTime& now, StatsSpan span, int32_t count) {
    int64_t back;
    if (span == StatsSpan::Hours) {
        const int64_t nowHourStart = FloorDiv(now.LocalSeconds(), 3600) * 3600 - int64_t{now.offsetMinutes} * 60;
        back = FloorDiv(nowHourStart - t.utcSeconds + 3599, 3600);  // whole hours before the current one
    } else {
        back = FloorDiv(now.LocalSeconds(), 86400) - FloorDiv(t.LocalSeconds(), 86400);
    }
    return count - 1 - std::max<int64_t>(back, 0);
}

// The bins' first moments. The local hour or midnight a bin starts at depends on the offset in
// force then, which only the lines tell: a bin takes the offset of its earliest line, and a bin
// without lines that of the next later bin (now's for the newest ones).
void PlaceBins(PlayStats& stats, const std::vector<std::optional<int32_t>>& offsets, const WallTime& now) {
    int32_t offset = now.offsetMinutes;
    const int64_t nowHourStart = FloorDiv(now.LocalSeconds(), 3600) * 3600 - int64_t{now.offsetMinutes} * 60;
    const int64_t today = FloorDiv(now.LocalSeconds(), 86400);
    const int64_t n = static_cast<int64_t>(stats.bins.size());
    for (int64_t k = n - 1; k >= 0; --k) {
        if (offsets[static_cast<size_t>(k)]) offset = *offsets[static_cast<size_t>(k)];
        const int64_t back = n - 1 - k;
        const int64_t utc = stats.span == StatsSpan::Hours ? nowHourStart - back * 3600
                                                           : (today - back) * 86400 - int64_t{offset} * 60;
        stats.bins[static_cast<size_t>(k)].start = {utc, offset};
    }
}

}  // namespace

int32_t PlayStats::MostRounds() const {
    int32_t most = 1;
    for (const StatsBin& b : bins) most = std::max(most, b.rounds);
    return most;
}

int64_t PlayStats::MostTokens() const {
    int64_t most = 1;
    for (const StatsBin& b : bins) most = std::max(most, b.tokens);
    return most;
}

PlayStatsBinner::PlayStatsBinner(WallTime now, StatsSpan span, int32_t count, std::string highlightRun)
    : now_(now), count_(std::max(count, 0)), highlightRun_(std::move(highlightRun)) {
    stats_.span = span;
    stats_.bins.resize(static_cast<size_t>(count_));
    offsets_.resize(stats_.bins.size());
    earliest_.resize(stats_.bins.size());
}

void PlayStatsBinner::Add(const PlayRecord& r) {
    if (count_ == 0) return;
    if (r.time.utcSeconds > now_.utcSeconds) {
        stats_.futureLines = SaturatingAdd(stats_.futureLines, int32_t{1});
        return;
    }
    const int64_t k = BinOf(r.time, now_, stats_.span, count_);
    if (k < 0) return;
    const size_t bin = static_cast<size_t>(k);
    if (!offsets_[bin] || r.time.utcSeconds < earliest_[bin]) {
        offsets_[bin] = r.time.offsetMinutes;
        earliest_[bin] = r.time.utcSeconds;
    }
    if (r.event == RecordEvent::AutoPlayOff) {
        stats_.stops.push_back({r.time, r.reason, bin});
        return;
    }
    if (r.event != RecordEvent::Round) return;
    StatsBin& b = stats_.bins[bin];
    const int32_t counted = r.IsCountedRound() ? 1 : 0;
    const bool believable = r.tokens >= 0 && r.tokens <= kMostBelievableFigure;
    const int64_t barTokens = believable ? r.tokens : 0;
    if (!believable) stats_.unbelievableRounds = SaturatingAdd(stats_.unbelievableRounds, int32_t{1});
    b.rounds = SaturatingAdd(b.rounds, counted);
    b.tokens = SaturatingAdd(b.tokens, barTokens);
    stats_.rounds = SaturatingAdd(stats_.rounds, counted);
    stats_.tokens = SaturatingAdd(stats_.tokens, r.tokens);
    if (!highlightRun_.empty() && r.run == highlightRun_) {
        b.runRounds = SaturatingAdd(b.runRounds, counted);
        b.runTokens = SaturatingAdd(b.runTokens, barTokens);
    }
    const std::optional<PlayRecord>& best = stats_.bestRound;
    if (r.IsCountedRound() &&
        (!best || r.score > best->score || (r.score == best->score && r.time.utcSeconds < best->time.utcSeconds)))
        stats_.bestRound = r;
}

PlayStats PlayStatsBinner::Finish() && {
    PlaceBins(stats_, offsets_, now_);
    std::stable_sort(stats_.stops.begin(), stats_.stops.end(),
                     [](const StatsStop& a, const StatsStop& b) { return a.time.utcSeconds < b.time.utcSeconds; });
    return std::move(stats_);
}

PlayStats BinPlayRecords(const std::vector<PlayRecord>& records, WallTime now, StatsSpan span, int32_t count,
                         const std::string& highlightRun) {
    PlayStatsBinner binner(now, span, count, highlightRun);
    for (const PlayRecord& r : records) binner.Add(r);
    return std::move(binner).Finish();
}
