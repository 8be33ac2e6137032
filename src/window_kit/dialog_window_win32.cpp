#include "window_kit/dialog_window_win32.h"

const MessageEntry<DialogWindow> DialogWindow::kMessages[3] = {
    OnMessage(WM_DRAWITEM, &DialogWindow::OnDrawItem),
    OnCommand(IDOK, &DialogWindow::OnOkCommand),
    OnCommand(IDCANCEL, &DialogWindow::OnCancelCommand),
};

DialogWindow::DialogWindow(int templateId, HINSTANCE module)
    : templateId_(templateId), module_(module ? module : GetModuleHandleA(nullptr)) {}

DialogWindow::~DialogWindow() {
    if (window_) {
        // The derived parts are gone already: no message may reach them while the window dies.
        SetWindowLongPtrA(window_, DWLP_USER, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

INT_PTR DialogWindow::DoModal(HWND parent) {
    if (window_) return -1;
    modal_ = true;
    ended_ = false;
    result_ = DialogBoxParamA(module_, MAKEINTRESOURCEA(templateId_), parent, &DialogWindow::Procedure,
                              reinterpret_cast<LPARAM>(this));
    modal_ = false;
    ended_ = true;
    return result_;
}

bool DialogWindow::Create(HWND parent) {
    if (window_) return false;
    modal_ = false;
    ended_ = false;
    return CreateDialogParamA(module_, MAKEINTRESOURCEA(templateId_), parent, &DialogWindow::Procedure,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

void DialogWindow::EndDialog(INT_PTR result) {
    if (!window_) return;
    result_ = result;
    ended_ = true;
    if (modal_) {
        ::EndDialog(window_, result);
    } else {
        DestroyWindow(window_);
    }
}

bool DialogWindow::PreTranslateMessage(MSG& message) {
    return window_ && IsDialogMessageA(window_, &message);
}

void DialogWindow::UpdateData(bool save) {
    if (!window_) return;
    DataExchange exchange(window_, save);
    DoDataExchange(exchange);
}

BOOL DialogWindow::OnInitDialog() {
    UpdateData(false);
    return TRUE;
}

void DialogWindow::OnOK() {
    UpdateData(true);
    EndDialog(IDOK);
}

void DialogWindow::OnCancel() { EndDialog(IDCANCEL); }

MessageResult DialogWindow::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    return DispatchMessageMap(*this, kMessages, message, w, l);
}

MessageResult DialogWindow::OnDrawItem(WPARAM w, LPARAM l) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    if (!item || item->CtlType == ODT_MENU || !item->hwndItem) return NotHandled();
    if (SendMessageA(item->hwndItem, kReflectedMessage + WM_DRAWITEM, w, l)) return Handled(TRUE);
    return NotHandled();
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogWindow*>(l);
        SetWindowLongPtrA(window, DWLP_USER, l);
        self->window_ = window;
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!self) return FALSE;  // messages before WM_INITDIALOG take the default handling
    if (message == WM_NCDESTROY) {
        self->window_ = nullptr;
        return FALSE;
    }
    const MessageResult r = self->HandleMessage(message, w, l);
    if (!r.handled) return FALSE;
    switch (message) {
        // These answer through the dialog procedure's own return value.
        case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
        case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(r.value);
        default:
            SetWindowLongPtrA(window, DWLP_MSGRESULT, r.value);
            return TRUE;
    }
}
