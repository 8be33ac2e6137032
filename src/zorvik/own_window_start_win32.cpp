#include "zorvik/own_window_start_win32.h"

#include <exception>
#include <filesystem>

#include "platform/browser_app_paths_win32.h"
#include "platform/browser_launch.h"
#include "record/round_log.h"
#include "settings/config.h"
#include "zorvik/program_info.h"

OwnWindowStart StartOwnWindowIfChosen(const CConfig& config) {
    OwnWindowStart own;
    if (config.GetInt(kOwnWindowSection, "OwnWindow", 0) == 0) return own;
    const std::string hint = "name one with Browser= in section [" + std::string(kOwnWindowSection) + "] of " +
                             config.Path() + ", or switch off Options > Game window of its own";
    try {
        const BrowserChoice choice = FindRegisteredBrowser(config.GetString(kOwnWindowSection, "Browser", ""), hint);
        if (choice.path.empty()) throw std::runtime_error(choice.error);
        // Beside the record of play, in the player's data folder.
        const std::string roundLog = RoundLogPath();
        if (roundLog.empty()) throw std::runtime_error("no data folder (%APPDATA%) for the browser's profile");
        const std::filesystem::path folder = std::filesystem::path(roundLog).parent_path();
        const std::string profile = (folder / "browser-profile").string();
        std::error_code ec;
        std::filesystem::create_directories(profile, ec);
        std::string zoomError;
        if (!ResetProfileZoom(profile, zoomError)) throw std::runtime_error(zoomError);
        const std::string address = config.GetString(kOwnWindowSection, "Address", program_info::kGamePageUrl);
        own.process = std::make_unique<BrowserProcess>(choice.path, OwnWindowArguments(profile, address),
                                                       (folder / "browser-output.txt").string());
        own.port = std::make_unique<BrowserDesktopPort>(std::make_unique<BrowserConnection>(own.process->TakeChannel()));
    } catch (const std::exception& e) {
        own.process.reset();
        own.port.reset();
        own.trouble = std::string("The game window of its own could not be started: ") + e.what() +
                      ". The program plays on the screen instead.";
    }
    return own;
}
