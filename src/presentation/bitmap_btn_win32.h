#pragma once
// CBitmapBtn: an owner-drawn push button that shows one of four pictures (normal, hover, pressed,
// disabled), follows the mouse to show its hover picture, and shows the system's hand cursor.

#include <windows.h>

#include <array>
#include <cstdint>

#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_subclass_win32.h"
#include "presentation/bitmap_button_model.h"

// Parts: bitmap_button_model (which picture, the picture sets, hover tracking), this file.
class CBitmapBtn : public SubclassedWindow {
public:
    explicit CBitmapBtn(HINSTANCE module = nullptr);

    // Replaces the four pictures with the bitmap resources of the set, drops the hover look and
    // the mouse capture. It does not repaint by itself.
    void SetBitmaps(int normal, int hover, int pressed, int disabled);
    void SetBitmaps(const ButtonPictureSet& set) { SetBitmaps(set.normal, set.hover, set.pressed, set.disabled); }
    // The display scale the pictures are drawn for (96 until set): the pictures of that scale's
    // set replace the ones shown. It does not repaint by itself.
    void SetDpi(int32_t dpi);
    int32_t Dpi() const { return dpi_; }

    const ButtonPictureSet& Pictures() const { return ids_; }
    bool Hover() const { return tracker_.Hover(); }

protected:
    void PreSubclass() override;
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item);
    void OnMouseMove(WPARAM w, LPARAM l);
    void Apply(const HoverActions& actions);

    HINSTANCE module_;
    std::array<UniqueBitmap, 4> pictures_;  // in the order of ButtonPicture
    ButtonPictureSet ids_{0, 0, 0, 0};
    HoverTracker tracker_;
    HCURSOR hand_ = nullptr;  // the system's shared hand cursor, never destroyed
    int32_t dpi_ = 96;
};
