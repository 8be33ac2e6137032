#include "tavro/tavro_options.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/program_location.h"
#include "settings/config.h"
#include "settings/settings_record.h"
#include "tavro_version.h"

namespace {

// The play time table's hours, by index; "never" is the last entry.
std::optional<int32_t> PlayTimeIndex(const std::string& text) {
    if (text == "never") return kNeverStopPlayTime;
    for (int32_t i = 0; i < kNeverStopPlayTime; ++i)
        if (const auto ms = PlayTimeMilliseconds(i); ms && std::to_string(*ms / 3600000u) == text) return i;
    return std::nullopt;
}

std::optional<int32_t> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

std::optional<double> ScaleValue(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0.5 || value > 4.0) return std::nullopt;
    return value;
}

// Ten years of days: more would print a bar per day that nobody reads.
constexpr int32_t kMostStatsDays = 3660;

}  // namespace

const std::vector<TavroOptionHelp>& TavroOptionTable() {
    static const std::vector<TavroOptionHelp> table = {
        {"--autoplay", "", "switch AutoPlay on as soon as the game is located"},
        {"--always-play-again", "", "start the next round unattended when a round ends"},
        {"--play-time", "H", "unattended play for H hours: 1, 2, 4, 8, 16, 24 or never"},
        {"--rounds", "N", "end after N counted rounds"},
        {"--scale", "S", "display scale, 0.5 to 4 (default: Xft.dpi / 96)"},
        {"--display", "D", "the X display (default: $DISPLAY)"},
        {"--own-window", "", "play in a browser window of tavro's own, at URL (default: Address= in [OWN-WINDOW] of the "
                             "settings); your pointer is never moved"},
        {"--hidden", "", "with --own-window: the browser shows no window (log in once without it); typing elsewhere "
                         "is then safe"},
        {"--browser", "P", "with --own-window: the browser to start (default: Browser= in [OWN-WINDOW], else "
                           "chromium, google-chrome or chromium-browser on the PATH, then firefox-esr or firefox)"},
        {"--stats", "", "the rounds played: per hour of the last 24 hours"},
        {"--teach", "", "teach tavro the game's pictures, one after another, here in the terminal"},
        {"--days", "N", "with --stats: per day of the last N days (1 to 3660)"},
        {"--help", "", "this text (also -h)"},
        {"--version", "", "the program's version"},
    };
    return table;
}

std::string TavroUsage() {
    std::string text =
        "usage: tavro [--autoplay] [--always-play-again] [--play-time H] [--rounds N] [--scale S] "
        "[--display D]\n"
        "       tavro --own-window [URL] [--browser P] [--hidden] [--autoplay] [--always-play-again] [--play-time H] "
        "[--rounds N]\n"
        "       tavro --stats [--days N]\n"
        "       tavro --teach [--display D]\n"
        "       tavro --help | --version\n";
    for (const TavroOptionHelp& option : TavroOptionTable()) {
        std::string name = std::string(option.name) + (option.value[0] ? std::string(" ") + option.value : "");
        name.resize(std::max<std::size_t>(name.size() + 2, 22), ' ');
        text += "  " + name + option.says + "\n";
    }
    text += "exit codes:\n";
    for (const TavroExitHelp& code : TavroExitTable())
        text += "  " + std::to_string(code.code) + "  " + code.says + "\n";
    return text;
}

const std::vector<TavroExitHelp>& TavroExitTable() {
    static const std::vector<TavroExitHelp> table = {
        {tavro_exit::kEnded, "ended normally, the game played or watched"},
        {tavro_exit::kTrouble, "could not run or could not save the settings (the reason is on standard error)"},
        {tavro_exit::kUsage, "the command line is wrong"},
        {tavro_exit::kGameNeverFound, "stopped before the game was ever found"},
        {tavro_exit::kNoXDisplay, "no X display to work on (a Wayland session without XWayland)"},
    };
    return table;
}

std::string TavroVersionLine() { return "tavro (Flerin Tavro) " TAVRO_VERSION "\n"; }

std::optional<TavroOptions> ParseTavroOptions(const std::vector<std::string>& args, std::string& error) {
    TavroOptions options;
    const std::vector<TavroOptionHelp>& table = TavroOptionTable();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i] == "-h" ? "--help" : args[i];
        const auto known = std::find_if(table.begin(), table.end(), [&](const TavroOptionHelp& o) { return arg == o.name; });
        if (known == table.end()) {
            error = "unknown option " + args[i];
            return std::nullopt;
        }
        if (known->value[0] && i + 1 >= args.size()) {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        const std::string value = known->value[0] ? args[++i] : std::string();
        if (arg == "--autoplay") {
            options.autoPlay = true;
        } else if (arg == "--always-play-again") {
            options.alwaysPlayAgain = true;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--teach") {
            options.teach = true;
        } else if (arg == "--own-window") {
            options.ownWindow = true;
            // The address is optional: the next word is it unless it is another option.
            if (i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) options.address = args[++i];
        } else if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--browser") {
            options.browser = value;
            if (value.empty()) error = "--browser takes the browser to start";
        } else if (arg == "--play-time") {
            options.playTime = PlayTimeIndex(value);
            if (!options.playTime) error = "--play-time takes 1, 2, 4, 8, 16, 24 or never, not " + value;
        } else if (arg == "--rounds") {
            const auto n = WholeNumber(value);
            if (!n || *n < 1) error = "--rounds takes a number of at least 1, not " + value;
            options.rounds = n.value_or(0);
        } else if (arg == "--days") {
            const auto n = WholeNumber(value);
            if (!n || *n < 1 || *n > kMostStatsDays) error = "--days takes a number from 1 to 3660, not " + value;
            options.days = n.value_or(0);
        } else if (arg == "--scale") {
            options.scale = ScaleValue(value);
            if (!options.scale) error = "--scale takes a number from 0.5 to 4, not " + value;
        } else {
            options.display = value;
        }
        if (!error.empty()) return std::nullopt;
    }
    if (options.days > 0 && !options.stats) {
        error = "--days goes with --stats";
        return std::nullopt;
    }
    if ((!options.browser.empty() || options.hidden) && !options.ownWindow) {
        error = std::string(options.hidden ? "--hidden" : "--browser") + " goes with --own-window";
        return std::nullopt;
    }
    if (options.ownWindow && (options.scale || !options.display.empty())) {
        error = "--own-window plays the page at its own scale, on no display of tavro's: no --scale or --display";
        return std::nullopt;
    }
    return options;
}

std::string TavroSettingsPath(const char* xdgConfigHome, const char* home) {
    std::string folder;
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        folder = xdgConfigHome;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/flerin-tavro/" + program_files::kSettingsFile;
}

std::string TeachWhere(const std::string& userFolder) {
    const std::string folder = userFolder.empty() ? "$XDG_DATA_HOME/zorvik/templates" : userFolder;
    return "with tavro --teach, which keeps them in " + folder + " (man tavro)";
}

std::string TavroPicturesFolder(const std::string& programFolder, const std::string& buildTreeFolder) {
    if (!programFolder.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(programFolder).parent_path() / "share" / "flerin-tavro" / "templates";
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return buildTreeFolder;
}
