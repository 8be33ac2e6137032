#pragma once
// What the program says about itself and every address it opens from its menus and its about
// box, in one place: our web site, our contact address, and the game's page on the portal.

#include "tavro_version.h"

namespace program_info {

// The program's name and version as the main window's title and the about box show them (the
// resources read the same macro); the bug report carries it too. The version is the project's.
inline constexpr char kVersionText[] = TAVRO_VERSION_TITLE;

// Our web site: the about box's "Website" link shows the host name and opens the home page.
inline constexpr char kWebsiteHost[] = "www.flerintavro.com";
inline constexpr char kWebsiteUrl[] = "https://www.flerintavro.com/";

// Our contact address: the about box's "Contact" link shows it and opens a new mail to it.
inline constexpr char kContactMail[] = "support@flerintavro.com";
inline constexpr char kContactMailUrl[] = "mailto:support@flerintavro.com";

// "Rooms" > "Vanta": the game's page on the portal.
inline constexpr char kGamePageUrl[] = "https://www.flerintavro.com/vanta/";

}  // namespace program_info
