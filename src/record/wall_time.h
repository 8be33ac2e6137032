#pragma once
// A moment as the player's clock showed it: the instant (seconds since 1970-01-01 UTC) and the
// local time's offset from UTC then. Kept together because the local date and hour of a moment
// depend on the offset in force at that moment (daylight saving time changes it), not on today's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WallTime {
    int64_t utcSeconds = 0;
    int32_t offsetMinutes = 0;  // local time minus UTC

    // Seconds since 1970-01-01 00:00 of the local clock (the instant moved by the offset).
    int64_t LocalSeconds() const { return utcSeconds + int64_t{offsetMinutes} * 60; }
    bool operator==(const WallTime&) const = default;
};

struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
int64_t DaysFromCivilDate(int year, int month, int day);
CivilTime CivilFromLocalSeconds(int64_t localSeconds);

// "2026-12-14T04:05:06+01:00": ISO 8601, the local time with its offset.
std::string FormatWallTime(const WallTime& t);
// Reads what FormatWallTime writes ("Z" for a zero offset too); nothing for anything else.
std::optional<WallTime> ParseWallTime(std::string_view text);

// The system clock now, with the local offset in force now.
WallTime SystemWallTime();
