// The state scan: the state text of one look at the game, the play scene's click targets, the
// pictures the hint display shows, and the two counters.

#include "engine/game_screen.h"

std::string GameScreen::ReadStateText() {
    if (!LocateGame()) return BlankStateText();
    ScanMemory& scan = state_.scan;
    if (input_.IsMouseButtonDown()) return scan.lastStateText;
    scan.lastStateText = BlankStateText();

    const int32_t kind = state_.locate.screenKind;
    scan.longWait = false;
    if (kind == screen_kind::kPlayScene) {
        scan.targets.clear();  // the target point stays: the decision compares the new list
        RunPlaySceneTests();
    } else {
        // Leaving the play scene drops the target still pending.
        if (!scan.targets.empty()) state_.targetPoint.Store(kNoPoint);
        scan.targets.clear();
        RunButtonTest(kind);
    }
    CaptureItemPictures(scan.lastStateText);
    return scan.lastStateText;
}

void GameScreen::RunButtonTest(int32_t kind) {
    const ButtonTest* test = FindButtonTest(kind);
    if (!test) return;
    CaptureState& capture = capturer_.State();
    capture.colorTolerance = test->tolerance;
    if (kind == screen_kind::kRoundEnd) spots_[test->position] = OffsetRect(kRoundEndSearchSpot, anchor_.x, anchor_.y);

    Point found;
    bool present = false;
    for (int32_t id : test->templates) {
        if (id == 0) break;
        if (!FindResourceBitmapInRect(gameWindow_, id, found, spots_[test->position])) continue;
        // The round-end screen's own checks decide for its first picture found.
        present = kind != screen_kind::kRoundEnd || PassesRoundEndTests(found);
        break;
    }
    if (present && test->movedSpot) spots_[test->position] = OffsetRect(*test->movedSpot, found.x, found.y);
    state_.scan.lastStateText[test->position] = present ? kPresent : kAbsent;
    capture.colorTolerance = 0;
}

bool GameScreen::ProbeMatches(const Probe& probe) {
    return capturer_.RectSignature(gameWindow_, OffsetRect(probe.area, anchor_.x, anchor_.y)) == probe.signature;
}

void GameScreen::RunItemTest(int32_t item) {
    const ItemTest* test = FindItemTest(item);
    if (!test) return;
    ScanMemory& scan = state_.scan;
    CaptureState& capture = capturer_.State();
    capture.colorTolerance = kItemTolerance;
    const bool present = capturer_.CountColorInRect(gameWindow_, test->color, spots_[item], kItemTolerance) >= test->threshold;
    capture.colorTolerance = 0;
    scan.lastStateText[item] = present ? kPresent : kAbsent;
    if (!present) return;
    scan.targets.push_back({anchor_.x + test->click.x, anchor_.y + test->click.y});
    if (test->longWait) scan.longWait = true;
}

void GameScreen::RunPlaySceneTests() {
    ScanMemory& scan = state_.scan;
    RunButtonTest(screen_kind::kPlayScene);
    if (ProbeMatches(kProbeA)) {
        RunItemTest(10);
        RunItemTest(11);
    }
    if (ProbeMatches(kProbeB)) RunItemTest(12);
    if (ProbeMatches(kProbeC)) RunItemTest(13);
    if (ProbeMatches(kProbeD1) && ProbeMatches(kProbeD2)) {
        const uint32_t now = desktop_.TickCount();
        if (!scan.groupDSeen) {
            scan.groupDSeen = true;
            scan.longWaitClock = now;
        }
        for (int32_t item : {18, 17, 16, 15}) RunItemTest(item);
        // Item 14 waits until items 16 to 18 have been gone for a while.
        if (scan.longWait)
            scan.longWaitClock = now;
        else if (now - scan.longWaitClock > kItem14Delay)
            RunItemTest(14);
    }
    if (ProbeMatches(kProbeE)) {
        RunItemTest(20);
        RunItemTest(19);
    }
    if (ProbeMatches(kProbeD1) && !ProbeMatches(kProbeD2)) {
        RunItemTest(22);
        RunItemTest(21);
    }
    if (ProbeMatches(kProbeF)) {
        RunItemTest(24);
        RunItemTest(23);
    }
    if (ProbeMatches(kProbeG)) RunItemTest(25);
    if (ProbeMatches(kProbeH)) {
        RunItemTest(28);
        RunItemTest(27);
    }
    if (ProbeMatches(kProbeJ)) RunItemTest(26);
    CapturePlayArea(OffsetRect(kPlayArea, anchor_.x, anchor_.y));
}

void GameScreen::CapturePlayArea(const Rect& r) {
    state_.scan.playAreaRect = r;
    state_.scan.playArea = capturer_.CaptureRect(gameWindow_, r);
}

void GameScreen::CaptureItemPictures(const std::string& stateText) {
    auto& pictures = state_.scan.itemPictures;
    const std::size_t count = std::min(stateText.size(), pictures.size());
    for (std::size_t i = 0; i < count; ++i)
        if (stateText[i] == kPresent && pictures[i].Empty())
            pictures[i] = capturer_.CaptureRect(gameWindow_, spots_[i]);
}

int32_t GameScreen::ReadCounter(const Rect& offsets, Color text, Color back) {
    textRecog_.Init(gameWindow_, anchor_.x, anchor_.y, kCounterFont);
    const std::string read =
        textRecog_.ReadText(OffsetRect(offsets, anchor_.x, anchor_.y), text, back, kItemTolerance, 1, true);
    return TextRecog::ParseNumber(read);
}

int32_t GameScreen::ReadUpperNumber() { return ReadCounter(kUpperCounter, kWhite, kBlack); }
int32_t GameScreen::ReadLowerNumber() { return ReadCounter(kLowerCounter, 0x232324, kWhite); }
