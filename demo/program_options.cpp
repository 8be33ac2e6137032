#include "demo/program_options.h"

#include <charconv>

namespace vanta {
namespace {

bool ToInt(const std::string& text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions options;
    int64_t width = OuterWidth(options.window), height = OuterHeight(options.window);
    int64_t x = options.window.left, y = options.window.top;
    int64_t gameX = options.game.gameOffset.x, gameY = options.game.gameOffset.y;
    int64_t seed = static_cast<int64_t>(options.game.seed);
    int64_t artwork = options.game.artwork;
    int64_t scale = 0;
    const struct {
        const char* name;
        int64_t* value;
    } numbers[] = {{"--seed", &seed},     {"--x", &x},           {"--y", &y},          {"--width", &width},
                   {"--height", &height}, {"--game-x", &gameX}, {"--game-y", &gameY}, {"--artwork", &artwork},
                   {"--scale", &scale}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i + 1 >= args.size()) {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (arg == "--log") {
            options.logPath = value;
            continue;
        }
        bool known = false;
        for (const auto& n : numbers) {
            if (arg != n.name) continue;
            known = true;
            if (!ToInt(value, *n.value)) {
                error = "not a number: " + arg + " " + value;
                return std::nullopt;
            }
        }
        if (!known) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (width < 100 || height < 100 || width > 16384 || height > 16384) {
        error = "window size out of range";
        return std::nullopt;
    }
    for (const int64_t v : {x, y, gameX, gameY}) {
        if (v < -100000 || v > 100000) {
            error = "position out of range";
            return std::nullopt;
        }
    }
    if (artwork != 1 && artwork != 2) {
        error = "artwork must be 1 or 2";
        return std::nullopt;
    }
    options.game.artwork = static_cast<int>(artwork);
    if (scale != 0 && (scale < 25 || scale > 500)) {
        error = "scale out of range";
        return std::nullopt;
    }
    options.scalePercent = static_cast<int32_t>(scale);
    options.window = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
                      static_cast<int32_t>(y + height)};
    options.game.gameOffset = {static_cast<int32_t>(gameX), static_cast<int32_t>(gameY)};
    options.game.seed = static_cast<uint64_t>(seed);
    return options;
}

}  // namespace vanta
