#pragma once
// Which requests the demo's web server answers. It listens on 127.0.0.1, but every page open in
// the same browser can send requests there, and a page of another site can even reach it under
// its own host name (DNS rebinding). So a request is answered only when its Host header names this
// server (127.0.0.1 or localhost with its port) and, when the browser says where the request comes
// from (an Origin header, which browsers send with every POST), that is this server's own page.

#include <cstddef>
#include <optional>
#include <string_view>

namespace vanta {

bool IsOwnPageRequest(std::string_view host, std::optional<std::string_view> origin, int port);

// The longest input line the page sends is a few dozen bytes; a longer body is refused unread.
inline constexpr std::size_t kMaxInputBodyBytes = 256;

// Whether a request's Content-Length header announces a body the server will not read: longer
// than kMaxInputBodyBytes, or no number at all.
bool AnnouncesTooLargeBody(std::string_view contentLength);

}  // namespace vanta
