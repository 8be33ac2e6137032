#pragma once
// The bitmap button's decisions: which of its four pictures to draw, the picture sets of the main
// window's buttons, and the hover tracking that follows the mouse with the mouse capture.

#include <cstdint>

enum class ButtonPicture { Normal, Hover, Pressed, Disabled };

// Pressed wins over everything; a hovered button shows its hover picture even while disabled.
ButtonPicture ChooseButtonPicture(bool selected, bool hover, bool disabled);

// Bitmap resource ids of one look of a button; every picture is 104 x 31 pixels.
struct ButtonPictureSet {
    int normal, hover, pressed, disabled;
    int For(ButtonPicture p) const;
    friend bool operator==(const ButtonPictureSet&, const ButtonPictureSet&) = default;
};

namespace button_pictures {
inline constexpr int32_t kWidth = 104;
inline constexpr int32_t kHeight = 31;
inline constexpr ButtonPictureSet kAutoPlayIdle{150, 151, 152, 164};
inline constexpr ButtonPictureSet kAutoPlayRunning{153, 154, 155, 159};
inline constexpr ButtonPictureSet kPlayHint{144, 145, 146, 162};
inline constexpr ButtonPictureSet kShowHint{147, 148, 149, 163};
inline constexpr ButtonPictureSet kCollapseExpanded{138, 139, 140, 160};
inline constexpr ButtonPictureSet kCollapseCollapsed{141, 142, 143, 161};
}  // namespace button_pictures

// What the button must do after a mouse message.
struct HoverActions {
    bool invalidate = false;
    bool capture = false;  // take the mouse capture
    bool release = false;  // release the mouse capture
    friend bool operator==(const HoverActions&, const HoverActions&) = default;
};

// What the button knows when the mouse moves.
struct MouseMoveFacts {
    bool leftButtonHeld = false;
    bool holdsCapture = false;      // the button holds the mouse capture
    bool applicationActive = false; // the application has an active window
    bool hasParent = false;         // the button has an owner or parent window
    bool pointerOverButton = false; // the window under the pointer is the button itself
    bool pointerOverNothing = false;// there is no window under the pointer
};

// The hover flag and its rules. The button holds the capture while hovered, so it keeps getting
// mouse moves after the pointer has left and can notice the leaving.
class HoverTracker {
public:
    bool Hover() const { return hover_; }
    HoverActions OnMouseMove(const MouseMoveFacts& facts);
    HoverActions OnKillFocus();
    HoverActions OnCaptureChanged();
    // New pictures: the hover look is dropped and the capture released.
    HoverActions OnNewPictures();

private:
    bool hover_ = false;
};
