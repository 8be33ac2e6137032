// tavro --teach on the X11 desktop: the picture under the pointer in the window it is over, the
// player's own pictures folder to keep them in, and the terminal for everything said.

#include <cstdlib>
#include <iostream>

#include "engine/game_picture_teacher.h"
#include "engine/template_library.h"
#include "platform/program_location.h"
#include "platform/x11_desktop_port.h"
#include "settings/config.h"
#include "shell/assistant.h"
#include "tavro/tavro_options.h"
#include "tavro/tavro_teach.h"
#include "tavro/terminal_teaching.h"

int RunTavroTeaching(const TavroOptions& options) {
    X11DesktopPort desktop(options.display);
    const std::string settingsPath = TavroSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const CConfig config(settingsPath.empty() ? program_files::kSettingsFile : settingsPath);
    const PictureSetup setup = PictureSetup::FromSystem(config, TavroPicturesFolder(ProgramFolder(), TAVRO_TEMPLATES_DIR));
    // Checked against what the program itself reads: the player's own folder first, then the
    // built-in pictures.
    TemplateLibrary library = MakePlayerTemplateLibrary({setup.folders.own}, setup.builtInFolder, setup.hideBuiltIn);
    // Kept in the player's own folder only: beside the program lies /usr/bin.
    GamePictureStore store(PictureFolders{"", setup.folders.own});
    GamePictureTeacher teacher(desktop, library, store);
    std::cout << "tavro: teaching the game's pictures; kept ones go to " << setup.folders.own << "\n"
              << "Open the game in the browser at page zoom 100 %. Each screen's anchor comes before its buttons.\n";
    TeachingTerminal terminal{std::cin, std::cout, [&] { return desktop.CursorPos(); },
                              [&](Point at) { return desktop.RootAncestor(desktop.WindowFromPoint(at)); }};
    TeachPictures(teacher, terminal);
    return tavro_exit::kEnded;
}
