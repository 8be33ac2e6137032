#pragma once
// PipeMessageReader: cuts the bytes that come from the browser's debugging pipe into messages.
// Each message is one JSON text ended by a NUL byte. A message may arrive in any number of reads,
// and one read may hold many messages.
//
// The reader is bounded: a message longer than its limit (a peer gone mad, or not a browser at
// all) is an error, not a reason to grow without end. After an error the reader gives nothing
// more; the connection is to be closed with the error's words.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class PipeMessageReader {
public:
    // A frame of a large page as PNG in base64 stays well below this.
    static constexpr std::size_t kDefaultLimit = std::size_t{16} << 20;

    enum class Error {
        None,
        TooLarge,  // a message longer than the limit
        CutOff,    // the other end closed in the middle of a message
    };

    explicit PipeMessageReader(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Bytes as they came from the pipe.
    void Feed(std::string_view bytes);
    // The next whole message, without its NUL; nothing while none is complete or after an error.
    std::optional<std::string> Next();
    // The other end has closed: the whole messages still held come out of Next, and then what is
    // left unfinished is a message cut off.
    void End();
    bool Ended() const { return ended_; }

    Error LastError() const { return error_; }
    // The error in words for the player (empty without one).
    std::string ErrorText() const;

private:
    std::size_t limit_;
    std::string pending_;
    std::size_t head_ = 0;     // where the next message starts in pending_
    std::size_t scanned_ = 0;  // how far past head_ no NUL was found
    bool ended_ = false;
    Error error_ = Error::None;
};
