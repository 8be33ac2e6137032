#pragma once
// Where the Statistics window puts things for a given client size and DPI: the span buttons and
// Refresh at the top, two bar charts (rounds, then tokens) over one time axis with its labels and
// the marks of AutoPlay's stops, and the lines of text under it. Every length is chosen at 96 dpi
// and scaled, text lengths are measured in the window's font, so the window reads the same at
// 100 % and at 200 %. Rectangles are client pixels with right and bottom exclusive.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/geometry.h"
#include "record/play_stats.h"

namespace statistics_layout {

inline constexpr const char* kHoursLabel = "Last 24 hours";
inline constexpr const char* kDaysLabel = "Last 30 days";
inline constexpr const char* kRefreshLabel = "Refresh";
inline constexpr const char* kThisRunLabel = "This run";
inline constexpr const char* kOtherRunsLabel = "Other runs";

// How the window's font draws: its line height and the width of a text, in pixels at the dpi.
struct Metrics {
    int32_t dpi = 96;
    int32_t lineHeight = 16;
    std::function<int32_t(std::string_view)> textWidth;
};

// A length chosen at 96 dpi, at this dpi.
int32_t Scaled(int32_t pixels, int32_t dpi);

// The value at the top of a chart showing at most `most`: 1, 2 or 5 times a power of ten, or
// 2.5 times one from 25 on, never below `most` (at least 1); the largest int64 above 5 * 10^18.
int64_t AxisTop(int64_t most);

// The time axis' label of a bin: "14:00" for an hour ("Dec 14" for the one starting the day),
// "Dec 14" for a day.
std::string AxisLabelText(const StatsBin& bin, StatsSpan span);

struct Bar {
    Rect whole;  // all rounds (or tokens) of the bin; empty when none
    Rect run;    // the highlighted run's share, the bottom of the bar; empty when none
};

struct Panel {
    Rect title;  // the chart's name, above it on the left
    Rect plot;   // the bars stand on its bottom edge; its top is `top`
    int64_t top = 1;
    Rect topLabel;   // `top` written right-aligned beside the plot's top
    Rect zeroLabel;  // "0" beside its bottom
    std::vector<Bar> bars;
};

struct Label {
    std::string text;
    Rect place;
    size_t bin = 0;  // the bin it names
};

// A stop of AutoPlay: a small triangle under the time axis, its tip at (x, top). Stops that fall
// on the same pixel share one mark, so a window never holds more marks than the axis has pixels,
// however often AutoPlay stopped.
struct StopMark {
    int32_t x = 0;
    int32_t top = 0;
    int32_t halfWidth = 0;
    int32_t height = 0;
    Rect hit;  // where the pointer shows the stop's tooltip
    size_t stop = 0;   // index in PlayStats::stops of the first stop it stands for
    size_t count = 1;  // the stops it stands for, stops[stop] to stops[stop + count - 1]
};

struct LegendEntry {
    Rect swatch;
    Rect text;
};

struct Layout {
    Rect hours, days, refresh;  // the span's radio buttons and the Refresh button
    Panel rounds, tokens;
    LegendEntry thisRun, otherRuns;
    std::vector<Label> axisLabels;  // left to right, never overlapping
    std::vector<StopMark> marks;
    Rect message;  // the charts' place, where a message stands instead when there are no charts
    Rect lines;    // the lines under the charts, one line height each
};

// The layout of `stats` with `lineCount` lines of text under the charts.
Layout LayOut(const PlayStats& stats, size_t lineCount, int32_t clientWidth, int32_t clientHeight,
              const Metrics& metrics);

// The smallest client area at which nothing overlaps (the window keeps at least this size).
struct ClientSize {
    int32_t width = 0;
    int32_t height = 0;
};
ClientSize MinimumClient(size_t lineCount, const Metrics& metrics);
// The size the window opens with.
ClientSize DefaultClient(const Metrics& metrics);

}  // namespace statistics_layout
