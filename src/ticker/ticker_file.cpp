#include "ticker/ticker_file.h"

#include <climits>
#include <cstdint>

namespace {

bool IsCLibrarySpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int ClampToInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// One "%d" conversion at `pos`: blanks, an optional sign, at least one digit. Moves `pos` past
// what it read; false (pos unchanged) when there are no digits.
bool ScanInt(std::string_view s, size_t& pos, int& out) {
    size_t i = pos;
    while (i < s.size() && IsCLibrarySpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t digitsStart = i;
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (value <= INT64_C(1) << 40) value = value * 10 + (s[i] - '0');  // far past int already
    }
    if (i == digitsStart) return false;
    out = ClampToInt(negative ? -value : value);
    pos = i;
    return true;
}

// Reads "%d<sep>%d<sep>%d..." into `fields` the way sscanf does: stops at the first conversion
// or separator that does not match, leaving the remaining fields as they are.
void ScanSeparated(std::string_view s, char separator, int* fields[], int count) {
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= s.size() || s[pos] != separator) return;
            ++pos;
        }
        if (!ScanInt(s, pos, *fields[i])) return;
    }
}

}  // namespace

int ParseLeadingInt(std::string_view text) {
    size_t pos = 0;
    int value = 0;
    return ScanInt(text, pos, value) ? value : 0;
}

bool ParseTickerDateLine(std::string_view line, std::tm& out) {
    int month = 0, day = 0, year = 0;
    int* date[] = {&month, &day, &year};
    ScanSeparated(line, '/', date, 3);

    size_t separator = line.find(' ');
    if (separator == std::string_view::npos) separator = line.find('-');
    if (separator == std::string_view::npos) return false;
    size_t timeStart = separator;
    while (timeStart < line.size() && (line[timeStart] == ' ' || line[timeStart] == '-')) ++timeStart;
    const std::string_view time = line.substr(timeStart);

    int hour = 0, minute = 0;
    int* clock[] = {&hour, &minute};
    ScanSeparated(time, ':', clock, 2);
    // "PM" adds 12 whatever the hour: 12:30 PM becomes 24:30, which the time conversion carries
    // into the next day; only the upper-case letters count.
    const size_t m = time.find('M');
    int64_t fullHour = hour;
    // The time starts after at least one separator, so the character before 'M' is in the line.
    if (m != std::string_view::npos && line[timeStart + m - 1] == 'P') fullHour += 12;

    out = std::tm{};
    out.tm_sec = 0;
    out.tm_min = minute;
    out.tm_hour = ClampToInt(fullHour);
    out.tm_mday = day;
    out.tm_mon = ClampToInt(int64_t{month} - 1);
    out.tm_year = ClampToInt(int64_t{year} - 1900);
    out.tm_wday = 0;
    out.tm_yday = 0;
    out.tm_isdst = 0;  // the times count as local standard time
    return true;
}

bool ParseTickerFile(std::string_view fileText, std::vector<TickerEntry>& entries) {
    entries.clear();
    const size_t nul = fileText.find('\0');
    if (nul != std::string_view::npos) fileText = fileText.substr(0, nul);

    TickerEntry entry;
    int lineInGroup = 0;
    size_t pos = 0;
    while (pos < fileText.size()) {
        const size_t lineEnd = fileText.find_first_of("\r\n", pos);
        const std::string_view line = fileText.substr(pos, lineEnd == std::string_view::npos ? std::string_view::npos
                                                                                             : lineEnd - pos);
        pos = lineEnd == std::string_view::npos ? fileText.size() : fileText.find_first_not_of("\r\n", lineEnd);
        if (pos == std::string_view::npos) pos = fileText.size();
        if (line.empty()) continue;

        switch (lineInGroup) {
            case 0:
                if (!ParseTickerDateLine(line, entry.start)) return false;
                break;
            case 1:
                if (!ParseTickerDateLine(line, entry.end)) return false;
                break;
            case 2:
                entry.duration = ParseLeadingInt(line);
                break;
            case 3:
                entry.tag = line;
                break;
            case 4:
                entry.text = line;
                entries.push_back(std::move(entry));
                entry = TickerEntry{};
                break;
        }
        lineInGroup = (lineInGroup + 1) % 5;
    }
    return true;
}
