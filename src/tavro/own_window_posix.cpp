#include "tavro/own_window.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/browser_bidi_session.h"
#include "platform/browser_firefox_launch.h"
#include "platform/browser_launch.h"
#include "platform/browser_message_reader.h"
#include "platform/browser_websocket_channel.h"
#include "settings/config.h"
#include "tavro/desktop_session.h"

namespace {

// How long Firefox may take to start and say where its BiDi listens, and then to answer.
constexpr auto kFirefoxStart = std::chrono::seconds(30);
constexpr int kFirefoxHandshakeMs = 10000;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Firefox with a profile of tavro's own, driven over WebDriver BiDi on the loopback port it chose.
// hidden: headless, without a window.
OwnWindow StartFirefox(const std::string& program, const std::string& page, bool hidden) {
    OwnWindow own;
    own.browser = program;
    own.transport = "WebDriver BiDi on a loopback port";
    own.profile = FirefoxProfileFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (own.profile.empty()) throw std::runtime_error("no data folder for the browser's profile: set HOME");
    std::error_code ec;
    std::filesystem::create_directories(own.profile, ec);
    if (ec) throw std::runtime_error("cannot make the browser's profile folder " + own.profile + ": " + ec.message());
    std::string error;
    if (!WriteFirefoxUserPrefs(own.profile, error)) throw std::runtime_error(error);

    const std::string log = own.profile + "/../firefox-output.txt";
    std::vector<std::string> arguments = FirefoxArguments(own.profile);
    if (hidden) arguments.push_back("--headless");
    own.process = std::make_unique<BrowserProcess>(program, arguments, log);
    std::string address;
    const auto until = std::chrono::steady_clock::now() + kFirefoxStart;
    while ((address = BidiSessionAddress(ReadWhole(log))).empty()) {
        if (own.process->HasEnded()) {
            const std::string said = own.process->LastOutput();
            throw std::runtime_error("the browser ended before it showed the game's page" +
                                     (said.empty() ? std::string() : ": " + said));
        }
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("Firefox did not say where its WebDriver BiDi listens within 30 s (see " + log + ")");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::unique_ptr<MessageChannel> channel =
        ConnectWebSocket(address, PipeMessageReader::kDefaultLimit, kFirefoxHandshakeMs, error);
    if (!channel) throw std::runtime_error(error);
    own.port = std::make_unique<BrowserDesktopPort>(
        std::make_unique<BrowserConnection>(std::move(channel), std::make_unique<BidiSession>(page)));
    return own;
}

}  // namespace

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

    if (IsFirefox(choice.path)) return StartFirefox(choice.path, page, hidden);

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
