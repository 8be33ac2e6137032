// GameScreen: the state scan. The state text of one look at the game, the play scene's click
// targets, the pictures the hint display shows, and the two counters.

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
    if (kind == screen_kind::kRoundEnd) game_.spots[test->position] = OffsetRect(kRoundEndSearchSpot, game_.anchor.x, game_.anchor.y);

    Point found;
    bool present = false;
    for (int32_t id : test->templates) {
        if (id == 0) break;
        if (!FindResourceBitmapInRect(game_.window, id, game_.spots[test->position], test->tolerance, found)) continue;
        // The round-end screen's own checks decide for its first picture found.
        present = kind != screen_kind::kRoundEnd || PassesRoundEndTests(found, test->tolerance);
        break;
    }
    if (present && test->movedSpot) game_.spots[test->position] = OffsetRect(*test->movedSpot, found.x, found.y);
    state_.scan.lastStateText[test->position] = present ? kPresent : kAbsent;
}

bool GameScreen::ProbeMatches(const Probe& probe) {
    return capturer_.RectSignature(game_.window, OffsetRect(probe.area, game_.anchor.x, game_.anchor.y)) == probe.signature;
}

void GameScreen::RunItemTest(int32_t item) {
    const ItemTest* test = FindItemTest(item);
    if (!test) return;
    ScanMemory& scan = state_.scan;
    const bool present =
        capturer_.CountColorInRect(game_.window, test->color, game_.spots[item], kItemTolerance) >= test->threshold;
    scan.lastStateText[item] = present ? kPresent : kAbsent;
    if (!present) return;
    scan.targets.push_back({game_.anchor.x + test->click.x, game_.anchor.y + test->click.y});
    if (test->longWait) scan.longWait = true;
}

void GameScreen::RunItemTests(std::span<const int32_t> items) {
    for (int32_t item : items) RunItemTest(item);
}

void GameScreen::RunPlaySceneTests() {
    ScanMemory& scan = state_.scan;
    RunButtonTest(screen_kind::kPlayScene);
    if (ProbeMatches(kProbeA)) RunItemTests(kBoardAItems);
    if (ProbeMatches(kProbeB)) RunItemTests(kBoardBItems);
    if (ProbeMatches(kProbeC)) RunItemTests(kBoardCItems);
    if (ProbeMatches(kProbeD1) && ProbeMatches(kProbeD2)) {
        const uint32_t now = desktop_.TickCount();
        if (!scan.groupDSeen) {
            scan.groupDSeen = true;
            scan.longWaitClock = now;
        }
        RunItemTests(kBoardDItems);
        // The late item waits until items 16 to 18 have been gone for a while.
        if (scan.longWait)
            scan.longWaitClock = now;
        else if (now - scan.longWaitClock > kLateItemDelay)
            RunItemTest(kBoardDLateItem);
    }
    if (ProbeMatches(kProbeE)) RunItemTests(kBoardEItems);
    if (ProbeMatches(kProbeD1) && !ProbeMatches(kProbeD2)) RunItemTests(kBoardDXItems);
    if (ProbeMatches(kProbeF)) RunItemTests(kBoardFItems);
    if (ProbeMatches(kProbeG)) RunItemTests(kBoardGItems);
    if (ProbeMatches(kProbeH)) RunItemTests(kBoardHItems);
    if (ProbeMatches(kProbeJ)) RunItemTests(kBoardJItems);
    CapturePlayArea(OffsetRect(kPlayArea, game_.anchor.x, game_.anchor.y));
}

void GameScreen::CapturePlayArea(const Rect& r) {
    state_.scan.playAreaRect = r;
    capturer_.CaptureRectInto(game_.window, r, state_.scan.playArea);  // its memory kept from scan to scan
}

void GameScreen::CaptureItemPictures(const std::string& stateText) {
    auto& pictures = state_.scan.itemPictures;
    const std::size_t count = std::min(stateText.size(), pictures.size());
    for (std::size_t i = 0; i < count; ++i)
        if (stateText[i] == kPresent && pictures[i].Empty())
            pictures[i] = capturer_.CaptureRect(game_.window, game_.spots[i]);
}

int32_t GameScreen::ReadCounter(const Rect& offsets, Color text, Color back) {
    textRecog_.Init(game_.window, game_.anchor.x, game_.anchor.y, kCounterFont);
    const std::string read =
        textRecog_.ReadText(OffsetRect(offsets, game_.anchor.x, game_.anchor.y), text, back, kItemTolerance, 1, true);
    return TextRecog::ParseNumber(read);
}

int32_t GameScreen::ReadUpperNumber() { return ReadCounter(kUpperCounter, kWhite, kBlack); }
int32_t GameScreen::ReadLowerNumber() { return ReadCounter(kLowerCounter, 0x232324, kWhite); }
