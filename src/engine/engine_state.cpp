#include "engine/engine_state.h"

std::string BlankStateText() { return std::string(kSpotCount, kAbsent); }
