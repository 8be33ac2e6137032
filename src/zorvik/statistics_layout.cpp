#include "zorvik/statistics_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "zorvik/statistics_text.h"

namespace statistics_layout {

namespace {

// Lengths at 96 dpi.
constexpr int32_t kMargin = 10;
constexpr int32_t kGap = 10;           // between rows, and between the two charts
constexpr int32_t kButtonPadding = 24;  // beside a button's text (a radio button's circle too)
constexpr int32_t kButtonRise = 10;     // above and below a button's text, together
constexpr int32_t kLabelGap = 6;        // between a value and its chart
constexpr int32_t kMarkHeight = 8;
constexpr int32_t kMarkHalfWidth = 5;
constexpr int32_t kMarkGap = 2;          // between the axis, the marks and the labels
constexpr int32_t kAxisLabelSpace = 8;  // at least between two labels of the time axis
constexpr int32_t kSmallestBinWidth = 4;
constexpr int32_t kDefaultWidth = 640;
constexpr int32_t kDefaultHeight = 520;
// Lines under the charts the default size leaves room for.
constexpr size_t kDefaultLines = 8;

struct Rows {
    int32_t chartsTop, axis, labelTop, linesTop;
};

int32_t TitleHeight(const Metrics& m) { return m.lineHeight + Scaled(4, m.dpi); }
// Room for the top value, the 0 and a line between them.
int32_t SmallestPlotHeight(const Metrics& m) { return 3 * m.lineHeight + Scaled(4, m.dpi); }
int32_t ButtonHeight(const Metrics& m) { return m.lineHeight + Scaled(kButtonRise, m.dpi); }
int32_t ButtonWidth(const Metrics& m, const char* text) { return m.textWidth(text) + Scaled(kButtonPadding, m.dpi); }
int32_t RefreshWidth(const Metrics& m) { return std::max(ButtonWidth(m, kRefreshLabel), Scaled(75, m.dpi)); }
int32_t SwatchSize(const Metrics& m) { return std::max(4, m.lineHeight * 2 / 3); }

int32_t LegendEntryWidth(const Metrics& m, const char* text) {
    return SwatchSize(m) + Scaled(4, m.dpi) + m.textWidth(text);
}
int32_t LegendWidth(const Metrics& m) {
    return LegendEntryWidth(m, kThisRunLabel) + Scaled(12, m.dpi) + LegendEntryWidth(m, kOtherRunsLabel);
}

Rows RowsFor(size_t lineCount, int32_t clientHeight, const Metrics& m) {
    Rows r{};
    r.chartsTop = Scaled(kMargin, m.dpi) + ButtonHeight(m) + Scaled(kGap, m.dpi);
    r.linesTop = clientHeight - Scaled(kMargin, m.dpi) - static_cast<int32_t>(lineCount) * m.lineHeight;
    r.labelTop = r.linesTop - Scaled(kGap, m.dpi) - m.lineHeight;
    r.axis = r.labelTop - Scaled(kMarkGap * 2 + kMarkHeight, m.dpi);
    return r;
}

// The bar of `value` in a plot whose top stands for `top`, over columns [x0, x1).
Rect BarRect(const Rect& plot, int32_t x0, int32_t x1, int64_t value, int64_t top) {
    if (value <= 0) return {x0, plot.bottom, x1, plot.bottom};
    const int64_t height = plot.bottom - plot.top;
    // In floating point: value times height overflows int64 for the largest figures.
    const double share = static_cast<double>(value) / static_cast<double>(std::max<int64_t>(top, 1));
    const int64_t h = std::clamp<int64_t>(std::llround(share * static_cast<double>(height)), 1, std::max<int64_t>(height, 1));
    return {x0, plot.bottom - static_cast<int32_t>(h), x1, plot.bottom};
}

// The columns of bin i of n in the plot, with a gap between neighbours.
void BinColumns(const Rect& plot, size_t i, size_t n, int32_t& x0, int32_t& x1) {
    const int64_t width = plot.right - plot.left;
    const int32_t left = plot.left + static_cast<int32_t>(width * static_cast<int64_t>(i) / static_cast<int64_t>(n));
    const int32_t right = plot.left + static_cast<int32_t>(width * static_cast<int64_t>(i + 1) / static_cast<int64_t>(n));
    const int32_t gap = std::max(1, (right - left) / 5);
    x0 = left + gap / 2;
    x1 = std::max(x0 + 1, right - (gap - gap / 2));
}

Panel MakePanel(const PlayStats& stats, bool tokens, int32_t top, int32_t plotHeight, int32_t plotLeft,
                int32_t right, const Metrics& m) {
    Panel p;
    const int32_t margin = Scaled(kMargin, m.dpi);
    p.title = {margin, top, right, top + TitleHeight(m)};
    p.plot = {plotLeft, p.title.bottom, right, p.title.bottom + plotHeight};
    p.top = AxisTop(tokens ? stats.MostTokens() : stats.MostRounds());
    const int32_t labelRight = plotLeft - Scaled(kLabelGap, m.dpi);
    p.topLabel = {margin, p.plot.top, labelRight, p.plot.top + m.lineHeight};
    p.zeroLabel = {margin, p.plot.bottom - m.lineHeight, labelRight, p.plot.bottom};
    const size_t n = stats.bins.size();
    for (size_t i = 0; i < n; ++i) {
        const StatsBin& bin = stats.bins[i];
        int32_t x0 = 0, x1 = 0;
        BinColumns(p.plot, i, n, x0, x1);
        p.bars.push_back({BarRect(p.plot, x0, x1, tokens ? bin.tokens : bin.rounds, p.top),
                          BarRect(p.plot, x0, x1, tokens ? bin.runTokens : bin.runRounds, p.top)});
    }
    return p;
}

void PlaceLegend(Layout& l, const Metrics& m, int32_t right) {
    const Rect& row = l.rounds.title;
    const int32_t swatch = SwatchSize(m);
    const int32_t swatchTop = row.top + (row.bottom - row.top - swatch) / 2;
    int32_t x = right - LegendWidth(m);
    l.rounds.title.right = x - Scaled(8, m.dpi);
    for (LegendEntry* entry : {&l.thisRun, &l.otherRuns}) {
        const char* text = entry == &l.thisRun ? kThisRunLabel : kOtherRunsLabel;
        entry->swatch = {x, swatchTop, x + swatch, swatchTop + swatch};
        x += swatch + Scaled(4, m.dpi);
        entry->text = {x, row.top, x + m.textWidth(text), row.bottom};
        x = entry->text.right + Scaled(12, m.dpi);
    }
}

// Labels every `step` bins: hours whose clock hour is a multiple of it, days counted back from
// today (so that today always has one).
bool Labelled(const StatsBin& bin, StatsSpan span, size_t i, size_t n, int32_t step) {
    if (span == StatsSpan::Days) return (n - 1 - i) % static_cast<size_t>(step) == 0;
    const CivilTime c = CivilFromLocalSeconds(bin.start.LocalSeconds());
    return c.hour % step == 0;
}

// The smallest step between labelled bins that leaves `room` pixels for each label.
int32_t LabelStep(StatsSpan span, double pitch, int32_t room) {
    // Steps that divide a day into equal parts; for days, about a week and its parts.
    static constexpr int32_t kHourSteps[] = {1, 2, 3, 4, 6, 12};
    static constexpr int32_t kDaySteps[] = {1, 2, 3, 5, 7, 10, 15};
    const std::span<const int32_t> steps =
        span == StatsSpan::Hours ? std::span<const int32_t>(kHourSteps) : std::span<const int32_t>(kDaySteps);
    for (int32_t s : steps) {
        if (pitch * s >= room) return s;
    }
    return steps.back();
}

std::vector<Label> PlaceAxisLabels(const PlayStats& stats, const Rect& plot, int32_t top, int32_t clientWidth,
                                   const Metrics& m) {
    const size_t n = stats.bins.size();
    if (n == 0) return {};
    std::vector<std::string> texts;
    int32_t widest = 0;
    for (const StatsBin& bin : stats.bins) {
        texts.push_back(AxisLabelText(bin, stats.span));
        widest = std::max(widest, m.textWidth(texts.back()));
    }
    const double pitch = static_cast<double>(plot.right - plot.left) / static_cast<double>(n);
    const int32_t space = Scaled(kAxisLabelSpace, m.dpi);
    const int32_t step = LabelStep(stats.span, pitch, widest + space);
    // Centred under their bins (the newest pushed in from the window's edge), from the newest back:
    // a label that would touch the newer one beside it is left out.
    const int32_t margin = Scaled(kMargin, m.dpi);
    const int32_t edge = clientWidth - margin;
    std::vector<Label> labels;
    int32_t limit = edge;
    for (size_t k = n; k-- > 0;) {
        if (!Labelled(stats.bins[k], stats.span, k, n, step)) continue;
        const int32_t width = m.textWidth(texts[k]);
        const int32_t centre = plot.left + static_cast<int32_t>(pitch * (static_cast<double>(k) + 0.5));
        const int32_t right = std::min(centre + width - width / 2, edge);
        const int32_t left = right - width;
        if (right > limit) continue;
        if (left < margin) break;
        labels.push_back({texts[k], {left, top, right, top + m.lineHeight}, k});
        limit = left - space;
    }
    std::reverse(labels.begin(), labels.end());
    return labels;
}

// How far into its bin a moment lies, 0 to 1.
double FractionOfBin(const PlayStats& stats, const StatsStop& stop) {
    const StatsBin& bin = stats.bins[stop.bin];
    const int64_t nominal = stats.span == StatsSpan::Hours ? 3600 : 86400;
    const int64_t end = stop.bin + 1 < stats.bins.size() ? stats.bins[stop.bin + 1].start.utcSeconds
                                                          : bin.start.utcSeconds + nominal;
    const int64_t length = std::max<int64_t>(end - bin.start.utcSeconds, 1);
    return std::clamp(static_cast<double>(stop.time.utcSeconds - bin.start.utcSeconds) / static_cast<double>(length),
                      0.0, 1.0);
}

std::vector<StopMark> PlaceStopMarks(const PlayStats& stats, const Rect& plot, const Metrics& m) {
    std::vector<StopMark> marks;
    const size_t n = stats.bins.size();
    const double pitch = static_cast<double>(plot.right - plot.left) / static_cast<double>(n);
    const int32_t half = Scaled(kMarkHalfWidth, m.dpi);
    const int32_t height = Scaled(kMarkHeight, m.dpi);
    const int32_t top = plot.bottom + Scaled(kMarkGap, m.dpi);
    for (size_t i = 0; i < stats.stops.size(); ++i) {
        const StatsStop& stop = stats.stops[i];
        if (stop.bin >= n) continue;
        const double at = (static_cast<double>(stop.bin) + FractionOfBin(stats, stop)) * pitch;
        const int32_t x = std::min(plot.left + static_cast<int32_t>(at), plot.right - 1);
        // In time order, so stops on one pixel come one after another.
        if (!marks.empty() && marks.back().x == x) {
            ++marks.back().count;
            continue;
        }
        marks.push_back({x, top, half, height, {x - half - 1, top - 1, x + half + 2, top + height + 2}, i, 1});
    }
    return marks;
}

}  // namespace

int32_t Scaled(int32_t pixels, int32_t dpi) {
    return static_cast<int32_t>((int64_t{pixels} * dpi + (pixels >= 0 ? 48 : -48)) / 96);
}

int64_t AxisTop(int64_t most) {
    if (most <= 1) return 1;
    // Candidates up to 5 * 10^18, the last that int64 holds; past it the top is the largest value.
    constexpr int64_t kLargestPower = 1'000'000'000'000'000'000;
    for (int64_t power = 1;; power *= 10) {
        const int64_t candidates[] = {power, 2 * power, power >= 10 ? power / 2 * 5 : 0, 5 * power};
        for (const int64_t top : candidates)
            if (top >= most) return top;
        if (power == kLargestPower) return std::numeric_limits<int64_t>::max();
    }
}

std::string AxisLabelText(const StatsBin& bin, StatsSpan span) {
    if (span == StatsSpan::Days) return statistics_text::DayText(bin.start);
    const CivilTime c = CivilFromLocalSeconds(bin.start.LocalSeconds());
    return c.hour == 0 ? statistics_text::DayText(bin.start) : statistics_text::ClockText(bin.start);
}

Layout LayOut(const PlayStats& stats, size_t lineCount, int32_t clientWidth, int32_t clientHeight,
              const Metrics& m) {
    Layout l;
    const int32_t margin = Scaled(kMargin, m.dpi);
    const int32_t right = clientWidth - margin;
    const int32_t buttonHeight = ButtonHeight(m);
    l.hours = {margin, margin, margin + ButtonWidth(m, kHoursLabel), margin + buttonHeight};
    l.days = {l.hours.right + Scaled(12, m.dpi), margin, l.hours.right + Scaled(12, m.dpi) + ButtonWidth(m, kDaysLabel),
              margin + buttonHeight};
    l.refresh = {right - RefreshWidth(m), margin, right, margin + buttonHeight};

    const Rows rows = RowsFor(lineCount, clientHeight, m);
    const int32_t gap = Scaled(kGap, m.dpi);
    const int32_t plotHeight =
        std::max(SmallestPlotHeight(m), (rows.axis - rows.chartsTop - 2 * TitleHeight(m) - gap) / 2);
    const int64_t roundsTop = AxisTop(stats.MostRounds());
    const int64_t tokensTop = AxisTop(stats.MostTokens());
    const int32_t valueWidth = std::max({m.textWidth(statistics_text::Grouped(roundsTop)),
                                         m.textWidth(statistics_text::Grouped(tokensTop)), m.textWidth("0")});
    const int32_t plotLeft = margin + valueWidth + Scaled(kLabelGap, m.dpi);
    l.rounds = MakePanel(stats, false, rows.chartsTop, plotHeight, plotLeft, right, m);
    l.tokens = MakePanel(stats, true, l.rounds.plot.bottom + gap, plotHeight, plotLeft, right, m);
    PlaceLegend(l, m, right);

    const int32_t labelTop = l.tokens.plot.bottom + Scaled(kMarkGap * 2 + kMarkHeight, m.dpi);
    l.axisLabels = PlaceAxisLabels(stats, l.tokens.plot, labelTop, clientWidth, m);
    l.marks = PlaceStopMarks(stats, l.tokens.plot, m);
    l.message = {margin, rows.chartsTop, right, rows.linesTop - gap};
    l.lines = {margin, rows.linesTop, right, rows.linesTop + static_cast<int32_t>(lineCount) * m.lineHeight};
    return l;
}

ClientSize MinimumClient(size_t lineCount, const Metrics& m) {
    const int32_t margin = Scaled(kMargin, m.dpi);
    const int32_t buttons = ButtonWidth(m, kHoursLabel) + ButtonWidth(m, kDaysLabel) + RefreshWidth(m) +
                            2 * Scaled(12, m.dpi);
    const int32_t titles = std::max(m.textWidth(statistics_text::TokensTitle(StatsSpan::Hours)),
                                    m.textWidth(statistics_text::RoundsTitle(StatsSpan::Hours))) +
                           Scaled(8, m.dpi) + LegendWidth(m);
    // A plot as wide as 30 of the thinnest bars beside values of seven digits.
    const int32_t plot = m.textWidth("0,000,000") + Scaled(kLabelGap, m.dpi) + 30 * Scaled(kSmallestBinWidth, m.dpi);
    const int32_t width = 2 * margin + std::max({buttons, titles, plot});
    const Rows rows = RowsFor(lineCount, 0, m);  // measured from a client bottom at 0
    const int32_t charts = 2 * (TitleHeight(m) + SmallestPlotHeight(m)) + Scaled(kGap, m.dpi);
    return {width, rows.chartsTop + charts - rows.axis};
}

ClientSize DefaultClient(const Metrics& m) {
    const ClientSize least = MinimumClient(kDefaultLines, m);
    return {std::max(Scaled(kDefaultWidth, m.dpi), least.width), std::max(Scaled(kDefaultHeight, m.dpi), least.height)};
}

}  // namespace statistics_layout
