#include "presentation/bitmap_btn_win32.h"

#include <windowsx.h>

#include "presentation/artwork_win32.h"

CBitmapBtn::CBitmapBtn(HINSTANCE module) : module_(module ? module : GetModuleHandleA(nullptr)) {}

void CBitmapBtn::SetBitmaps(int normal, int hover, int pressed, int disabled) {
    ids_ = {normal, hover, pressed, disabled};
    const int ids[] = {normal, hover, pressed, disabled};
    for (size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i].reset();
        pictures_[i] = LoadArtworkBitmap(module_, ids[i], dpi_, button_pictures::kWidth, button_pictures::kHeight);
    }
    Apply(tracker_.OnNewPictures());
}

void CBitmapBtn::SetDpi(int32_t dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    if (ids_.normal != 0) SetBitmaps(ids_);
}

void CBitmapBtn::PreSubclass() {
    // Owner-drawn, whatever kind of push button the template made; no tab stop, so the focus does
    // not wander onto the pictures.
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    // The button type is a number in the low four bits, not a set of flags, so the old one is
    // cleared first: type 4 merged with BS_OWNERDRAW (0xB) would give 0xF.
    const LONG_PTR drawn = ((style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW) & ~static_cast<LONG_PTR>(WS_TABSTOP);
    SetWindowLongPtrA(Handle(), GWL_STYLE, drawn);
    SendMessageA(Handle(), BM_SETSTYLE, static_cast<WPARAM>(drawn & 0xFFFF), TRUE);
    // The help program that once carried a hand cursor is gone from current Windows; the system
    // has its own.
    if (!hand_) hand_ = HandCursor();
}

MessageResult CBitmapBtn::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case kReflectedMessage + WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
            return Handled(TRUE);
        case WM_SETCURSOR:
            if (!hand_) return Handled(FALSE);
            SetCursor(hand_);
            return Handled(TRUE);
        case WM_MOUSEMOVE:
            // The button's own handling runs first, so OnMouseMove reads the capture as that
            // handling left it.
            Default(message, w, l);
            OnMouseMove(w, l);
            return Handled();
        case WM_KILLFOCUS:
            Default(message, w, l);
            Apply(tracker_.OnKillFocus());
            return Handled();
        case WM_CAPTURECHANGED:
            Apply(tracker_.OnCaptureChanged());
            return NotHandled();
        // Skips the background erase, which would flicker before the picture is copied over it.
        case WM_ERASEBKGND:
            return Handled(0);
        default:
            return SubclassedWindow::HandleMessage(message, w, l);
    }
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    const ButtonPicture choice = ChooseButtonPicture((item.itemState & ODS_SELECTED) != 0, tracker_.Hover(),
                                                     (item.itemState & ODS_DISABLED) != 0);
    HBITMAP picture = pictures_[static_cast<size_t>(choice)].get();
    if (!picture) return;
    RECT client{};
    GetClientRect(Handle(), &client);
    UniqueMemoryDC memory(item.hDC);
    SelectedObject selection(memory.get(), picture);
    // Copies pixel for pixel without scaling: an 80 by 24 button shows just the top left 80 by 24
    // of a larger bitmap.
    BitBlt(item.hDC, 0, 0, client.right - client.left, client.bottom - client.top, memory.get(), 0, 0, SRCCOPY);
}

void CBitmapBtn::OnMouseMove(WPARAM w, LPARAM l) {
    MouseMoveFacts facts;
    facts.leftButtonHeld = (w & MK_LBUTTON) != 0;
    facts.holdsCapture = GetCapture() == Handle();
    facts.applicationActive = GetActiveWindow() != nullptr;
    facts.hasParent = GetParent(Handle()) != nullptr;
    // With the capture held, the pointer can be left of or above the button. These macros keep the
    // sign; LOWORD would turn -5 into 65531.
    POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(Handle(), &at);
    HWND under = WindowFromPoint(at);
    facts.pointerOverNothing = under == nullptr;
    facts.pointerOverButton = under == Handle();
    Apply(tracker_.OnMouseMove(facts));
}

// SetBitmaps may run before a window is attached, hence the handle check. ReleaseCapture sends
// WM_CAPTURECHANGED at once, so this method is entered again before that call returns.
void CBitmapBtn::Apply(const HoverActions& actions) {
    if (!Handle()) return;
    if (actions.capture) SetCapture(Handle());
    if (actions.invalidate) Invalidate(true);
    // Only a capture this button holds is given back; another window's capture stays.
    if (actions.release && GetCapture() == Handle()) ReleaseCapture();
}
