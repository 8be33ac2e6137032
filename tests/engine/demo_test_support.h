#pragma once
// The demo game in a simulated browser window, with the engine pointed at it: what the native
// tests of locate, scan and whole rounds run against. The template pictures come from the
// program's native loader over resources/templates.

#include <memory>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "engine/control_values.h"
#include "engine/engine.h"
#include "engine/game_screen.h"
#include "engine/template_library.h"
#include "platform/sim_desktop.h"
#include "test_paths.h"

namespace engine_test {

inline std::string DemoTemplateFolder() { return test_paths::SourceDir() + "/resources/templates"; }

inline TemplateLibrary DemoTemplates() {
    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(MakeBuiltInTemplates(DemoTemplateFolder()));
    return TemplateLibrary(std::move(sources));
}

struct DemoSetup {
    Rect windowRect{40, 30, 40 + 1280, 30 + 1024};  // on the screen
    Point gameOffset{100, 110};                       // the game area inside the window
    uint64_t seed = 1;
    int artwork = 1;  // the demo's set of emblems and buttons
    int32_t dpi = 96;  // the display scale of the screen and of the game's window
};

struct DemoRig {
    explicit DemoRig(const DemoSetup& setup = {})
        : gameOffset(setup.gameOffset),
          game(vanta::GameOptions{setup.seed, setup.gameOffset, setup.artwork, setup.dpi},
               [this] { return sim.TickCount(); }),
          templates(DemoTemplates()) {
        sim.SetSystemDpi(setup.dpi);
        window = sim.AddWindow({"Vanta - Demo Browser", "Chrome_WidgetWin_1", setup.windowRect});
        sim.SetRenderer(window, [this](ImageBuffer& pixels) { game.Render(pixels); });
        sim.SetClickHandler(window, [this](Point p, int button, bool down) {
            if (down) clicks.push_back({p.x - gameOffset.x, p.y - gameOffset.y});
            game.OnClick(p, button, down);
        });
        sim.SetKeyHandler(window, [this](int key, bool up) { game.OnKey(key, up); });
        screen = std::make_unique<GameScreen>(sim, state, templates, controls,
                                              GameScreenOptions{kNoWindow, TemplateSearchPath::Fast, 0x5EED, false});  // repeatable clicks
        engine = std::make_unique<Engine>(state, controls);
    }

    // A game-area point in window terms.
    Point InWindow(Point game) const { return {game.x + gameOffset.x, game.y + gameOffset.y}; }

    // Scans until the locate step finds a screen (a changed screen needs one failed step near the
    // old anchor and at most six phases); the last state text.
    std::string ScanUntilFound(int steps = 8) {
        std::string text;
        for (int i = 0; i < steps; ++i) {
            text = screen->ReadStateText();
            if (state.locate.screenKind != 0) break;
        }
        return text;
    }

    SimDesktop sim{1600, 1200};
    Point gameOffset;
    vanta::DemoGame game;
    EngineState state;
    ControlValues controls;
    TemplateLibrary templates;
    WindowHandle window = kNoWindow;
    std::vector<Point> clicks;  // presses the game received, game-area coordinates
    std::unique_ptr<GameScreen> screen;
    std::unique_ptr<Engine> engine;
};

}  // namespace engine_test
