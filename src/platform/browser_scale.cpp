#include "platform/browser_scale.h"

#include <cstdlib>
#include <string_view>

std::optional<double> ChromiumForcedScale(const std::vector<std::string>& args) {
    constexpr std::string_view kFlag = "--force-device-scale-factor=";
    std::optional<double> scale;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--") break;  // what follows is an address, not a flag
        if (args[i].compare(0, kFlag.size(), kFlag) != 0) continue;
        const std::string value = args[i].substr(kFlag.size());
        char* end = nullptr;
        const double s = std::strtod(value.c_str(), &end);
        if (!value.empty() && *end == '\0' && s > 0 && s <= 8) scale = s;
    }
    return scale;
}
