#include "presentation/bitmap_button_model.h"

ButtonPicture ChooseButtonPicture(bool selected, bool hover, bool disabled) {
    if (selected) return ButtonPicture::Pressed;
    if (hover) return ButtonPicture::Hover;
    if (disabled) return ButtonPicture::Disabled;
    return ButtonPicture::Normal;
}

int ButtonPictureSet::For(ButtonPicture p) const {
    switch (p) {
        case ButtonPicture::Hover: return hover;
        case ButtonPicture::Pressed: return pressed;
        case ButtonPicture::Disabled: return disabled;
        case ButtonPicture::Normal: break;
    }
    return normal;
}

HoverActions HoverTracker::OnMouseMove(const MouseMoveFacts& f) {
    // Arriving with the button already held (a drag from elsewhere) does not start hover.
    if (f.leftButtonHeld && !hover_) return {};
    if (!f.holdsCapture && f.applicationActive && f.hasParent) {
        hover_ = true;
        return {.invalidate = true, .capture = true};
    }
    if (f.pointerOverNothing || f.pointerOverButton) return {};
    // The pointer has left. While the mouse button is held the capture stays, so the release
    // over the button still reaches it.
    HoverActions actions;
    if (hover_) {
        hover_ = false;
        actions.invalidate = true;
    }
    if (!f.leftButtonHeld) actions.release = true;
    return actions;
}

HoverActions HoverTracker::OnKillFocus() {
    hover_ = false;
    return {.invalidate = true};
}

HoverActions HoverTracker::OnCaptureChanged() {
    if (!hover_) return {};
    return {.invalidate = true, .release = true};
}

HoverActions HoverTracker::OnNewPictures() {
    hover_ = false;
    return {.release = true};
}
