#pragma once
// The string each paint of the ticker line draws. A text that fits the strip is drawn as it is;
// a longer one starts one character later on every paint and wraps with " ... " between its end
// and its start.

#include <cstddef>
#include <string>

class TickerScroll {
public:
    // The string to draw for `text` when `fit` of its characters fit the strip; moves on by one
    // character when the text does not fit.
    std::string Next(const std::string& text, size_t fit);

    size_t Position() const { return position_; }

private:
    size_t position_ = 0;
};
