#pragma once
// One line of the round log: a counted round, or AutoPlay switched on or off. The log is plain
// CSV with a header line naming its columns, so any spreadsheet reads it:
//
//   time,event,played_by,seconds,tokens,score,clicks,ended,reason,version,run
//
// time      the local time with its UTC offset, ISO 8601 ("2026-12-14T04:05:06+01:00")
// event     "round", "autoplay on" or "autoplay off"
// played_by who played the round: "autoplay", "play hint" or "player"
// seconds   the round's length in whole seconds, from the first look at it to its end
// tokens    the tokens the round-end screen showed
// score     the score it showed
// clicks    the clicks the assistant made in the round
// ended     where the round ended: "table" (PLAY AGAIN on the play table), "screen" (the round-end
//           screen) or "bonus" (a bonus round's screen at the left: its tokens count, the round
//           does not)
// reason    why AutoPlay went on or off: "player", "play time over", "idle click", "game gone",
//           "rounds done", "round end" (not playing again), "program closed"
// version   the program's version
// run       which run of the program wrote the line (its start and process)
//
// Round lines leave reason empty; AutoPlay lines leave seconds to ended empty.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/wall_time.h"

enum class RecordEvent { Round, AutoPlayOn, AutoPlayOff };
enum class RoundPlayer { AutoPlay, PlayHint, Player };
enum class RoundEnding { Table, Screen, Bonus };
// Other stands for a reason a newer version wrote that this one does not know.
enum class AutoPlayReason { Player, PlayTimeOver, IdleClick, GameGone, RoundsDone, RoundEnd, ProgramClosed, Other };

struct PlayRecord {
    WallTime time;
    RecordEvent event = RecordEvent::Round;
    RoundPlayer playedBy = RoundPlayer::Player;
    int64_t seconds = 0;
    int64_t tokens = 0;
    int64_t score = 0;
    int64_t clicks = 0;
    RoundEnding ended = RoundEnding::Screen;
    AutoPlayReason reason = AutoPlayReason::Player;
    std::string version;
    std::string run;

    // A round that the round counter counts (a bonus round's tokens count, the round does not).
    bool IsCountedRound() const { return event == RecordEvent::Round && ended != RoundEnding::Bonus; }
};

// The words each value is written as.
std::string_view EventName(RecordEvent event);
std::string_view PlayerName(RoundPlayer player);
std::string_view EndingName(RoundEnding ending);
std::string_view ReasonName(AutoPlayReason reason);

// The column names this program writes, in order, and the header line made of them.
const std::vector<std::string>& RecordColumns();
std::string RecordHeaderLine();  // with its line end

// One record as one CSV line, with its line end.
std::string FormatRecordLine(const PlayRecord& record);
