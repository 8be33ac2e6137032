#pragma once
// The scale a Chromium-family browser was told to draw at on its command line
// (--force-device-scale-factor=S), which it follows whatever the display's own scale says.

#include <optional>
#include <string>
#include <vector>

// The forced scale, when the command line (program name first) gives a usable one (above 0, at
// most 8); the last one given counts, as in Chromium.
std::optional<double> ChromiumForcedScale(const std::vector<std::string>& args);
