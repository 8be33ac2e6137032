// The dialog framework on real windows: data exchange in both directions on the options dialog's
// template, message-map commands and notifications, and control subclassing.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "window_kit/dialog_window_win32.h"
#include "window_kit/window_subclass_win32.h"
#include "resource_ids.h"
#include "shell/window_test_support_win32.h"

using namespace win32_test;

namespace {

class OptionsLikeDialog : public DialogWindow {
public:
    OptionsLikeDialog() : DialogWindow(IDD_PROGRAM_OPTIONS) {}

    int alwaysOnTop = 1;
    int alwaysHint = 0;
    std::string soundFile = "Zorvik.wav";
    int playTime = 3;
    int speed = 7;
    int selectionChanges = 0;
    int defaults = 0;

protected:
    BOOL OnInitDialog() override {
        for (const char* item : {"1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"}) {
            SendMessageA(Item(IDC_PLAY_TIME), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        SendMessageA(Item(IDC_PLAY_SPEED), TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
        return DialogWindow::OnInitDialog();
    }
    void DoDataExchange(DataExchange& exchange) override {
        exchange.CheckBox(IDC_ALWAYS_ON_TOP, alwaysOnTop);
        exchange.CheckBox(IDC_ALWAYS_HINT, alwaysHint);
        exchange.EditText(IDC_SOUND_FILE, soundFile);
        exchange.ComboIndex(IDC_PLAY_TIME, playTime);
        exchange.SliderPosition(IDC_PLAY_SPEED, speed);
    }
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override {
        if (const MessageResult r = DispatchMessageMap(*this, kMessages, message, w, l); r.handled) return r;
        return DialogWindow::HandleMessage(message, w, l);
    }

private:
    void OnSelectionChange() { ++selectionChanges; }
    void OnDefaults() { ++defaults; }
    static constexpr MessageEntry<OptionsLikeDialog> kMessages[] = {
        OnCommandCode(IDC_PLAY_TIME, CBN_SELCHANGE, &OptionsLikeDialog::OnSelectionChange),
        OnCommand(IDC_DEFAULTS, &OptionsLikeDialog::OnDefaults),
    };
};

void RegisterCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

}  // namespace

TEST(DialogFramework, DataExchangeBothWays) {
    RegisterCommonControls();
    OptionsLikeDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND w = dialog.Handle();
    EXPECT_EQ(IsDlgButtonChecked(w, IDC_ALWAYS_ON_TOP), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(w, IDC_ALWAYS_HINT), BST_UNCHECKED);
    char text[64] = {};
    GetDlgItemTextA(w, IDC_SOUND_FILE, text, sizeof(text));
    EXPECT_STREQ(text, "Zorvik.wav");
    EXPECT_EQ(SendMessageA(dialog.Item(IDC_PLAY_TIME), CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageA(dialog.Item(IDC_PLAY_SPEED), TBM_GETPOS, 0, 0), 7);

    CheckDlgButton(w, IDC_ALWAYS_ON_TOP, BST_UNCHECKED);
    CheckDlgButton(w, IDC_ALWAYS_HINT, BST_CHECKED);
    SetDlgItemTextA(w, IDC_SOUND_FILE, "C:\\sounds\\a b.wav");
    SendMessageA(dialog.Item(IDC_PLAY_TIME), CB_SETCURSEL, 6, 0);
    SendMessageA(dialog.Item(IDC_PLAY_SPEED), TBM_SETPOS, TRUE, 10);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.alwaysOnTop, 0);
    EXPECT_EQ(dialog.alwaysHint, 1);
    EXPECT_EQ(dialog.soundFile, "C:\\sounds\\a b.wav");
    EXPECT_EQ(dialog.playTime, 6);
    EXPECT_EQ(dialog.speed, 10);

    SendMessageA(dialog.Item(IDC_PLAY_TIME), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.playTime, -1) << "no selection";
}

TEST(DialogFramework, CommandsNotificationsOkAndCancel) {
    RegisterCommonControls();
    OptionsLikeDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    HWND w = dialog.Handle();
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dialog.Item(IDC_PLAY_TIME)));
    SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_DROPDOWN), reinterpret_cast<LPARAM>(dialog.Item(IDC_PLAY_TIME)));
    SendMessageA(dialog.Item(IDC_DEFAULTS), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.selectionChanges, 1) << "only the named notification";
    EXPECT_EQ(dialog.defaults, 1);
    EXPECT_FALSE(dialog.Ended());

    CheckDlgButton(w, IDC_ALWAYS_HINT, BST_CHECKED);
    SendMessageA(dialog.Item(IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_EQ(dialog.alwaysHint, 1) << "OK takes the values out of the controls";
    EXPECT_EQ(dialog.Handle(), nullptr);

    OptionsLikeDialog cancelled;
    ASSERT_TRUE(cancelled.Create(nullptr));
    CheckDlgButton(cancelled.Handle(), IDC_ALWAYS_HINT, BST_CHECKED);
    PostMessageA(cancelled.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpPending(&cancelled);
    EXPECT_TRUE(cancelled.Ended());
    EXPECT_EQ(cancelled.Result(), IDCANCEL);
    EXPECT_EQ(cancelled.alwaysHint, 0) << "Cancel leaves the members";
}

namespace {
struct CountingEdit : SubclassedWindow {
    int chars = 0;
    bool preSubclassed = false;
    void PreSubclass() override { preSubclassed = true; }
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_CHAR) {
            ++chars;
            if (w == 'x') return Handled();  // swallowed: the control never sees it
        }
        return SubclassedWindow::HandleMessage(message, w, l);
    }
};
}  // namespace

TEST(DialogFramework, SubclassedControlSeesMessagesFirstAndLetsGoWhenDestroyed) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    CountingEdit control;
    ASSERT_TRUE(control.Attach(edit));
    EXPECT_TRUE(control.preSubclassed);
    CountingEdit second;
    EXPECT_FALSE(second.Attach(edit)) << "one owner per window";

    SendMessageA(edit, WM_CHAR, 'a', 0);
    SendMessageA(edit, WM_CHAR, 'x', 0);
    SendMessageA(edit, WM_CHAR, 'b', 0);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(control.chars, 3);

    DestroyWindow(edit);
    EXPECT_EQ(control.Handle(), nullptr);
}

TEST(DialogFramework, DetachGivesTheControlBack) {
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    {
        CountingEdit control;
        ASSERT_TRUE(control.Attach(edit));
    }  // the object goes first
    SendMessageA(edit, WM_CHAR, 'x', 0);
    char text[16] = {};
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "x");
    CountingEdit again;
    EXPECT_TRUE(again.Attach(edit));
    DestroyWindow(edit);
}
