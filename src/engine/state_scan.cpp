// GameScreen: the state scan. The state text of one look at the game, the play scene's click
// targets, the pictures the hint display shows, and the two counters.

#include "engine/game_screen.h"

#include <algorithm>

#include "engine/scan_area.h"

std::string GameScreen::ReadStateText() {
    if (!LocateGame()) return BlankStateText();
    ScanMemory& scan = state_.scan;
    if (input_.IsMouseButtonDown()) return scan.lastStateText;
    scan.lastStateText = BlankStateText();
    cover_ = CoverMap::Of(desktop_, game_.window);
    scan.unseen = false;
    scan.coveredBy.clear();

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
    // A round end is counted with its counters: covered, they are unseen too.
    if (ShowsRoundEnd(scan.lastStateText)) {
        Unseen(CounterRect(kUpperCounter));
        Unseen(CounterRect(kLowerCounter));
    }
    CaptureItemPictures(scan.lastStateText);
    return scan.lastStateText;
}

Rect GameScreen::CounterRect(const Rect& offsets) const { return OffsetRect(offsets, game_.anchor.x, game_.anchor.y); }

bool GameScreen::CountersCovered() const {
    return cover_.Covers(CounterRect(kUpperCounter)) || cover_.Covers(CounterRect(kLowerCounter));
}

bool GameScreen::Unseen(const Rect& r) {
    const std::vector<WindowHandle> over = cover_.CoveringAt(r);
    if (over.empty()) return false;
    ScanMemory& scan = state_.scan;
    scan.unseen = true;
    for (WindowHandle w : over)
        if (std::find(scan.coveredBy.begin(), scan.coveredBy.end(), w) == scan.coveredBy.end()) scan.coveredBy.push_back(w);
    return true;
}

std::string GameScreen::CoveringText() { return CoveringWindowsText(desktop_, state_.scan.coveredBy); }

void GameScreen::RunButtonTest(int32_t kind) {
    const ButtonTest* test = FindButtonTest(kind);
    if (!test) return;
    if (kind == screen_kind::kRoundEnd) game_.spots[test->position] = OffsetRect(kRoundEndSearchSpot, game_.anchor.x, game_.anchor.y);
    if (Unseen(game_.spots[test->position])) return;

    Point found;
    bool present = false;
    for (int32_t id : test->templates) {
        if (id == 0) break;
        if (!FindResourceBitmapInRect(game_.window, id, game_.spots[test->position], test->tolerance, found)) continue;
        // The round-end screen's own checks decide for its first picture found; a covered check
        // area leaves the button unseen.
        if (kind == screen_kind::kRoundEnd && Unseen(OffsetRect(RoundEndCheckOffsets(), found.x, found.y))) return;
        present = kind != screen_kind::kRoundEnd || PassesRoundEndTests(found, test->tolerance);
        break;
    }
    if (present && test->movedSpot) game_.spots[test->position] = OffsetRect(*test->movedSpot, found.x, found.y);
    state_.scan.lastStateText[test->position] = present ? kPresent : kAbsent;
}

// A covered probe tells nothing of its board: neither its items nor their absence.
bool GameScreen::ProbeMatches(const Probe& probe) {
    const Rect area = OffsetRect(probe.area, game_.anchor.x, game_.anchor.y);
    if (Unseen(area)) return false;
    return capturer_.RectSignature(game_.window, area) == probe.signature;
}

void GameScreen::RunItemTest(int32_t item) {
    const ItemTest* test = FindItemTest(item);
    if (!test) return;
    ScanMemory& scan = state_.scan;
    if (Unseen(game_.spots[item])) return;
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
    ScanMemory& scan = state_.scan;
    if (scan.playAreaRect != r) scan.playArea = ImageBuffer();  // another place: nothing kept applies
    scan.playAreaRect = r;
    if (cover_.Empty()) {
        capturer_.CaptureRectInto(game_.window, r, scan.playArea);  // its memory kept from scan to scan
        return;
    }
    // Under another window the thumbnail keeps what the game last showed there.
    capturer_.CaptureRectInto(game_.window, r, freshPlayArea_);
    cover_.CopyUncovered(freshPlayArea_, r, scan.playArea);
}

void GameScreen::CaptureItemPictures(const std::string& stateText) {
    auto& pictures = state_.scan.itemPictures;
    const std::size_t count = std::min(stateText.size(), pictures.size());
    for (std::size_t i = 0; i < count; ++i)
        if (stateText[i] == kPresent && pictures[i].Empty() && !cover_.Covers(game_.spots[i]))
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
