#include "ticker/ticker_source.h"

#include <cstdlib>

std::string TickerUrlFrom(const char* variableValue) {
    if (variableValue != nullptr && variableValue[0] != '\0') return variableValue;
    return kDefaultTickerUrl;
}

std::string TickerUrl() { return TickerUrlFrom(std::getenv(kTickerUrlVariable)); }
