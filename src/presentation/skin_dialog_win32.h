#pragma once
// CSkinDialog: a dialog whose whole client area is a painted picture (the skin), with four
// picture buttons and five status panes of white text drawn straight onto the skin. The main
// window derives from it. SkinState holds the panes' texts and rectangles and the expanded flag.

#include <windows.h>

#include <array>
#include <string>

#include "window_kit/dialog_window_win32.h"
#include "window_kit/gdi_objects_win32.h"
#include "presentation/bitmap_btn_win32.h"
#include "presentation/skin_layout.h"

// Parts: skin_layout (pane places, skin row and pane texts), bitmap_btn_win32, this file.
class CSkinDialog : public DialogWindow {
public:
    // Loads the skin bitmap from the module (null: the program).
    CSkinDialog(int templateId, int skinId, HINSTANCE module = nullptr);

    // Stores a pane's text; with repaint, the pane's rectangle is repainted. A pane number above
    // 4 is refused with false.
    bool SetStatusText(unsigned pane, const std::string& text, bool repaint);
    // The tooltip shown while the mouse rests on a pane; an empty text takes it away. A pane
    // number above 4 is refused with false.
    bool SetStatusTip(unsigned pane, const std::string& tip);
    const std::string& StatusTip(unsigned pane) const { return tips_.at(pane); }
    // The AutoPlay button's running or idle pictures; Show Hint and Play Hint are disabled while
    // it runs, and afterwards Show Hint comes back only while the window is expanded.
    virtual void ShowAutoPlayState(bool on);
    // The Collapse button's expanded or collapsed pictures.
    virtual void ShowExpandedState(bool expanded);
    // The display scale the skin, the button pictures, the panes and their font are drawn for
    // (96 until set). The caller places the controls and sizes the window.
    void SetDpi(int32_t dpi);

    const SkinState& Skin() const { return skin_; }
    const CBitmapBtn& AutoPlayButton() const { return autoPlay_; }
    const CBitmapBtn& PlayHintButton() const { return playHint_; }
    const CBitmapBtn& ShowHintButton() const { return showHint_; }
    const CBitmapBtn& CollapseButton() const { return collapse_; }

protected:
    BOOL OnInitDialog() override;
    // Binds the four buttons; a derived dialog calls this from its own exchange.
    void DoDataExchange(DataExchange& exchange) override;
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

    SkinState& SkinModel() { return skin_; }
    // Paints the skin and the pane texts (the main window calls this when not minimised).
    MessageResult OnPaint(WPARAM w, LPARAM l);

private:
    MessageResult OnEraseBackground(WPARAM w, LPARAM l);
    MessageResult OnSize(WPARAM w, LPARAM l);
    void Refresh();
    HWND TipWindow();
    void PlaceTips();

    static const MessageEntry<CSkinDialog> kMessages[3];

    CBitmapBtn autoPlay_;
    CBitmapBtn playHint_;
    CBitmapBtn showHint_;
    CBitmapBtn collapse_;
    UniqueFont paneFont_;  // made on the first paint
    SkinState skin_;
    int skinId_;
    UniqueBitmap skinBitmap_;
    // The panes' tooltip control, made with the first tip; owned by the dialog, which destroys it.
    HWND tipWindow_ = nullptr;
    std::array<std::string, skin::kPaneCount> tips_;
};
