#pragma once
// TavroDisplay: the hint display, the picture area at the top of the main window (control 1009).
// It shows the piece of the skin that lies under it, the item picture or the shrunken play-area
// snapshot of the game, and the blinking marker where the next move goes. HintDisplayModel
// decides what each repaint shows; this class paints it, double-buffered.

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_subclass_win32.h"
#include "presentation/hint_display_model.h"
#include "presentation/hint_display_source.h"
#include "presentation/trans_bmp_win32.h"

// Parts: hint_display_model (what a repaint shows), hint_display_source.h (what it reads), this file.
class TavroDisplay : public SubclassedWindow {
public:
    // Loads the skin background (bitmap 156) and the marker (bitmap 158) from the module; null
    // means the program.
    explicit TavroDisplay(HINSTANCE module = nullptr);

    // Where the pictures, the target point and AlwaysHint come from; null shows no pictures
    // (the skin background and markers only) and counts AlwaysHint as on, its default.
    void SetSource(const HintDisplaySource* source) { source_ = source; }

    // Stores the state text and repaints the whole control.
    void SetStateText(const std::string& text);
    // Places the marker for the hint list's first entry and repaints the whole control.
    void ShowHint(std::span<const int32_t> hintList);

    const HintDisplayModel& Model() const { return model_; }

    // The display scale (96 until set): the skin piece and the marker of that scale, and the
    // pictures, the thumbnail and the marker's places times the scale. It repaints.
    void SetDpi(int32_t dpi);
    int32_t Dpi() const { return dpi_; }

protected:
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

private:
    void Paint();

    HintDisplayModel model_;
    UniqueBitmap background_;
    CTransBmp marker_;
    const HintDisplaySource* source_ = nullptr;
    HINSTANCE module_;
    int32_t dpi_ = 96;
};
