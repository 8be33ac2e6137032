#pragma once
// One message of the ticker file.

#include <ctime>
#include <string>

struct TickerEntry {
    std::tm start{};    // first moment the entry may show (local standard time)
    std::tm end{};      // last moment the entry may show
    int duration = 0;   // seconds after the ticker window appears during which it may show
    std::string tag;    // compared exactly with the ticker's tags
    std::string text;   // the message
};
