#pragma once
// CAboutDlg: the about box (dialog 100), run modally by "Help" > "About Flerin Tavro". Besides
// the template's name, version and rights notice it draws two links in blue, "Website" (our
// web site's host name) and "Contact" (our mail address), in the areas of the two hidden controls
// 1062 and 1063; the hand cursor shows over them and a click opens them. The legal warning and
// the trademark paragraphs get their texts and a small font of their own when the box opens;
// the font is freed when the box closes.

#include <windows.h>

#include "window_kit/dialog_window_win32.h"
#include "window_kit/gdi_objects_win32.h"
#include "zorvik/about_box_model.h"
#include "zorvik/open_address_win32.h"

// Parts: about_box_model (links, paragraph font and texts), this file.
class CAboutDlg : public DialogWindow {
public:
    // module: where the template lives (null: the program). opener: how a link is opened (the
    // default program for the address by default).
    explicit CAboutDlg(HINSTANCE module = nullptr, AddressOpener opener = OpenAddress);

    // The paragraphs' font while the box is open; null before it opens and after it closed.
    HFONT ParagraphFont() const { return paragraphFont_.get(); }
    // The two link areas in the box's client coordinates (empty before the box opens).
    about_box::LinkAreas LinkAreas() const;

protected:
    BOOL OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

private:
    MessageResult OnPaint(WPARAM w, LPARAM l);
    MessageResult OnSetCursor(WPARAM w, LPARAM l);
    MessageResult OnLeftButtonDown(WPARAM w, LPARAM l);
    MessageResult OnDestroy(WPARAM w, LPARAM l);
    RECT AreaOf(int id) const;
    about_box::Link LinkAtCursor() const;

    static const MessageEntry<CAboutDlg> kMessages[4];

    AddressOpener opener_;
    UniqueFont paragraphFont_;
};
