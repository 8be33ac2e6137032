#include "zorvik/about_dlg_win32.h"

#include <string>

#include "resource_ids.h"
#include "window_kit/window_dpi_win32.h"

namespace {

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

const MessageEntry<CAboutDlg> CAboutDlg::kMessages[4] = {
    OnMessage(WM_PAINT, &CAboutDlg::OnPaint),
    OnMessage(WM_SETCURSOR, &CAboutDlg::OnSetCursor),
    OnMessage(WM_LBUTTONDOWN, &CAboutDlg::OnLeftButtonDown),
    OnMessage(WM_DESTROY, &CAboutDlg::OnDestroy),
};

CAboutDlg::CAboutDlg(HINSTANCE module, AddressOpener opener)
    : DialogWindow(IDD_ABOUTBOX, module), opener_(std::move(opener)) {}

MessageResult CAboutDlg::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
    return DialogWindow::HandleMessage(message, w, l);
}

BOOL CAboutDlg::OnInitDialog() {
    DialogWindow::OnInitDialog();
    // The paragraphs' font is made once per opening, not at every paint, and lives exactly as long
    // as the box; it grows with the display's scale, as the box's own font does.
    const about_box::ParagraphFont f = about_box::ParagraphFontAt(WindowDpiOf(Handle()));
    paragraphFont_.reset(CreateFontA(f.height, f.width, 0, 0, f.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                     0, nullptr));
    for (int id : {IDC_LEGAL_WARNING, IDC_TRADEMARKS}) {
        SendDlgItemMessageA(Handle(), id, WM_SETFONT, reinterpret_cast<WPARAM>(paragraphFont_.get()), TRUE);
    }
    SetDlgItemTextA(Handle(), IDC_LEGAL_WARNING, std::string(about_box::LegalWarningText()).c_str());
    SetDlgItemTextA(Handle(), IDC_TRADEMARKS, std::string(about_box::TrademarkText()).c_str());
    return TRUE;
}

RECT CAboutDlg::AreaOf(int id) const {
    RECT r{};
    HWND area = Item(id);
    if (!area) return r;
    GetWindowRect(area, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

about_box::LinkAreas CAboutDlg::LinkAreas() const {
    if (!Handle()) return {};
    return {ToRect(AreaOf(IDC_WEB_LINK_AREA)), ToRect(AreaOf(IDC_MAIL_LINK_AREA))};
}

about_box::Link CAboutDlg::LinkAtCursor() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    return about_box::LinkAt(LinkAreas(), {cursor.x, cursor.y});
}

MessageResult CAboutDlg::OnPaint(WPARAM, LPARAM) {
    PaintScope paint(Handle());
    HDC dc = paint.dc();
    // The links in the dialog's own font, blue on the dialog's background.
    SelectedObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, about_box::kLinkColor);
    constexpr struct {
        int area;
        about_box::Link link;
    } kLinks[] = {{IDC_WEB_LINK_AREA, about_box::Link::Website}, {IDC_MAIL_LINK_AREA, about_box::Link::Contact}};
    for (const auto& l : kLinks) {
        RECT r = AreaOf(l.area);
        const std::string text(about_box::LinkText(l.link));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    return Handled();
}

MessageResult CAboutDlg::OnSetCursor(WPARAM, LPARAM l) {
    // The hand shows over a link. Setting it here, where the system asks for the cursor, keeps
    // the arrow from flashing in between as it would if the hand were set on each mouse move.
    if (LOWORD(l) != HTCLIENT || LinkAtCursor() == about_box::Link::None) return NotHandled();
    SetCursor(HandCursor());
    return Handled(TRUE);
}

MessageResult CAboutDlg::OnLeftButtonDown(WPARAM, LPARAM l) {
    const Point at{static_cast<int16_t>(LOWORD(l)), static_cast<int16_t>(HIWORD(l))};
    const about_box::Link link = about_box::LinkAt(LinkAreas(), at);
    if (link != about_box::Link::None && opener_) opener_(std::string(about_box::LinkTarget(link)));
    return NotHandled();
}

MessageResult CAboutDlg::OnDestroy(WPARAM, LPARAM) {
    // The paragraphs let go of the font before it is freed.
    for (int id : {IDC_LEGAL_WARNING, IDC_TRADEMARKS}) SendDlgItemMessageA(Handle(), id, WM_SETFONT, 0, FALSE);
    paragraphFont_.reset();
    return NotHandled();
}
