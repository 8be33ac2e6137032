#pragma once
// A round log to show the Statistics window: a day and a half of play at +05:30 (a zone without
// daylight saving time) up to a fixed "now", in three runs of the program, with AutoPlay stopped
// for four different reasons, and two lines a power cut damaged. The newest run is the one to
// highlight. The same text every time, so pictures of it can be compared by eye.

#include <optional>
#include <string>

#include "record/play_record.h"

namespace statistics_fixture {

inline const char* const kNow = "2026-12-14T15:20:00+05:30";
inline const char* const kThisRun = "2026-12-14T09:00:00+05:30 pid 4242";

inline WallTime FixtureNow() { return ParseWallTime(kNow).value_or(WallTime{}); }

// AutoPlay on from `hoursBack` hours before now for `hours` hours, a round every five minutes,
// then off for `reason` (none: still on at now).
inline void AddFixtureSession(std::string& text, double hoursBack, double hours, const std::string& run,
                              std::optional<AutoPlayReason> reason) {
    const WallTime now = FixtureNow();
    PlayRecord on;
    on.time = {now.utcSeconds - static_cast<int64_t>(hoursBack * 3600), now.offsetMinutes};
    on.event = RecordEvent::AutoPlayOn;
    on.version = "1.0";
    on.run = run;
    text += FormatRecordLine(on);
    const int rounds = static_cast<int>(hours * 12);
    for (int i = 1; i <= rounds; ++i) {
        PlayRecord round = on;
        round.event = RecordEvent::Round;
        round.playedBy = RoundPlayer::AutoPlay;
        round.time.utcSeconds += i * 300;
        round.seconds = 280;
        round.tokens = 30 + (i * 7) % 41;
        round.score = 2000 + (i * 937 + static_cast<int>(hoursBack) * 211) % 7000;
        round.clicks = 40;
        round.ended = i % 9 == 0 ? RoundEnding::Table : RoundEnding::Screen;
        text += FormatRecordLine(round);
    }
    if (!reason) return;
    PlayRecord off = on;
    off.event = RecordEvent::AutoPlayOff;
    off.time.utcSeconds += rounds * 300 + 20;
    off.reason = *reason;
    text += FormatRecordLine(off);
}

inline std::string FixtureRoundLog() {
    std::string text = RecordHeaderLine();
    const std::string older = "2026-12-12T22:00:00+05:30 pid 1700";
    const std::string earlier = "2026-12-13T19:00:00+05:30 pid 2900";
    AddFixtureSession(text, 36, 3, older, AutoPlayReason::PlayTimeOver);
    AddFixtureSession(text, 30, 1.5, older, AutoPlayReason::Player);
    text += "2026-12-13T15:0";  // cut by a power loss
    text += "\n";
    AddFixtureSession(text, 20, 4, earlier, AutoPlayReason::RoundsDone);
    AddFixtureSession(text, 12, 1, earlier, AutoPlayReason::GameGone);
    text += "2026-12-14T04:00:00+05:30,coffee break,,,,,,,,1.0,x\n";  // an event nobody knows
    AddFixtureSession(text, 6, 2, kThisRun, AutoPlayReason::IdleClick);
    AddFixtureSession(text, 2, 1.9, kThisRun, std::nullopt);
    return text;
}

}  // namespace statistics_fixture
