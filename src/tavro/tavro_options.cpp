#include "tavro/tavro_options.h"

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

std::string TavroUsage() {
    return "usage: tavro [--autoplay] [--always-play-again] [--play-time H] [--rounds N] [--scale S] "
           "[--display D]\n"
           "       tavro --stats [--days N]\n"
           "       tavro --help | --version\n"
           "  --play-time H   unattended play for H hours: 1, 2, 4, 8, 16, 24 or never\n"
           "  --rounds N      end after N counted rounds\n"
           "  --scale S       display scale, 0.5 to 4 (default: Xft.dpi / 96)\n"
           "  --display D     the X display (default: $DISPLAY)\n"
           "  --stats         the rounds played: per hour of the last 24 hours\n"
           "  --days N        with --stats: per day of the last N days (1 to 3660)\n";
}

std::string TavroVersionLine() { return "tavro (Flerin Tavro) " TAVRO_VERSION "\n"; }

std::optional<TavroOptions> ParseTavroOptions(const std::vector<std::string>& args, std::string& error) {
    TavroOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--autoplay") {
            options.autoPlay = true;
        } else if (arg == "--always-play-again") {
            options.alwaysPlayAgain = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--play-time" || arg == "--rounds" || arg == "--scale" || arg == "--display" ||
                   arg == "--days") {
            if (i + 1 >= args.size()) {
                error = "missing value after " + arg;
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--play-time") {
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
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (options.days > 0 && !options.stats) {
        error = "--days goes with --stats";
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

std::string TavroPicturesFolder(const std::string& programFolder, const std::string& buildTreeFolder) {
    if (!programFolder.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(programFolder).parent_path() / "share" / "flerin-tavro" / "templates";
        std::error_code error;
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return buildTreeFolder;
}
