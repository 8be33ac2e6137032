#pragma once
// BrowserConnection: the channel to the browser with the page's protocol on it, run by two threads
// of its own: one reads the browser's messages (and decodes the frames), one writes the commands.
// The user-interface thread only takes the newest facts and frame and hands commands over; it
// never waits on the browser, only on the connection's lock, which no thread holds while reading,
// writing or decoding.
//
// The connection ends when the browser closes the channel (the player closed it, or it died), when it
// sends what is not the protocol (too large, cut off, not JSON), or when the page cannot be played
// any more; Facts() then says so in words, and nothing more is sent.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "picture/image_buffer.h"
#include "platform/browser_message_channel.h"
#include "platform/browser_page_protocol.h"

// The two ends of the pipe as blocking calls.
class ByteChannel {
public:
    virtual ~ByteChannel() = default;
    // Blocks until bytes come: how many were read, 0 when the other end has closed, -1 on an error
    // or after Close.
    virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
    // The bytes whole, or false when the other end is gone or after Close.
    virtual bool Write(std::string_view bytes) = 0;
    // Wakes a Read or Write blocked on another thread; both fail from then on.
    virtual void Close() = 0;
};

// The debugging pipe as a message channel: each message one text ended by a NUL, bounded.
std::unique_ptr<MessageChannel> PipeMessages(std::unique_ptr<ByteChannel> bytes);

// What the connection knows, as the user-interface thread takes it.
struct ConnectionFacts {
    PageFacts page;
    bool ended = false;
    std::string endReason;  // why it ended, in words ("Game window closed" when the browser went)
    // Frames that differed from the one before (a page that draws the same picture again shows
    // no change).
    int changes = 0;
};

class BrowserConnection {
public:
    // Starts both threads and the protocol's session. wake, when given, is called on the reading
    // thread after each message that changed something, so a poll loop can wake up at once.
    BrowserConnection(std::unique_ptr<MessageChannel> channel, std::unique_ptr<PageProtocol> protocol,
                      std::function<void()> wake = {});
    // Chromium's: the DevTools protocol on the debugging pipe.
    explicit BrowserConnection(std::unique_ptr<ByteChannel> channel, std::function<void()> wake = {});
    // Closes the channel and joins both threads.
    ~BrowserConnection();
    BrowserConnection(const BrowserConnection&) = delete;
    BrowserConnection& operator=(const BrowserConnection&) = delete;

    ConnectionFacts Facts();
    // The newest frame into frame, when one came since the last call; false otherwise (frame is
    // left as it was).
    bool TakeFrame(ImageBuffer& frame);
    // The time (in the steady clock's milliseconds) the page last showed a change, 0 before any.
    int64_t LastFrameAt();

    // Runs f on the session under the lock and sends the commands it made.
    void Command(const std::function<void(PageProtocol&, PageProtocol::Commands&)>& f);

    // Asks the browser to close (its profile stays), then ends the connection.
    void CloseBrowser();

private:
    void ReadLoop();
    void WriteLoop();
    void Queue(PageProtocol::Commands&& commands);  // with the lock held
    void End(std::string reason);                 // with the lock held

    std::unique_ptr<MessageChannel> channel_;
    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable writable_;
    std::deque<std::string> outbox_;
    std::unique_ptr<PageProtocol> session_;
    ImageBuffer frame_;
    ImageBuffer lastDecoded_;  // the last frame as it came, to tell a change from a repaint
    bool frameFresh_ = false;
    int64_t lastFrameAt_ = 0;
    int changes_ = 0;
    bool ended_ = false;
    bool closing_ = false;
    std::string endReason_;
    std::thread reader_;
    std::thread writer_;
};
