#include <cstdlib>

#include "record/round_log.h"

std::string RoundLogPath() { return RoundLogPathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }
