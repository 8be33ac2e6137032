#include "demo/web/web_request_guard.h"

#include <string>

namespace vanta {

namespace {

bool IsOwnHost(std::string_view host, int port) {
    const std::string suffix = ":" + std::to_string(port);
    return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

}  // namespace

bool IsOwnPageRequest(std::string_view host, std::optional<std::string_view> origin, int port) {
    if (!IsOwnHost(host, port)) return false;
    if (!origin) return true;
    constexpr std::string_view kScheme = "http://";
    return origin->substr(0, kScheme.size()) == kScheme && IsOwnHost(origin->substr(kScheme.size()), port);
}

bool AnnouncesTooLargeBody(std::string_view contentLength) {
    if (contentLength.empty()) return true;
    std::size_t length = 0;
    for (const char c : contentLength) {
        if (c < '0' || c > '9') return true;
        length = length * 10 + static_cast<std::size_t>(c - '0');
        if (length > kMaxInputBodyBytes) return true;  // before it can wrap
    }
    return false;
}

}  // namespace vanta
