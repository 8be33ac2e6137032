#include "settings/settings_record.h"

#include <array>

namespace {

struct PlayTimeRow {
    const char* label;
    uint32_t hours;  // 0: no limit
};

constexpr std::array<PlayTimeRow, kPlayTimeCount> kPlayTimes = {{
    {"1 hour", 1},
    {"2 hour", 2},
    {"4 hour", 4},
    {"8 hour", 8},
    {"16 hour", 16},
    {"24 hour", 24},
    {"Never Stop", 0},
}};

bool InTable(int32_t playTime) { return playTime >= 0 && playTime < kPlayTimeCount; }

}  // namespace

void ApplyReplayRule(SettingsRecord& settings) {
    if (PlayTimeIsLimited(settings.PlayTime)) settings.AlwaysPlayAgain = true;
}

std::optional<uint32_t> PlayTimeMilliseconds(int32_t playTime) {
    if (!InTable(playTime) || kPlayTimes[playTime].hours == 0) return std::nullopt;
    return kPlayTimes[playTime].hours * 3600u * 1000u;
}

std::string PlayTimeLabel(int32_t playTime) {
    return InTable(playTime) ? kPlayTimes[playTime].label : "";
}
