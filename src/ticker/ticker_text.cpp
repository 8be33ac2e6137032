#include "ticker/ticker_text.h"

#include <algorithm>

namespace {

// Local time as an absolute time; mktime also normalises fields out of range (24:30 is 00:30
// of the next day). Conversion failure gives nothing.
bool ToAbsolute(std::tm calendar, std::time_t& out) {
    out = std::mktime(&calendar);
    return out != static_cast<std::time_t>(-1);
}

bool IsActive(const TickerEntry& entry, const std::vector<std::string>& tags, int level, std::time_t now) {
    if (level >= entry.duration) return false;
    if (std::find(tags.begin(), tags.end(), entry.tag) == tags.end()) return false;
    std::time_t start = 0, end = 0;
    if (!ToAbsolute(entry.start, start) || !ToAbsolute(entry.end, end)) return false;
    return now >= start && now <= end;
}

}  // namespace

std::vector<std::string> DefaultTickerTags() { return {"ALL", "FLERIN", "MIRDO", "VANTA"}; }

void ComposeText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags, int level,
                 std::string& text, std::time_t now) {
    for (const TickerEntry& entry : entries) {
        if (!IsActive(entry, tags, level, now)) continue;
        if (!text.empty()) text += kTickerSeparator;
        text += entry.text;
    }
}

void ComposeText(const std::vector<TickerEntry>& entries, const std::vector<std::string>& tags, int level,
                 std::string& text) {
    ComposeText(entries, tags, level, text, std::time(nullptr));
}
