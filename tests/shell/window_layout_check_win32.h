#pragma once
// Whether a window's controls are laid out so that a person can read them, at whatever display
// scale the window was made: every shown control inside the client area, no two shown controls
// on top of each other (a group box holds the controls inside it), and each text fitting its
// control in the font the control draws it with. The screenshot tests run it at every scale.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "window_kit/gdi_objects_win32.h"

namespace win32_test {

struct LaidOutControl {
    HWND window;
    RECT place;  // in the parent's client coordinates
    std::string className;
    std::string text;
    LONG_PTR style;
};

inline std::vector<LaidOutControl> ShownControls(HWND parent) {
    std::vector<LaidOutControl> controls;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        LaidOutControl c{child, {}, {}, {}, GetWindowLongPtrA(child, GWL_STYLE)};
        GetWindowRect(child, &c.place);
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&c.place), 2);
        char name[64] = {};
        GetClassNameA(child, name, sizeof(name));
        c.className = name;
        const int length = GetWindowTextLengthA(child);
        if (length > 0) {
            c.text.resize(static_cast<size_t>(length) + 1);
            GetWindowTextA(child, c.text.data(), length + 1);
            c.text.resize(static_cast<size_t>(length));
        }
        controls.push_back(std::move(c));
    }
    return controls;
}

inline bool IsGroupBox(const LaidOutControl& c) {
    return _stricmp(c.className.c_str(), "Button") == 0 && (c.style & BS_TYPEMASK) == BS_GROUPBOX;
}

inline bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool Overlapping(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The room a control's text has (client pixels) and whether it may wrap; false when the control
// draws no text of its own that could be cut (edits, lists, trackbars, icons, owner-drawn).
inline bool TextRoom(const LaidOutControl& c, RECT& room, bool& wraps) {
    GetClientRect(c.window, &room);
    wraps = false;
    if (c.text.empty()) return false;
    if (_stricmp(c.className.c_str(), "Static") == 0) {
        const LONG_PTR kind = c.style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) return false;
        if (c.style & SS_ELLIPSISMASK) return false;  // cut with an ellipsis on purpose
        wraps = kind != SS_LEFTNOWORDWRAP;
        return true;
    }
    if (_stricmp(c.className.c_str(), "Button") != 0) return false;
    const LONG_PTR kind = c.style & BS_TYPEMASK;
    if (kind == BS_OWNERDRAW || (c.style & (BS_ICON | BS_BITMAP))) return false;
    wraps = (c.style & BS_MULTILINE) != 0;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
        kind == BS_3STATE || kind == BS_AUTO3STATE) {
        if (c.style & BS_PUSHLIKE) {
            InflateRect(&room, -GetSystemMetrics(SM_CXEDGE) * 2, 0);
        } else {
            room.left += GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE);
        }
    } else if (kind == BS_GROUPBOX) {
        room.left += GetSystemMetrics(SM_CXEDGE) * 4;  // the frame line left and right of the title
        room.right -= GetSystemMetrics(SM_CXEDGE) * 4;
    } else {
        InflateRect(&room, -GetSystemMetrics(SM_CXEDGE) * 2, -GetSystemMetrics(SM_CYEDGE));
    }
    return true;
}

// What of the controls' layout is wrong, one line each; empty when nothing is.
inline std::vector<std::string> LayoutFaults(HWND parent) {
    std::vector<std::string> faults;
    RECT client{};
    GetClientRect(parent, &client);
    const std::vector<LaidOutControl> controls = ShownControls(parent);
    auto name = [](const LaidOutControl& c) {
        return c.className + " " + std::to_string(GetDlgCtrlID(c.window)) + " \"" + c.text + "\"";
    };
    for (const LaidOutControl& c : controls) {
        if (!Inside(c.place, client))
            faults.push_back(name(c) + " reaches outside the client area (" + std::to_string(c.place.right) + "," +
                             std::to_string(c.place.bottom) + " of " + std::to_string(client.right) + "," +
                             std::to_string(client.bottom) + ")");
        RECT room{};
        bool wraps = false;
        if (!TextRoom(c, room, wraps)) continue;
        WindowDC dc(c.window);
        SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(c.window, WM_GETFONT, 0, 0)));
        RECT needed{0, 0, room.right - room.left, 0};
        const UINT format = DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
        DrawTextA(dc.get(), c.text.c_str(), static_cast<int>(c.text.size()), &needed, format);
        const LONG roomWidth = room.right - room.left;
        const LONG roomHeight = room.bottom - room.top;
        if (needed.right > roomWidth || (wraps && needed.bottom > roomHeight) ||
            (!wraps && needed.bottom > roomHeight + 2))
            faults.push_back(name(c) + " needs " + std::to_string(needed.right) + " x " +
                             std::to_string(needed.bottom) + " and has " + std::to_string(roomWidth) + " x " +
                             std::to_string(roomHeight));
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const LaidOutControl& a = controls[i];
            const LaidOutControl& b = controls[j];
            if (!Overlapping(a.place, b.place)) continue;
            if ((IsGroupBox(a) && Inside(b.place, a.place)) || (IsGroupBox(b) && Inside(a.place, b.place))) continue;
            faults.push_back(name(a) + " and " + name(b) + " overlap");
        }
    }
    return faults;
}

// The faults as one text for a test's message.
inline std::string FaultList(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    return text;
}

}  // namespace win32_test
