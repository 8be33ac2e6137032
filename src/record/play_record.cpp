#include "record/play_record.h"

#include <array>

#include "record/record_csv.h"

std::string_view EventName(RecordEvent event) {
    switch (event) {
        case RecordEvent::Round: return "round";
        case RecordEvent::AutoPlayOn: return "autoplay on";
        case RecordEvent::AutoPlayOff: return "autoplay off";
    }
    return "round";
}

std::string_view PlayerName(RoundPlayer player) {
    switch (player) {
        case RoundPlayer::AutoPlay: return "autoplay";
        case RoundPlayer::PlayHint: return "play hint";
        case RoundPlayer::Player: return "player";
    }
    return "player";
}

std::string_view EndingName(RoundEnding ending) {
    switch (ending) {
        case RoundEnding::Table: return "table";
        case RoundEnding::Screen: return "screen";
        case RoundEnding::Bonus: return "bonus";
    }
    return "screen";
}

std::string_view ReasonName(AutoPlayReason reason) {
    switch (reason) {
        case AutoPlayReason::Player: return "player";
        case AutoPlayReason::PlayTimeOver: return "play time over";
        case AutoPlayReason::IdleClick: return "idle click";
        case AutoPlayReason::GameGone: return "game gone";
        case AutoPlayReason::RoundsDone: return "rounds done";
        case AutoPlayReason::RoundEnd: return "round end";
        case AutoPlayReason::ProgramClosed: return "program closed";
        case AutoPlayReason::Other: return "other";
    }
    return "player";
}

const std::vector<std::string>& RecordColumns() {
    static const std::vector<std::string> columns{"time",  "event",  "played_by", "seconds", "tokens", "score",
                                                  "clicks", "ended", "reason",    "version", "run"};
    return columns;
}

std::string RecordHeaderLine() { return JoinCsvLine(RecordColumns()); }

std::string FormatRecordLine(const PlayRecord& r) {
    const bool round = r.event == RecordEvent::Round;
    auto number = [round](int64_t n) { return round ? std::to_string(n) : std::string(); };
    return JoinCsvLine({FormatWallTime(r.time), std::string(EventName(r.event)), std::string(PlayerName(r.playedBy)),
                        number(r.seconds), number(r.tokens), number(r.score), number(r.clicks),
                        round ? std::string(EndingName(r.ended)) : std::string(),
                        round ? std::string() : std::string(ReasonName(r.reason)), r.version, r.run});
}
