#include "platform/browser_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserScale, ChromiumsForcedScaleFromItsCommandLine) {
    const struct {
        std::vector<std::string> args;
        std::optional<double> scale;
    } cases[] = {
        {{"/usr/lib/chromium/chromium", "--force-device-scale-factor=1.75", "--app=http://x/"}, 1.75},
        {{"chromium", "--force-device-scale-factor=2", "--force-device-scale-factor=1.25"}, 1.25},
        {{"chromium", "--app=http://x/"}, std::nullopt},
        {{"chromium", "--force-device-scale-factor="}, std::nullopt},
        {{"chromium", "--force-device-scale-factor=big"}, std::nullopt},
        {{"chromium", "--force-device-scale-factor=0"}, std::nullopt},
        {{"chromium", "--", "--force-device-scale-factor=3"}, std::nullopt},  // an address, not a flag
        {{"--force-device-scale-factor=3"}, std::nullopt},                     // the program's own name
    };
    for (const auto& c : cases) EXPECT_EQ(ChromiumForcedScale(c.args), c.scale) << c.args.back();
}

}  // namespace
