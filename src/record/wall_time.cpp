#include "record/wall_time.h"

#include <charconv>
#include <cstdio>
#include <ctime>

int64_t DaysFromCivilDate(int year, int month, int day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime CivilFromLocalSeconds(int64_t localSeconds) {
    const int64_t days = (localSeconds >= 0 ? localSeconds : localSeconds - 86399) / 86400;
    const int64_t ofDay = localSeconds - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day, static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
            static_cast<int>(ofDay % 60)};
}

std::string FormatWallTime(const WallTime& t) {
    const CivilTime c = CivilFromLocalSeconds(t.LocalSeconds());
    const int32_t offset = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, t.offsetMinutes < 0 ? '-' : '+', static_cast<int>(offset / 60),
                  static_cast<int>(offset % 60));
    return text;
}

namespace {

// The number of exactly `digits` digits at `at`, or -1.
int DigitsAt(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return -1;
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    return error == std::errc() && end == first + digits ? value : -1;
}

bool CharAt(std::string_view text, size_t at, char c) { return at < text.size() && text[at] == c; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<WallTime> ParseWallTime(std::string_view text) {
    // yyyy-mm-ddThh:mm:ss then Z or ±hh:mm
    const int year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2), day = DigitsAt(text, 8, 2);
    const int hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2), second = DigitsAt(text, 17, 2);
    // Only times a clock shows: no 31 February, and no leap second (this program never writes
    // one, so a line with one was not written by a clock).
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (!CharAt(text, 4, '-') || !CharAt(text, 7, '-') || !CharAt(text, 10, 'T') || !CharAt(text, 13, ':') ||
        !CharAt(text, 16, ':'))
        return std::nullopt;
    int32_t offset = 0;
    if (text.size() == 20 && text[19] == 'Z') {
        offset = 0;
    } else if (text.size() == 25 && (text[19] == '+' || text[19] == '-') && CharAt(text, 22, ':')) {
        const int oh = DigitsAt(text, 20, 2), om = DigitsAt(text, 23, 2);
        if (oh < 0 || oh > 18 || om < 0 || om > 59) return std::nullopt;
        offset = (oh * 60 + om) * (text[19] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const int64_t local = DaysFromCivilDate(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return WallTime{local - int64_t{offset} * 60, offset};
}

WallTime SystemWallTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The offset is what the local calendar reading says beyond the instant.
    const int64_t localSeconds = DaysFromCivilDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86400 +
                                 local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const int64_t utc = static_cast<int64_t>(now);
    return {utc, static_cast<int32_t>((localSeconds - utc) / 60)};
}
