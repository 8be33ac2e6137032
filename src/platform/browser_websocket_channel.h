#pragma once
// A WebSocket client as a message channel: how Firefox's WebDriver BiDi is reached, on the loopback
// port Firefox chose. Built on websocketpp over standalone asio (Debian's packages): the framing,
// masking, fragments, ping and close handshake are the library's, none of them written here.
// Defined in browser_websocket_channel_posix.cpp: the library's threads need Boost's on mingw.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/browser_message_channel.h"

// Connects to url (ws://host:port/path) and waits up to timeoutMs for the handshake. A message
// longer than limit bytes ends the channel with an error. Null with the reason in error when the
// connection could not be made.
std::unique_ptr<MessageChannel> ConnectWebSocket(const std::string& url, std::size_t limit, int timeoutMs,
                                                 std::string& error);
