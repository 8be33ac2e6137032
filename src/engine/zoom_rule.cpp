#include "engine/zoom_rule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/desktop.h"

namespace {

// A zoom step as an exact fraction: browsers keep 33 % and 67 % as 1/3 and 2/3, which is what
// makes 150 % and 300 % exact.
struct ZoomStep {
    int32_t numerator;
    int32_t denominator;
};

// The browser's zoom steps, ascending; Ctrl+minus and Ctrl+plus move one step.
constexpr std::array<ZoomStep, 17> kZoomSteps{{
    {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {9, 10}, {1, 1}, {11, 10},
    {5, 4}, {3, 2}, {7, 4}, {2, 1}, {5, 2}, {3, 1}, {4, 1}, {5, 1},
}};
constexpr std::ptrdiff_t kHundredPercentStep = 7;

// The scales Windows offers in its display settings.
constexpr std::array<int32_t, 12> kWindowsScales{100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500};

int32_t RoundedPercent(int64_t numerator, int64_t denominator) {
    return static_cast<int32_t>((200 * numerator + denominator) / (2 * denominator));
}

int32_t UsableDpi(int32_t dpi) { return dpi > 0 ? dpi : kDefaultDpi; }

// The scales that work, as the player reads them: a run of neighbours among Windows' choices
// becomes "100-150", the rest stand alone; separated by sep.
std::string SupportedScalesList(const char* sep) {
    std::string text;
    std::size_t i = 0;
    while (i < kWindowsScales.size()) {
        if (!PlanPageZoom(DpiOfScalePercent(kWindowsScales[i])).supported) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < kWindowsScales.size() && PlanPageZoom(DpiOfScalePercent(kWindowsScales[last + 1])).supported)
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

ZoomPlan PlanPageZoom(int32_t dpi) {
    dpi = UsableDpi(dpi);
    ZoomPlan plan;
    plan.scalePercent = ScalePercentOfDpi(dpi);
    plan.chords.push_back({virtual_keys::kControl, virtual_keys::kDigit0});
    // The step z with z * dpi / 96 == 1, compared exactly in integers.
    std::ptrdiff_t found = -1;
    for (std::size_t i = 0; i < kZoomSteps.size(); ++i)
        if (int64_t{kZoomSteps[i].numerator} * dpi == int64_t{kZoomSteps[i].denominator} * kDefaultDpi)
            found = static_cast<std::ptrdiff_t>(i);
    plan.supported = found >= 0;
    if (!plan.supported) return plan;
    const ZoomStep& step = kZoomSteps[static_cast<std::size_t>(found)];
    plan.zoomPercent = RoundedPercent(step.numerator, step.denominator);
    const int key = found < kHundredPercentStep ? virtual_keys::kOemMinus : virtual_keys::kOemPlus;
    const std::ptrdiff_t presses = found < kHundredPercentStep ? kHundredPercentStep - found : found - kHundredPercentStep;
    for (std::ptrdiff_t i = 0; i < presses; ++i) plan.chords.push_back({virtual_keys::kControl, key});
    return plan;
}

std::vector<int32_t> SupportedScalePercents() {
    std::vector<int32_t> scales;
    for (const int32_t s : kWindowsScales)
        if (PlanPageZoom(DpiOfScalePercent(s)).supported) scales.push_back(s);
    return scales;
}

std::string UnsupportedScaleMessage(int32_t scalePercent) {
    const std::vector<int32_t> scales = SupportedScalePercents();
    std::string list;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        if (i > 0) list += i + 1 == scales.size() ? " or " : ", ";
        list += std::to_string(scales[i]);
    }
    return "Display scale " + std::to_string(scalePercent) + " % cannot be matched: set it to " + list + " %";
}

std::vector<std::string> UnsupportedScaleTexts(int32_t scalePercent) {
    return {"Scale " + std::to_string(scalePercent) + "%: no match", "Use " + SupportedScalesList(",") + "%"};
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
