#include "demo/game_log.h"

#include <charconv>

namespace vanta {
namespace {

bool ToNumber(std::string_view text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LogEvent::Text(const std::string& key) const {
    const auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

int64_t LogEvent::Number(const std::string& key) const {
    int64_t value = 0;
    return ToNumber(Text(key), value) ? value : 0;
}

Point LogEvent::PointValue(const std::string& key) const {
    const std::string text = Text(key);
    const std::size_t comma = text.find(',');
    int64_t x = 0, y = 0;
    if (comma == std::string::npos || !ToNumber(std::string_view(text).substr(0, comma), x) ||
        !ToNumber(std::string_view(text).substr(comma + 1), y))
        return {};
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

std::optional<LogEvent> ParseLogLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    LogEvent event;
    std::size_t pos = 0;
    bool first = true;
    while (pos < line.size()) {
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;
        if (first) {
            event.name = std::string(word);
            first = false;
            continue;
        }
        const std::size_t eq = word.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        event.fields[std::string(word.substr(0, eq))] = std::string(word.substr(eq + 1));
    }
    if (event.name.empty()) return std::nullopt;
    return event;
}

std::string ChordName(bool ctrl, bool shift, bool alt, int virtualKey) {
    std::string chord;
    if (ctrl) chord += "ctrl+";
    if (shift) chord += "shift+";
    if (alt) chord += "alt+";
    if (virtualKey >= '0' && virtualKey <= '9') {
        chord += static_cast<char>(virtualKey);
    } else if (virtualKey >= 'A' && virtualKey <= 'Z') {
        chord += static_cast<char>(virtualKey - 'A' + 'a');
    } else if (virtualKey == 0xBB || virtualKey == 0x6B) {
        chord += "plus";
    } else if (virtualKey == 0xBD || virtualKey == 0x6D) {
        chord += "minus";
    } else if (virtualKey >= 0x70 && virtualKey <= 0x87) {
        chord += "f" + std::to_string(virtualKey - 0x70 + 1);
    } else {
        chord += "vk" + std::to_string(virtualKey);
    }
    return chord;
}

}  // namespace vanta
