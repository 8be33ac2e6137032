#include "engine/zoom_rule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "platform/desktop.h"

namespace {

// Chromium's zoom steps, ascending. It keeps 33 % and 67 % as 1/3 and 2/3, which is what makes
// 150 % and 300 % exact.
constexpr ZoomStep kChromiumSteps[] = {
    {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {9, 10}, {1, 1}, {11, 10},
    {5, 4}, {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}, {4, 1}, {5, 1},
};

// Firefox's toolkit.zoomManager.zoomValues and its bounds as Firefox ESR ships them (its
// greprefs.js and viewZoomOverlay.js): 20 % is in the list but below the 30 % floor.
constexpr std::string_view kFirefoxZoomValues = ".2,.3,.4,.5,.6,.7,.8,.9,1,1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8,1.9,2,2.2,2.4,2.6,2.8,3,4,5";

// "1.25", ".3", "2" as an exact fraction; nothing for anything else.
std::optional<ZoomStep> DecimalStep(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int64_t numerator = 0, denominator = 1;
    bool point = false, digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && denominator <= 100000 && numerator <= 100000000) {
            numerator = numerator * 10 + (c - '0');
            if (point) denominator *= 10;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || numerator == 0) return std::nullopt;
    const int64_t common = std::gcd(numerator, denominator);
    return ZoomStep{static_cast<int32_t>(numerator / common), static_cast<int32_t>(denominator / common)};
}

bool Below(const ZoomStep& a, const ZoomStep& b) {
    return int64_t{a.numerator} * b.denominator < int64_t{b.numerator} * a.denominator;
}

// The scales Windows offers in its display settings.
constexpr std::array<int32_t, 12> kWindowsScales{100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500};

int32_t RoundedPercent(int64_t numerator, int64_t denominator) {
    return static_cast<int32_t>((200 * numerator + denominator) / (2 * denominator));
}

int32_t UsableDpi(int32_t dpi) { return dpi > 0 ? dpi : kDefaultDpi; }

// The scales that work, as the player reads them: a run of neighbours among Windows' choices
// becomes "100-150", the rest stand alone; separated by sep.
std::string SupportedScalesList(const BrowserZoom& zoom, const char* sep) {
    std::string text;
    std::size_t i = 0;
    while (i < kWindowsScales.size()) {
        if (!PlanPageZoom(DpiOfScalePercent(kWindowsScales[i]), zoom).supported) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < kWindowsScales.size() &&
               PlanPageZoom(DpiOfScalePercent(kWindowsScales[last + 1]), zoom).supported)
            ++last;
        if (!text.empty()) text += sep;
        text += std::to_string(kWindowsScales[i]);
        if (last > i) text += "-" + std::to_string(kWindowsScales[last]);
        i = last + 1;
    }
    return text;
}

}  // namespace

int32_t ScalePercentOfDpi(int32_t dpi) { return RoundedPercent(UsableDpi(dpi), kDefaultDpi); }

int32_t DpiOfScalePercent(int32_t percent) { return static_cast<int32_t>(int64_t{percent} * kDefaultDpi / 100); }

BrowserKind BrowserOfClass(std::string_view className) {
    return className == "MozillaWindowClass" ? BrowserKind::Firefox : BrowserKind::Chromium;
}

BrowserZoom DefaultBrowserZoom(BrowserKind browser) {
    if (browser == BrowserKind::Firefox) return *FirefoxZoomFromPrefs(kFirefoxZoomValues);
    return {BrowserKind::Chromium, {std::begin(kChromiumSteps), std::end(kChromiumSteps)}};
}

std::optional<BrowserZoom> FirefoxZoomFromPrefs(std::string_view zoomValues, int32_t minPercent, int32_t maxPercent) {
    BrowserZoom zoom{BrowserKind::Firefox, {}};
    while (!zoomValues.empty()) {
        const std::size_t comma = zoomValues.find(',');
        const auto step = DecimalStep(zoomValues.substr(0, comma));
        if (!step) return std::nullopt;
        // Firefox trims the sorted list at its bounds.
        if (!Below(*step, {minPercent, 100}) && !Below({maxPercent, 100}, *step)) zoom.steps.push_back(*step);
        zoomValues = comma == std::string_view::npos ? std::string_view() : zoomValues.substr(comma + 1);
    }
    std::sort(zoom.steps.begin(), zoom.steps.end(), Below);
    zoom.steps.erase(std::unique(zoom.steps.begin(), zoom.steps.end()), zoom.steps.end());
    if (std::find(zoom.steps.begin(), zoom.steps.end(), ZoomStep{1, 1}) == zoom.steps.end()) return std::nullopt;
    return zoom;
}

ZoomPlan PlanPageZoom(int32_t dpi) { return PlanPageZoom(dpi, DefaultBrowserZoom(BrowserKind::Chromium)); }

ZoomPlan PlanPageZoom(int32_t dpi, const BrowserZoom& zoom) {
    dpi = UsableDpi(dpi);
    ZoomPlan plan;
    plan.scalePercent = ScalePercentOfDpi(dpi);
    plan.chords.push_back({virtual_keys::kControl, virtual_keys::kDigit0});
    const std::vector<ZoomStep>& steps = zoom.steps;
    const auto hundred = std::find(steps.begin(), steps.end(), ZoomStep{1, 1});
    // The step z with z * dpi / 96 == 1, compared exactly in integers.
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const ZoomStep& step) {
        return int64_t{step.numerator} * dpi == int64_t{step.denominator} * kDefaultDpi;
    });
    plan.supported = found != steps.end() && hundred != steps.end();
    if (!plan.supported) return plan;
    plan.zoomPercent = RoundedPercent(found->numerator, found->denominator);
    const int key = found < hundred ? virtual_keys::kOemMinus : virtual_keys::kOemPlus;
    for (std::ptrdiff_t i = 0; i < std::abs(found - hundred); ++i) plan.chords.push_back({virtual_keys::kControl, key});
    return plan;
}

std::vector<int32_t> SupportedScalePercents() { return SupportedScalePercents(DefaultBrowserZoom(BrowserKind::Chromium)); }

std::vector<int32_t> SupportedScalePercents(const BrowserZoom& zoom) {
    std::vector<int32_t> scales;
    for (const int32_t s : kWindowsScales)
        if (PlanPageZoom(DpiOfScalePercent(s), zoom).supported) scales.push_back(s);
    return scales;
}

std::string UnsupportedScaleMessage(int32_t scalePercent) {
    return UnsupportedScaleMessage(scalePercent, DefaultBrowserZoom(BrowserKind::Chromium));
}

std::string UnsupportedScaleMessage(int32_t scalePercent, const BrowserZoom& zoom) {
    const std::vector<int32_t> scales = SupportedScalePercents(zoom);
    std::string list;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        if (i > 0) list += i + 1 == scales.size() ? " or " : ", ";
        list += std::to_string(scales[i]);
    }
    if (zoom.browser == BrowserKind::Firefox)
        return "Display scale " + std::to_string(scalePercent) + " % cannot be matched in Firefox: set it to " + list +
               " %, or play in Chrome, Edge or Chromium";
    return "Display scale " + std::to_string(scalePercent) + " % cannot be matched: set it to " + list + " %";
}

std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent) {
    return UnsupportedScaleTexts(scalePercent, DefaultBrowserZoom(BrowserKind::Chromium));
}

std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent, const BrowserZoom& zoom) {
    return {"Scale " + std::to_string(scalePercent) + "%: no match", "Use " + SupportedScalesList(zoom, ",") + "%"};
}

std::vector<double> ScaledSightScales(int32_t dpi, double believedZoom) {
    const double display = (dpi > 0 ? dpi : kDefaultDpi) / static_cast<double>(kDefaultDpi);
    std::vector<double> scales;
    for (const double scale : {display * believedZoom, display}) {
        // A zoom of 0 is one not known (zoom keys cut off part way): only the display scale is.
        const bool exact = std::abs(scale - 1) < 0.02 || scale <= 0;
        const bool known = std::any_of(scales.begin(), scales.end(), [&](double s) { return std::abs(s - scale) < 0.02; });
        if (!exact && !known) scales.push_back(scale);
    }
    return scales;
}
