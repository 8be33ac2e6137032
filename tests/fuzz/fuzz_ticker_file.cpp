// Any bytes as a downloaded ticker file: parsing, composing the line at extreme times and levels,
// and scrolling it must neither crash nor break the file's rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "ticker/ticker_file.h"
#include "ticker/ticker_scroll.h"
#include "ticker/ticker_text.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::vector<TickerEntry> entries;
    ParseTickerFile(file, entries);

    // Five counted lines per entry, none of them holding a line break or the NUL that ends the file.
    Check(entries.size() * 5 <= size);
    for (const TickerEntry& e : entries) {
        for (const std::string* line : {&e.tag, &e.text}) {
            Check(!line->empty());
            Check(line->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        }
    }

    for (const std::time_t now : {std::time_t{0}, std::time_t{1552647600}, std::time_t{-1}}) {
        for (const int level : {0, 1, 1 << 30}) {
            std::string text;
            ComposeText(entries, DefaultTickerTags(), level, text, now);
            TickerScroll scroll;
            for (const size_t fit : {size_t{0}, size_t{3}, text.size() / 2, text.size()}) {
                const std::string line = scroll.Next(text, fit);
                Check(fit >= text.size() ? line == text : line.size() <= 2 * text.size() + 5);
                Check(text.empty() || scroll.Position() < text.size());
            }
        }
    }
    return 0;
}
