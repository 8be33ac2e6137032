#pragma once
// The tray icon without the system: its identity (icon id, callback message, tip) and what a
// notification from it asks for.

#include <cstdint>
#include <string>

namespace tray {

// The icon's id among the main window's tray icons and the message its notifications arrive as
// (WM_USER + 25).
inline constexpr uintptr_t kIconId = 1;
inline constexpr uint32_t kCallbackMessage = 0x0400 + 25;
inline constexpr char kTip[] = "Flerin Tavro";

// The mouse messages a notification carries in its second parameter.
inline constexpr intptr_t kMouseLeftDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
// The menu opens when the right button is released, as everywhere else in the system (0x0204 is
// WM_RBUTTONDOWN, whose following release would land in the freshly opened menu).
inline constexpr intptr_t kMouseRightUp = 0x0205;          // WM_RBUTTONUP
inline constexpr intptr_t kContextMenu = 0x007B;           // WM_CONTEXTMENU

enum class Action {
    None,             // another icon's notification, or a mouse message the icon ignores
    ShowMenu,         // the tray menu at the cursor
    RestoreToFront,   // restore the main window, remove the icon, bring the window to the front
};

// The icon's tip: the run's totals, and below them why the game is not played (pane 0's
// tooltip), cut at a word to what the tip holds (127 characters).
std::string TrayTipText(const std::string& totals, const std::string& why);
inline constexpr std::size_t kTipCapacity = 127;

// What the notification (icon id, mouse message) asks for.
Action ActionFor(uintptr_t iconId, intptr_t mouseMessage);

}  // namespace tray
