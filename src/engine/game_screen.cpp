#include "engine/game_screen.h"

GameScreen::GameScreen(DesktopPort& desktop, CaptureState& capture, EngineState& state, TemplateLibrary& templates,
                       EngineControls& controls, GameScreenOptions options)
    : desktop_(desktop),
      state_(state),
      templates_(templates),
      controls_(controls),
      options_(options),
      capturer_(desktop, capture),
      input_(desktop, options.clickSeed),
      textRecog_(capturer_) {
    spots_.fill(kUnsetSpot);
}

bool GameScreen::FindResourceBitmapInRect(WindowHandle window, int32_t id, Point& out, const Rect& r) {
    const ImageBuffer* templ = templates_.Get(id);
    if (!templ) return false;
    const ImageBuffer capture = capturer_.CaptureRect(window, r);
    if (!FindBitmapInBitmapUsing(options_.searchPath, capture, *templ, capturer_.State().colorTolerance, out))
        return false;
    out.x += r.left;
    out.y += r.top;
    return true;
}
