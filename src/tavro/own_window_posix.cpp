#include "tavro/own_window.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/browser_launch.h"
#include "settings/config.h"
#include "tavro/desktop_session.h"

OwnWindow StartOwnWindow(const std::string& browserOption, const std::string& address, const CConfig& config,
                         bool hidden) {
    const std::string hint = "name one with --browser, or with Browser= in section [" + std::string(kOwnWindowSection) +
                             "] of " + config.Path();
    const std::string setting =
        browserOption.empty() ? config.GetString(kOwnWindowSection, "Browser", "") : browserOption;
    const char* path = std::getenv("PATH");
    const BrowserChoice choice = FindBrowser(setting, path ? path : "", hint, [](const std::string& candidate) {
        std::error_code ec;
        return std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0;
    });
    if (choice.path.empty()) throw std::runtime_error(choice.error);

    const std::string page = address.empty() ? config.GetString(kOwnWindowSection, "Address", "") : address;
    if (page.empty())
        throw std::runtime_error("no address of the game's page: give it after --own-window, or as Address= in section [" +
                                 std::string(kOwnWindowSection) + "] of " + config.Path());

    OwnWindow own;
    own.browser = choice.path;
    own.profile = BrowserProfileFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (own.profile.empty()) throw std::runtime_error("no data folder for the browser's profile: set HOME");
    std::error_code ec;
    std::filesystem::create_directories(own.profile, ec);
    if (ec) throw std::runtime_error("cannot make the browser's profile folder " + own.profile + ": " + ec.message());
    std::string zoomError;
    if (!ResetProfileZoom(own.profile, zoomError)) throw std::runtime_error(zoomError);

    const bool waylandOnly = DesktopSession::FromEnvironment().IsWaylandOnly();
    std::vector<std::string> arguments = OwnWindowArguments(own.profile, page, waylandOnly);
    if (hidden) AddHiddenWindowFlags(arguments);
    own.process = std::make_unique<BrowserProcess>(choice.path, arguments, own.profile + "/../browser-output.txt");
    own.port = std::make_unique<BrowserDesktopPort>(std::make_unique<BrowserConnection>(own.process->TakeChannel()));
    return own;
}
