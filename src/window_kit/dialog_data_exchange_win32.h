#pragma once
// Dialog data exchange: moves values between a dialog's members and its controls, in the
// direction the exchange was made for. A dialog lists its bindings once, in DoDataExchange.

#include <windows.h>

#include <string>

class SubclassedWindow;

class DataExchange {
public:
    DataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    // true: controls to members; false: members to controls.
    bool Saving() const { return saving_; }

    // Binds a control object to the control with this id; an object that is already bound
    // stays as it is.
    void Control(int id, SubclassedWindow& control);
    // A check box as 0 or 1.
    void CheckBox(int id, int& value);
    // The text of an edit box.
    void EditText(int id, std::string& value);
    // The selected item of a combo box; -1 for none.
    void ComboIndex(int id, int& index);
    // The position of a slider (track bar).
    void SliderPosition(int id, int& position);

private:
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }

    HWND dialog_;
    bool saving_;
};
