#include "zorvik/menu_command_table.h"

#include "resource_ids.h"

namespace menus {

std::optional<Command> CommandFor(int id) {
    switch (id) {
        case ID_PROGRAM_OPTIONS:
        case ID_TRAY_OPTIONS: return Command::ProgramOptions;
        case ID_GAME_PICTURES:
        case ID_TRAY_GAME_PICTURES: return Command::GamePictures;
        case ID_STATISTICS:
        case ID_TRAY_STATISTICS: return Command::Statistics;
        case ID_OWN_WINDOW: return Command::OwnWindow;
        case ID_REQUEST_FEATURE: return Command::RequestAFeature;
        case ID_ROOM_VANTA: return Command::GamePage;
        case ID_ABOUT: return Command::About;
        case ID_WEBSITE: return Command::Website;
        case ID_INSTRUCTIONS: return Command::Instructions;
        case ID_BUG_REPORT: return Command::BugReport;
        case ID_TRAY_RESTORE: return Command::Restore;
        case ID_APP_EXIT: return Command::Exit;
        default: return std::nullopt;
    }
}

}  // namespace menus
