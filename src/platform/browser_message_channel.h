#pragma once
// MessageChannel: the transport under a browser's protocol, whole messages both ways. Standard
// types only: the WebSocket client's file, built as C++17, includes it too.

#include <string>
#include <string_view>

// Whole messages both ways, as blocking calls: the pipe's NUL-ended texts, or a WebSocket's
// messages.
class MessageChannel {
public:
    virtual ~MessageChannel() = default;
    // Blocks until a whole message comes: true with it in message. False when the channel has
    // ended: error says why, or is empty when the other end simply closed.
    virtual bool Read(std::string& message, std::string& error) = 0;
    // The message whole, or false when the other end is gone or after Close.
    virtual bool Write(std::string_view message) = 0;
    // Wakes a Read or Write blocked on another thread; both fail from then on.
    virtual void Close() = 0;
};
