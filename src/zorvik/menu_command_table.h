#pragma once
// The commands of the menu bar (menu 129) and of the tray menu (menu 137), by command id.

#include <optional>

namespace menus {

enum class Command {
    ProgramOptions,   // "Program options" and the tray's "Options": the options dialog
    GamePictures,     // "Game pictures..." (both menus): the window that teaches the game's pictures
    Statistics,       // "Statistics..." (both menus): the window with the figures of the round log
    OwnWindow,        // "Game window of its own": play in a browser of the program's own from the next start on, or not
    RequestAFeature,  // the support library's RequestAFeature
    GamePage,         // "Rooms" > "Vanta": the game's page on the portal
    About,            // "About Flerin Tavro": the about box
    Website,          // the support library's Forum
    Instructions,     // the support library's HelpFile
    BugReport,        // the support library's BugReport
    Restore,          // the tray's "Restore": back from the tray, not brought to the front
    Exit,             // the tray's "Exit": closes the main window
};

// The command of a menu item's id; nothing for an id neither menu carries.
std::optional<Command> CommandFor(int id);

}  // namespace menus
