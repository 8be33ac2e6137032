#include "platform/window_class_map.h"

#include <algorithm>
#include <cctype>

namespace {

struct BrowserName {
    std::string_view part;        // found in the instance or class, any case
    std::string_view engineName;  // the class of the browser's Windows build
};

// Chrome, Chromium and their --app windows (whose instance is the site's name) all carry the
// browser's name in the class.
constexpr BrowserName kBrowsers[] = {
    {"chromium", "Chrome_WidgetWin_1"},
    {"chrome", "Chrome_WidgetWin_1"},
    {"firefox", "MozillaWindowClass"},
};

bool ContainsAnyCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

std::string EngineClassName(std::string_view instance, std::string_view className) {
    for (const BrowserName& browser : kBrowsers)
        if (ContainsAnyCase(className, browser.part) || ContainsAnyCase(instance, browser.part))
            return std::string(browser.engineName);
    return std::string(className.empty() ? instance : className);
}
