#pragma once
// The state text tests write most: blank but for the given positions, which are present.

#include <initializer_list>
#include <string>

#include "engine/state_text.h"

inline std::string StateWith(std::initializer_list<int32_t> present) {
    std::string text = BlankStateText();
    for (int32_t p : present) text[static_cast<std::size_t>(p)] = kPresent;
    return text;
}
