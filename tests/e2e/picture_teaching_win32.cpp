#include "tests/e2e/picture_teaching_win32.h"

#include <cstdio>
#include <sstream>

#include "demo/demo_layout.h"
#include "demo/template_art.h"
#include "engine/game_picture_catalogue.h"
#include "resource_ids.h"

namespace {

constexpr DWORD kSettle = 700;        // a new screen is painted and captured well within this
constexpr DWORD kCutTimeout = 15000;  // the window answers a hotkey within this
constexpr DWORD kClickPause = 400;    // between two clicks of the player
constexpr int kMaxTries = 3;

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The centre a search reports for a picture drawn with its top-left corner at the point.
Point PictureCentre(int id, Point topLeft) {
    int32_t w = 0, h = 0;
    vanta::PictureSize(id, w, h);
    return {topLeft.x + w / 2, topLeft.y + h / 2};
}

void SendKey(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}

void SendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

struct KeepQuestionSearch {
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK TestForKeepQuestion(HWND w, LPARAM l) {
    auto* search = reinterpret_cast<KeepQuestionSearch*>(l);
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof(cls));
    if (std::string(cls) != "#32770" || GetWindow(w, GW_OWNER) != search->owner || !IsWindowVisible(w)) return TRUE;
    search->found = w;
    return FALSE;
}

// The "keep anyway?" box the window shows when a check fails: a dialog owned by the window.
HWND FindKeepQuestion(HWND owner) {
    KeepQuestionSearch search{owner};
    EnumThreadWindows(GetCurrentThreadId(), TestForKeepQuestion, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The box's question, its static texts joined.
std::string BoxText(HWND box) {
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof(cls));
        if (std::string(cls) != "Static") continue;
        char part[512] = {};
        GetWindowTextA(child, part, sizeof(part));
        text += part;
    }
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Shown at once rather than in the summary: a run that stalls still tells where.
void PictureTeaching::Note(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

PictureTeaching::PictureTeaching(HWND game, ZorvikController& controller, LogText log, Shot shot)
    : game_(game), controller_(controller), log_(std::move(log)), shot_(std::move(shot)) {}

void PictureTeaching::ReadLog() {
    std::istringstream text(log_());
    std::string line;
    std::size_t n = 0;
    while (std::getline(text, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n++ < lines_) continue;
        const auto event = vanta::ParseLogLine(line);
        if (!event) continue;
        if (event->name == "start" || event->name == "page") {
            gameOffset_ = event->PointValue("game");
        } else if (event->name == "screen") {
            Screen s;
            s.kind = static_cast<int>(event->Number("kind"));
            s.anchor = event->PointValue("anchor");
            s.emblem = static_cast<int>(event->Number("emblem"));
            s.button = static_cast<int>(event->Number("button"));
            s.over = event->Text("over") == "1";
            std::istringstream items(event->Text("items"));
            for (std::string id; std::getline(items, id, ',');)
                if (!id.empty()) s.items.push_back(std::atoi(id.c_str()));
            s.line = n;
            if (s.kind != screen_.kind || s.anchor != screen_.anchor || s.emblem != screen_.emblem ||
                s.over != screen_.over || s.items != screen_.items) {
                screenSince_ = 0;
                clicked_.clear();
                gone_.clear();
            }
            screen_ = s;
        } else if (event->name == "gone") {
            gone_.insert(static_cast<int>(event->Number("item")));
        }
    }
    lines_ = n;
}

POINT PictureTeaching::ToScreen(Point game) const {
    RECT r{};
    GetWindowRect(game_, &r);
    return {r.left + gameOffset_.x + game.x, r.top + gameOffset_.y + game.y};
}

// The pictures the current screen shows, anchor first, each with its centre on the screen.
std::vector<PictureTeaching::Target> PictureTeaching::TargetsOnScreen() const {
    std::vector<Target> targets;
    if (screen_.kind == 0) return targets;
    targets.push_back({screen_.emblem, ToScreen(screen_.anchor)});
    switch (screen_.kind) {
        case vanta::kPlayScene:
            if (screen_.over) targets.push_back({screen_.button, ToScreen(PictureCentre(screen_.button, vanta::At(screen_.anchor, vanta::kPlayEndIcon)))});
            break;
        case vanta::kRoundEndScreen:
        case vanta::kGoScreen: break;  // the emblem is the button
        default:
            targets.push_back({screen_.button, ToScreen(PictureCentre(screen_.button, vanta::At(screen_.anchor, vanta::ScreenLayout(screen_.kind).icon)))});
    }
    return targets;
}

void PictureTeaching::PressHotKey() {
    SendKey(VK_CONTROL, false);
    SendKey(VK_SHIFT, false);
    SendKey('X', false);
    SendKey('X', true);
    SendKey(VK_SHIFT, true);
    SendKey(VK_CONTROL, true);
}

void PictureTeaching::Click(POINT p) {
    SetCursorPos(p.x, p.y);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_LEFTUP);
}

bool PictureTeaching::Tick(DWORD now) {
    if (closing_) return !controller_.GamePictures();
    if (opened_ == 0) {
        if (!controller_.Screen().IsGameWindowFound()) return false;  // the monitor's first look
        controller_.OpenGamePictures();
        opened_ = now;
        return false;
    }
    GamePicturesWindow* window = controller_.GamePictures();
    if (!window) {
        failures_.push_back("the Game pictures window closed before every picture was taught");
        closing_ = true;
        return false;
    }
    if (!window->HotKeyRegistered()) {
        failures_.push_back("the Game pictures window could not register its hotkey");
        closing_ = true;
        return false;
    }
    ReadLog();
    if (screenSince_ == 0) screenSince_ = now;

    if (waitingFor_) {
        const int id = *waitingFor_;
        // A cut at the picture's centre passes its check; a failed one is not kept, and tried again.
        if (HWND box = FindKeepQuestion(window->Handle())) {
            Note("check of " + std::to_string(id) + " failed: " + BoxText(box));
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            return false;
        }
        const std::string status = window->StatusText();
        if (status.rfind("Picture " + std::to_string(id) + " not kept", 0) == 0) {
            waitingFor_.reset();
            screenSince_ = now;  // the screen may still have been settling: let it
            return false;
        }
        if (status.rfind("Picture " + std::to_string(id) + " saved", 0) == 0) {
            taught_.insert(id);
            lastSaved_ = now;
            Note("taught " + std::to_string(id) + " at " + std::to_string((now - opened_) / 1000.0).substr(0, 5) + " s");
            waitingFor_.reset();
            if (!shotTaken_ && taught_.size() >= 3) {
                shot_("0-game-pictures");
                shotTaken_ = true;
            }
        } else if (now - waitingSince_ > kCutTimeout) {
            Note("no answer for " + std::to_string(id) + ": " + status);
            waitingFor_.reset();
        }
        return false;
    }

    if (now - screenSince_ < kSettle) return false;
    for (const Target& t : TargetsOnScreen()) {
        if (taught_.count(t.id)) continue;
        if (++tries_[t.id] > kMaxTries) {
            failures_.push_back("picture " + std::to_string(t.id) + " could not be taught: " + window->StatusText());
            taught_.insert(t.id);  // go on with the others
            return false;
        }
        window->Select(t.id);
        SetCursorPos(t.screen.x, t.screen.y);
        Sleep(150);  // the magnifier follows the pointer
        PressHotKey();
        waitingFor_ = t.id;
        waitingSince_ = now;
        return false;
    }
    if (taught_.size() >= GamePictures().size() && screen_.kind != vanta::kPlayScene &&
        screen_.kind != vanta::kRoundEndScreen) {
        shot_("0-game-pictures-all");
        PostMessageA(window->Handle(), WM_COMMAND, IDCANCEL, 0);
        closing_ = true;
        return false;
    }
    PlayOn(now);
    return false;
}

// Plays on like a player: the table's items in the game's order, then the screen's button.
void PictureTeaching::PlayOn(DWORD now) {
    if (now - lastClick_ < kClickPause) return;
    lastClick_ = now;
    if (screen_.kind == vanta::kPlayScene && !screen_.over) {
        for (const int id : screen_.items) {
            if (clicked_.count(id) || gone_.count(id)) continue;
            clicked_.insert(id);
            Click(ToScreen(vanta::At(screen_.anchor, vanta::FindItem(id)->clickPoint)));
            return;
        }
        // Slow items are on their way out; a click that went astray is tried again after a while.
        if (now - screenSince_ > 15000) {
            clicked_.clear();
            screenSince_ = now;
        }
        return;
    }
    Rect button;
    if (screen_.kind == vanta::kPlayScene) button = vanta::At(screen_.anchor, vanta::kPlayEndButton);
    else if (screen_.kind == vanta::kRoundEndScreen) button = vanta::At(screen_.anchor, vanta::kAgainBar);
    else button = vanta::At(screen_.anchor, vanta::ScreenLayout(screen_.kind).button);
    // Once per screen and then again only when nothing happened for a while.
    if (now - screenSince_ < kSettle + 3000 && clicked_.count(-1)) return;
    clicked_.insert(-1);
    Click(ToScreen(Centre(button)));
}
