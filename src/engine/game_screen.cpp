// GameScreen: construction, and the one template search every step uses (the locate, the state
// scan, the move player, window discovery and the page zoom have files of their own).

#include "engine/game_screen.h"

GameScreen::GameScreen(DesktopPort& desktop, EngineState& state, TemplateLibrary& templates, EngineControls& controls,
                       GameScreenOptions options)
    : desktop_(desktop),
      state_(state),
      game_(state.game),
      templates_(templates),
      controls_(controls),
      options_(options),
      capturer_(desktop),
      input_(desktop, options.clickSeed ? *options.clickSeed : FreshClickSeed()),
      textRecog_(capturer_) {}

bool GameScreen::FindResourceBitmapInRect(WindowHandle window, int32_t id, const Rect& r, int32_t tolerance,
                                          Point& out) {
    const TemplatePlan* templ = templates_.Plan(id, tolerance);
    return templ && capturer_.FindBitmapInRect(window, *templ, r, out, options_.searchPath);
}
