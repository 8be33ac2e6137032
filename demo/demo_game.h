#pragma once
// DemoGame: the demo game's state machine, with its renderer and its log.
//
// It is driven from outside: Render paints the whole browser-like window, OnClick and OnKey take
// the input the window receives, and time comes from the clock it is handed (the simulated
// desktop's virtual time in tests, the system tick count in the Windows program); nothing in it
// sleeps or runs on its own. That makes it fit a simulated desktop window directly:
//
//   desktop.SetRenderer(w, [&](ImageBuffer& pixels) { game.Render(pixels); });
//   desktop.SetClickHandler(w, [&](Point p, int b, bool down) { game.OnClick(p, b, down); });
//   desktop.SetKeyHandler(w, [&](int vk, bool up) { game.OnKey(vk, up); });
//
// Clicks with the left button act on button presses: a press inside the screen's button moves on,
// a press within 2 pixels of an item's click point takes the item (items 16, 17 and 18 take two
// seconds to go), and when the table is empty the round ends with its counters shown. Every event
// is logged in the format of game_log.h.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "demo/page_view.h"
#include "demo/renderer.h"
#include "demo/round_plan.h"
#include "demo/scene.h"

namespace vanta {

struct GameOptions {
    uint64_t seed = 1;
    Point gameOffset{100, 110};  // the game area's top-left corner in the window (at 100 %)
    int artwork = 1;             // the set of emblems and buttons (second_artwork.h)
    int32_t dpi = kStandardDpi;  // the display scale the window is drawn at (96 is 100 %)
    // The game draws its page at the display scale and page zoom, standing in for the browser.
    // Off where a real browser shows the page and zooms it itself: the game then draws one
    // picture pixel per page pixel and takes clicks in page pixels, and only follows the zoom
    // keys to log the zoom the browser arrives at.
    bool drawsPageZoom = true;
};

class DemoGame {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds, wrapping like a tick count
    using LogSink = std::function<void(const std::string& line)>;

    // The sink, when given, receives every log line as it is written, the first one included.
    DemoGame(const GameOptions& options, Clock clock, LogSink sink = nullptr);

    // Paints the whole window (frame, page, game area at its offset) at the picture's size, as a
    // browser draws it at the display scale and page zoom (page_view.h).
    void Render(ImageBuffer& window);
    // A mouse button at a window-relative point; only presses (down) count. The point is mapped
    // back to game pixels through the display scale and page zoom.
    void OnClick(Point windowPoint, int button, bool down);
    // Keys are logged; Ctrl+plus, Ctrl+minus and Ctrl+0 change the page zoom, as in a browser.
    void OnKey(int virtualKey, bool keyUp);
    // Lets time pass: items on their way out leave when their two seconds are over.
    void Tick();

    // Moves the game area within the window, as a page that centres its game does when the
    // browser window is resized; logged as a "page" event.
    void MoveGameArea(Point offset);

    // Replaces the current scene (tests use it to show variants the game never picks itself, such
    // as the worn PLAY AGAIN bar). Clicks then act on that scene as usual.
    void ShowScene(const Scene& scene);

    const Scene& CurrentScene() const { return scene_; }
    const RoundPlan& Plan() const { return plan_; }
    const std::vector<std::string>& Log() const { return log_; }
    Point GameOffset() const { return options_.gameOffset; }
    const PageView& View() const { return view_; }
    // Changes whenever the picture changes, so a window knows when to repaint.
    uint64_t Version() const { return version_; }

private:
    void StartRound(int round);
    void ShowIntroStep();
    void SetScene(const Scene& scene);
    std::string ClickOnButton(Point game);
    std::string ClickOnTable(Point game);
    void TakeItem(int id);
    void RemoveItem(int id);
    void EndRoundIfEmpty();
    void ApplyZoomKey(int virtualKey);
    // The view the picture is drawn through: the game's own, or 100 % where the browser zooms.
    const PageView& DrawnView() const;
    void Flush();  // writes the lines of what just happened
    void Write(const std::string& line);

    GameOptions options_;
    Clock clock_;
    LogSink sink_;
    Renderer renderer_;
    PageView view_;
    PageView pageAt100_;
    RoundPlan plan_;
    std::size_t introStep_ = 0;
    Scene scene_;
    std::array<uint32_t, 29> goingSince_{};
    bool ctrl_ = false, shift_ = false, alt_ = false;
    std::vector<std::string> pending_;
    std::vector<std::string> log_;
    uint64_t version_ = 0;
};

}  // namespace vanta
