#include "shell/play_recorder.h"

#include <cstdio>
#include <random>

#include "tavro_version.h"

namespace {

std::string NewRunName(const WallTime& start) {
    const CivilTime c = CivilFromLocalSeconds(start.LocalSeconds());
    std::random_device entropy;
    char name[40];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%04x", c.year, c.month, c.day, c.hour, c.minute,
                  c.second, static_cast<unsigned>(entropy() & 0xffffu));
    return name;
}

}  // namespace

RecordSetup RecordSetup::FromSystem() { return {RoundLogPath(), SystemWallTime}; }

PlayRecorder::PlayRecorder(const RecordSetup& setup, LoopView& view)
    : path_(setup.path), clock_(setup.clock ? setup.clock : SystemWallTime), view_(view), run_(NewRunName(clock_())) {
    if (!path_.empty()) log_.emplace(path_);
}

std::string RecordTroubleText(const std::string& error) {
    return "The record of play could not be written (" + error + "); play goes on, but rounds are not kept.";
}

void PlayRecorder::RoundEnded(const RoundReport& round) {
    PlayRecord record;
    record.event = RecordEvent::Round;
    record.playedBy = round.playedBy;
    record.seconds = (round.milliseconds + 500) / 1000;
    record.tokens = round.tokens;
    record.score = round.score;
    record.clicks = round.clicks;
    record.ended = round.ended;
    Write(std::move(record));
}

void PlayRecorder::AutoPlaySwitched(bool on, AutoPlayReason why) {
    PlayRecord record;
    record.event = on ? RecordEvent::AutoPlayOn : RecordEvent::AutoPlayOff;
    record.playedBy = RoundPlayer::AutoPlay;
    record.reason = why;
    Write(std::move(record));
}

void PlayRecorder::Write(PlayRecord record) {
    if (!log_) return;
    record.time = clock_();
    record.version = TAVRO_VERSION;
    record.run = run_;
    const FileWriteResult written = log_->Append(record);
    if (written) {
        troubleShown_ = false;
    } else if (!troubleShown_) {
        troubleShown_ = true;
        view_.ShowRecordTrouble(RecordTroubleText(written.error));
    }
}
