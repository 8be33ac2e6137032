#pragma once
// A stand-in for the browser at the other end of the debugging pipe, in memory: it answers the
// few commands the page session sends as Chromium does (one page, its frames, its tab state),
// records the mouse events it gets, and can send what a broken peer sends.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "picture/image_buffer.h"
#include "platform/browser_connection.h"

// Two ends of an in-memory pipe pair.
class MemoryPipes {
public:
    struct Direction {
        std::string bytes;
        bool closed = false;      // the writer is gone
        bool readerGone = false;  // nobody reads any more
    };
    std::mutex mutex;
    std::condition_variable changed;
    Direction toBrowser, fromBrowser;
};

class MemoryChannel final : public ByteChannel {
public:
    MemoryChannel(std::shared_ptr<MemoryPipes> pipes, bool browserSide) : pipes_(std::move(pipes)), browser_(browserSide) {}
    ~MemoryChannel() override;
    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    bool Write(std::string_view bytes) override;
    void Close() override;
    // This side writes no more: the other side reads to the end.
    void Hangup();

private:
    MemoryPipes::Direction& In() { return browser_ ? pipes_->toBrowser : pipes_->fromBrowser; }
    MemoryPipes::Direction& Out() { return browser_ ? pipes_->fromBrowser : pipes_->toBrowser; }
    std::shared_ptr<MemoryPipes> pipes_;
    bool browser_;
    bool closed_ = false;
};

struct MouseEventSeen {
    std::string type;
    int x, y;
    std::string button;
};

class FakeBrowser {
public:
    explicit FakeBrowser(ImageBuffer page);
    ~FakeBrowser();

    // The program's end of the pipe, once.
    std::unique_ptr<ByteChannel> ProgramEnd();

    // Sends bytes as they are (a broken peer), or one frame of a new picture.
    void SendRaw(const std::string& bytes);
    void SendFrame(const ImageBuffer& picture);
    void SetTabShown(bool shown);
    // The browser's end closes its pipe (the player closed the browser).
    void Hangup();

    std::vector<MouseEventSeen> MouseEvents();
    std::vector<std::string> Methods();  // every command received, in order
    int FramesAcknowledged();

private:
    void Serve();
    void Answer(const std::string& text);
    void Send(const std::string& json);

    std::shared_ptr<MemoryPipes> pipes_ = std::make_shared<MemoryPipes>();
    std::unique_ptr<MemoryChannel> programEnd_;
    MemoryChannel browserEnd_;
    ImageBuffer page_;
    std::mutex mutex_;
    bool shown_ = true;
    int acks_ = 0;
    int nextFrame_ = 1;
    std::vector<MouseEventSeen> mouse_;
    std::vector<std::string> methods_;
    std::thread thread_;
};
