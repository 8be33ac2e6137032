#include "presentation/skin_dialog_win32.h"

#include <commctrl.h>

#include "presentation/artwork_win32.h"
#include "resource_ids.h"

namespace {

// A pane's tool in the tooltip control: the pane number is its id, its rectangle the pane's.
TOOLINFOA PaneTool(HWND dialog, unsigned pane, const Rect& r, const std::string* text) {
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = pane;
    tool.rect = {r.left, r.top, r.right, r.bottom};
    tool.lpszText = text ? const_cast<char*>(text->c_str()) : nullptr;
    return tool;
}

}  // namespace

const MessageEntry<CSkinDialog> CSkinDialog::kMessages[3] = {
    OnMessage(WM_PAINT, &CSkinDialog::OnPaint),
    OnMessage(WM_ERASEBKGND, &CSkinDialog::OnEraseBackground),
    OnMessage(WM_SIZE, &CSkinDialog::OnSize),
};

CSkinDialog::CSkinDialog(int templateId, int skinId, HINSTANCE module)
    : DialogWindow(templateId, module),
      autoPlay_(Module()),
      playHint_(Module()),
      showHint_(Module()),
      collapse_(Module()),
      skinId_(skinId),
      skinBitmap_(LoadBitmapResource(Module(), skinId)) {}

void CSkinDialog::SetDpi(int32_t dpi) {
    if (dpi == skin_.Dpi()) return;
    skin_.SetDpi(dpi);
    skinBitmap_ = LoadArtworkBitmap(Module(), skinId_, dpi, skin::kSkinWidth, skin::kSkinHeight);
    for (CBitmapBtn* button : {&autoPlay_, &playHint_, &showHint_, &collapse_}) button->SetDpi(dpi);
    paneFont_.reset();  // made again at the next paint, at the new height
    PlaceTips();
    Refresh();
}

bool CSkinDialog::SetStatusText(unsigned pane, const std::string& text, bool repaint) {
    if (!skin_.SetStatusText(pane, text)) return false;
    if (repaint && Handle()) {
        const Rect& r = skin_.PaneRect(pane);
        const RECT area{r.left, r.top, r.right, r.bottom};
        InvalidateRect(Handle(), &area, TRUE);
    }
    return true;
}

bool CSkinDialog::SetStatusTip(unsigned pane, const std::string& tip) {
    if (pane >= skin::kPaneCount) return false;
    const bool had = !tips_[pane].empty();
    tips_[pane] = tip;
    HWND tips = Handle() ? TipWindow() : nullptr;
    if (!tips) return true;
    TOOLINFOA tool = PaneTool(Handle(), pane, skin_.PaneRect(pane), &tips_[pane]);
    if (tip.empty()) {
        if (had) SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (!had) {
        SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageA(tips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return true;
}

HWND CSkinDialog::TipWindow() {
    if (tipWindow_ && IsWindow(tipWindow_)) return tipWindow_;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    tipWindow_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                 Module(), nullptr);
    if (tipWindow_) SendMessageA(tipWindow_, TTM_SETMAXTIPWIDTH, 0, 300);  // long tips wrap
    return tipWindow_;
}

// The tools follow the panes when the window's size moves them.
void CSkinDialog::PlaceTips() {
    if (!tipWindow_) return;
    for (unsigned pane = 0; pane < skin::kPaneCount; ++pane) {
        if (tips_[pane].empty()) continue;
        TOOLINFOA tool = PaneTool(Handle(), pane, skin_.PaneRect(pane), nullptr);
        SendMessageA(tipWindow_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void CSkinDialog::ShowAutoPlayState(bool on) {
    if (on) {
        autoPlay_.SetBitmaps(button_pictures::kAutoPlayRunning);
        EnableWindow(showHint_.Handle(), FALSE);
        EnableWindow(playHint_.Handle(), FALSE);
    } else {
        autoPlay_.SetBitmaps(button_pictures::kAutoPlayIdle);
        EnableWindow(showHint_.Handle(), skin_.Expanded() ? TRUE : FALSE);
        EnableWindow(playHint_.Handle(), TRUE);
    }
    Refresh();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    collapse_.SetBitmaps(expanded ? button_pictures::kCollapseExpanded : button_pictures::kCollapseCollapsed);
    Refresh();
}

void CSkinDialog::Refresh() {
    if (!Handle()) return;
    UpdateWindow(Handle());
    // The dialog does not clip its children, so the buttons repaint with it.
    InvalidateRect(Handle(), nullptr, TRUE);
}

BOOL CSkinDialog::OnInitDialog() {
    DialogWindow::OnInitDialog();  // the data exchange binds the buttons
    skin_.SetExpanded(true);
    // The first WM_SIZE came before the dialog was ours: measure now.
    RECT client{};
    GetClientRect(Handle(), &client);
    skin_.OnSize(client.right - client.left, client.bottom - client.top);
    autoPlay_.SetBitmaps(button_pictures::kAutoPlayIdle);
    playHint_.SetBitmaps(button_pictures::kPlayHint);
    showHint_.SetBitmaps(button_pictures::kShowHint);
    collapse_.SetBitmaps(button_pictures::kCollapseExpanded);
    return TRUE;
}

void CSkinDialog::DoDataExchange(DataExchange& exchange) {
    exchange.Control(IDC_AUTOPLAY, autoPlay_);
    exchange.Control(IDC_PLAY_HINT, playHint_);
    exchange.Control(IDC_SHOW_HINT, showHint_);
    exchange.Control(IDC_COLLAPSE, collapse_);
}

MessageResult CSkinDialog::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
    return DialogWindow::HandleMessage(message, w, l);
}

MessageResult CSkinDialog::OnPaint(WPARAM, LPARAM) {
    PaintScope paint(Handle());
    HDC dc = paint.dc();
    RECT client{};
    GetClientRect(Handle(), &client);
    skin_.MeasureClient(client.right - client.left, client.bottom - client.top);
    {
        UniqueMemoryDC skinDC(dc);
        SelectedObject skin(skinDC.get(), skinBitmap_.get());
        BitBlt(dc, 0, 0, client.right, client.bottom, skinDC.get(), 0, skin_.SourceRow(), SRCCOPY);
    }
    // Where the client area reaches past the skin (a frame that leaves more room than asked), the
    // status bar's colour: every pane text is painted over a cleared background.
    const SIZE skinSize = BitmapSize(skinBitmap_.get());
    const LONG skinBottom = skinSize.cy - skin_.SourceRow();
    if (client.right > skinSize.cx || client.bottom > skinBottom) {
        const UniqueBrush fill(CreateSolidBrush(RGB(8, 17, 31)));
        const RECT right{skinSize.cx, 0, client.right, client.bottom};
        const RECT below{0, skinBottom, client.right, client.bottom};
        if (right.left < right.right) FillRect(dc, &right, fill.get());
        if (below.top < below.bottom) FillRect(dc, &below, fill.get());
    }
    if (!paneFont_) {
        paneFont_.reset(CreateFontA(skin::PaneFontHeight(skin_.Dpi()), 0, 0, 0, skin::kPaneFontWeight, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, skin::kPaneFontFace));
    }
    SelectedObject font(dc, paneFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    for (unsigned pane = 0; pane < skin::kPaneCount; ++pane) {
        const Rect& r = skin_.PaneRect(pane);
        RECT area{r.left, r.top, r.right, r.bottom};
        const std::string& text = skin_.StatusText(pane);
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
    return Handled();
}

MessageResult CSkinDialog::OnEraseBackground(WPARAM, LPARAM) { return Handled(0); }

MessageResult CSkinDialog::OnSize(WPARAM, LPARAM l) {
    // Nothing to do by default for a dialog's WM_SIZE; then the panes follow the new size.
    skin_.OnSize(LOWORD(l), HIWORD(l));
    PlaceTips();
    return NotHandled();
}
