#include "demo/demo_game.h"

#include <cstdint>
#include <cstdlib>

#include "demo/game_log.h"

namespace vanta {
namespace {

std::string PointText(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

bool Inside(const Rect& r, Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// In 64 bits: a click may come from far outside the game (any int), and the distance must not wrap.
bool WithinReach(Point a, Point b) {
    return std::llabs(int64_t{a.x} - b.x) <= kClickReach && std::llabs(int64_t{a.y} - b.y) <= kClickReach;
}

std::string ScreenLine(const Scene& s) {
    std::string line = "screen round=" + std::to_string(s.round) + " kind=" + std::to_string(s.kind) +
                       " anchor=" + PointText(s.anchor) + " emblem=" + std::to_string(s.anchorPicture) +
                       " button=" + std::to_string(s.buttonPicture);
    if (s.kind == kPlayScene) {
        line += " board=" + std::string(BoardInfo(s.board).name) + " items=";
        bool first = true;
        for (const int id : kItemPriority) {
            if (s.Item(id) == ItemState::Absent) continue;
            line += (first ? "" : ",") + std::to_string(id);
            first = false;
        }
        if (s.roundOver) line += " over=1";
    }
    return line;
}

bool IsModifier(int vk, int generic, int left, int right) { return vk == generic || vk == left || vk == right; }

}  // namespace

DemoGame::DemoGame(const GameOptions& options, Clock clock, LogSink sink)
    : options_(options),
      clock_(std::move(clock)),
      sink_(std::move(sink)),
      renderer_(options.artwork),
      view_(options.dpi) {
    Write("start seed=" + std::to_string(options_.seed) + " game=" + PointText(options_.gameOffset) +
          " scale=" + std::to_string(view_.ScalePercent()));
    StartRound(1);
    Flush();
}

void DemoGame::Render(ImageBuffer& window) {
    Tick();
    DrawWindowThrough(DrawnView(), renderer_, scene_, options_.gameOffset, window);
}

void DemoGame::OnClick(Point windowPoint, int button, bool down) {
    if (!down) return;
    Tick();
    const PageView& view = DrawnView();
    const Point corner = view.PageToDevice(options_.gameOffset);
    const Point game{view.DeviceToPage(windowPoint.x - corner.x), view.DeviceToPage(windowPoint.y - corner.y)};
    std::string hit = "none";
    if (button == 0) hit = scene_.kind == kPlayScene && !scene_.roundOver ? ClickOnTable(game) : ClickOnButton(game);
    // The click is logged before what it caused, so the log reads in the order things happened.
    const std::string line = "click x=" + std::to_string(game.x) + " y=" + std::to_string(game.y) +
                             " button=" + std::to_string(button) + " hit=" + hit;
    Write(line);
    Flush();
}

void DemoGame::OnKey(int virtualKey, bool keyUp) {
    if (IsModifier(virtualKey, 0x11, 0xA2, 0xA3)) {
        ctrl_ = !keyUp;
    } else if (IsModifier(virtualKey, 0x10, 0xA0, 0xA1)) {
        shift_ = !keyUp;
    } else if (IsModifier(virtualKey, 0x12, 0xA4, 0xA5)) {
        alt_ = !keyUp;
    } else if (!keyUp) {
        Write("key chord=" + ChordName(ctrl_, shift_, alt_, virtualKey));
        if (ctrl_ && !alt_) ApplyZoomKey(virtualKey);
    }
}

void DemoGame::ApplyZoomKey(int virtualKey) {
    bool changed = false;
    switch (virtualKey) {
        case 0x30: case 0x60: changed = view_.ResetZoom(); break;            // 0, numeric pad 0
        case 0xBB: case 0x6B: changed = view_.ZoomIn(); break;               // plus, numeric pad plus
        case 0xBD: case 0x6D: changed = view_.ZoomOut(); break;              // minus, numeric pad minus
        default: return;
    }
    if (!changed) return;
    if (options_.drawsPageZoom) ++version_;
    Write("zoom percent=" + std::to_string(view_.ZoomPercent()) + " scale=" + std::to_string(view_.ScalePercent()) +
          " exact=" + (view_.Exact() ? "1" : "0"));
}

const PageView& DemoGame::DrawnView() const { return options_.drawsPageZoom ? view_ : pageAt100_; }

void DemoGame::Tick() {
    if (scene_.kind != kPlayScene || scene_.roundOver) return;
    const uint32_t now = clock_();
    for (const int id : kItemPriority) {
        if (scene_.Item(id) != ItemState::Going) continue;
        if (static_cast<uint32_t>(now - goingSince_[static_cast<std::size_t>(id)]) >= kSlowItemMs) RemoveItem(id);
    }
    EndRoundIfEmpty();
    Flush();
}

void DemoGame::MoveGameArea(Point offset) {
    if (offset == options_.gameOffset) return;
    options_.gameOffset = offset;
    ++version_;
    Write("page game=" + PointText(offset));
}

void DemoGame::ShowScene(const Scene& scene) {
    SetScene(scene);
    Flush();
}

void DemoGame::StartRound(int round) {
    plan_ = PlanRound(options_.seed, round);
    introStep_ = 0;
    ShowIntroStep();
}

void DemoGame::ShowIntroStep() {
    Scene next;
    if (introStep_ < plan_.intro.size()) {
        const int kind = plan_.intro[introStep_];
        next = ButtonScene(kind, plan_.PictureFor(kind));
    } else {
        next = PlayScene(plan_.board, plan_.tableEndPicture);
    }
    next.round = plan_.round;
    SetScene(next);
}

void DemoGame::SetScene(const Scene& scene) {
    scene_ = scene;
    ++version_;
    pending_.push_back(ScreenLine(scene_));
}

std::string DemoGame::ClickOnButton(Point game) {
    Rect button;
    if (scene_.kind == kPlayScene) {
        button = At(scene_.anchor, kPlayEndButton);
    } else if (scene_.kind == kRoundEndScreen) {
        button = At(scene_.anchor, kAgainBar);
    } else {
        button = At(scene_.anchor, ScreenLayout(scene_.kind).button);
    }
    if (!Inside(button, game)) return "none";
    if (scene_.kind == kPlayScene || scene_.kind == kRoundEndScreen) {
        StartRound(plan_.round + 1);
    } else {
        ++introStep_;
        ShowIntroStep();
    }
    return "button";
}

std::string DemoGame::ClickOnTable(Point game) {
    int busy = 0;
    for (const int id : kItemPriority) {
        const ItemLayout* item = FindItem(id);
        if (!WithinReach(At(scene_.anchor, item->clickPoint), game)) continue;
        if (scene_.Item(id) == ItemState::Present) {
            TakeItem(id);
            return "item:" + std::to_string(id);
        }
        if (scene_.Item(id) == ItemState::Going && busy == 0) busy = id;
    }
    return busy != 0 ? "busy:" + std::to_string(busy) : "none";
}

void DemoGame::TakeItem(int id) {
    if (FindItem(id)->slow) {
        scene_.SetItem(id, ItemState::Going);
        goingSince_[static_cast<std::size_t>(id)] = clock_();
        ++version_;
        return;
    }
    RemoveItem(id);
    EndRoundIfEmpty();
}

void DemoGame::RemoveItem(int id) {
    scene_.SetItem(id, ItemState::Absent);
    ++version_;
    pending_.push_back("gone item=" + std::to_string(id));
}

void DemoGame::EndRoundIfEmpty() {
    if (scene_.kind != kPlayScene || scene_.roundOver) return;
    for (const ItemState s : scene_.items)
        if (s != ItemState::Absent) return;
    pending_.push_back("round n=" + std::to_string(plan_.round) + " tokens=" + std::to_string(plan_.tokens) +
                       " score=" + std::to_string(plan_.score) + " end=" + (plan_.endOnScreen ? "screen" : "table") +
                       " placement=" + (plan_.bonusRound ? "left" : "centre"));
    Scene next = scene_;
    if (plan_.endOnScreen) {
        next = RoundEndScene(plan_.capPicture, plan_.EndAnchor(), plan_.bar, plan_.orangeAbove, plan_.tokens,
                             plan_.score);
        next.round = plan_.round;
    } else {
        next.roundOver = true;
        next.tokens = plan_.tokens;
        next.score = plan_.score;
    }
    SetScene(next);
}

void DemoGame::Flush() {
    std::vector<std::string> lines;
    lines.swap(pending_);
    for (const std::string& line : lines) Write(line);
}

void DemoGame::Write(const std::string& line) {
    log_.push_back(line);
    if (sink_) sink_(line);
}

}  // namespace vanta
