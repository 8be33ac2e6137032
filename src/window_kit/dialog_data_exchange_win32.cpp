#include "window_kit/dialog_data_exchange_win32.h"

#include <commctrl.h>

#include <vector>

#include "window_kit/window_subclass_win32.h"

void DataExchange::Control(int id, SubclassedWindow& control) {
    if (!control.Handle()) control.Attach(Item(id));
}

void DataExchange::CheckBox(int id, int& value) {
    if (saving_) {
        value = IsDlgButtonChecked(dialog_, id) == BST_CHECKED ? 1 : 0;
    } else {
        CheckDlgButton(dialog_, id, value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DataExchange::EditText(int id, std::string& value) {
    HWND edit = Item(id);
    if (!edit) return;
    if (saving_) {
        const int length = GetWindowTextLengthA(edit);
        std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
        const int got = GetWindowTextA(edit, text.data(), length + 1);
        value.assign(text.data(), static_cast<size_t>(got > 0 ? got : 0));
    } else {
        SetWindowTextA(edit, value.c_str());
    }
}

void DataExchange::ComboIndex(int id, int& index) {
    HWND combo = Item(id);
    if (!combo) return;
    if (saving_) {
        index = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    } else {
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DataExchange::SliderPosition(int id, int& position) {
    HWND slider = Item(id);
    if (!slider) return;
    if (saving_) {
        position = static_cast<int>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    } else {
        SendMessageA(slider, TBM_SETPOS, TRUE, position);
    }
}
