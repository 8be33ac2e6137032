#pragma once
// The base of every dialog of the program: a dialog made from a resource template, run modally
// (DoModal) or created beside other windows (Create, used by tests), with a message map, dialog
// data exchange and the standard OK and Cancel commands.

#include <windows.h>

#include "window_kit/dialog_data_exchange_win32.h"
#include "window_kit/message_map_win32.h"

class DialogWindow {
public:
    // module: where the template and the dialog's other resources live; null for the program.
    explicit DialogWindow(int templateId, HINSTANCE module = nullptr);
    virtual ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Runs the dialog modally; returns the code it ended with, or -1 when it could not be made.
    INT_PTR DoModal(HWND parent = nullptr);
    // Creates the dialog without a modal loop; the caller's message loop passes messages through
    // PreTranslateMessage. False when it could not be made.
    bool Create(HWND parent = nullptr);
    // Ends a modal run with the code; a dialog made by Create is destroyed and keeps the code.
    void EndDialog(INT_PTR result);
    // Lets the dialog have the keyboard messages of a modeless run (Tab, Enter, Esc).
    bool PreTranslateMessage(MSG& message);

    HWND Handle() const { return window_; }
    HWND Item(int id) const { return window_ ? GetDlgItem(window_, id) : nullptr; }
    HINSTANCE Module() const { return module_; }
    int TemplateId() const { return templateId_; }
    bool Ended() const { return ended_; }
    INT_PTR Result() const { return result_; }

    // Moves values between the members and the controls: into the controls with save false,
    // out of them with save true.
    void UpdateData(bool save);

protected:
    // The standard initialisation: fills the controls from the members. Returns TRUE so that the
    // system gives the first control the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(DataExchange&) {}
    virtual void OnOK();      // takes the values out of the controls and ends with IDOK
    virtual void OnCancel();  // ends with IDCANCEL (also Esc and the close box)
    // The dialog's message map; a derived class tries its own table and then calls this.
    virtual MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    MessageResult OnDrawItem(WPARAM w, LPARAM l);
    void OnOkCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }

    static const MessageEntry<DialogWindow> kMessages[3];

    int templateId_;
    HINSTANCE module_;
    HWND window_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    INT_PTR result_ = 0;
};
