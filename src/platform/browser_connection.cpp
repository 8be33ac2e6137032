#include "platform/browser_connection.h"

#include <chrono>
#include <utility>

#include "platform/browser_frame_decode.h"
#include "platform/browser_message_reader.h"

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BrowserConnection::BrowserConnection(std::unique_ptr<ByteChannel> channel, std::function<void()> wake)
    : channel_(std::move(channel)), wake_(std::move(wake)) {
    {
        std::lock_guard lock(mutex_);
        PageSession::Commands start;
        session_.Start(start);
        Queue(std::move(start));
    }
    writer_ = std::thread([this] { WriteLoop(); });
    reader_ = std::thread([this] { ReadLoop(); });
}

BrowserConnection::~BrowserConnection() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        if (!ended_) End("the program ended the connection");
    }
    writable_.notify_all();
    writer_.join();
    channel_->Close();
    reader_.join();
}

void BrowserConnection::Queue(PageSession::Commands&& commands) {
    if (ended_ || commands.empty()) return;
    for (std::string& c : commands) outbox_.push_back(std::move(c));
    writable_.notify_one();
}

void BrowserConnection::End(std::string reason) {
    if (ended_) return;
    ended_ = true;
    endReason_ = std::move(reason);
    writable_.notify_all();
}

void BrowserConnection::WriteLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        writable_.wait(lock, [this] { return !outbox_.empty() || ended_ || closing_; });
        // What was asked before the end still goes (Browser.close among it); then the writer stops.
        if (outbox_.empty()) return;
        std::string message = std::move(outbox_.front());
        outbox_.pop_front();
        lock.unlock();
        message.push_back('\0');
        const bool written = channel_->Write(message);
        lock.lock();
        if (!written) {
            End("Game window closed");
            outbox_.clear();
            return;
        }
    }
}

void BrowserConnection::ReadLoop() {
    PipeMessageReader reader;
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const std::ptrdiff_t n = channel_->Read(chunk.data(), chunk.size());
        if (n > 0)
            reader.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
        else
            reader.End();
        while (auto text = reader.Next()) {
            BrowserMessage message = ReadBrowserMessage(*text);
            text->clear();
            if (message.kind == BrowserMessage::Kind::Malformed) {
                std::lock_guard lock(mutex_);
                End(message.error + "; the connection is closed");
                break;
            }
            // The frame is decoded before the lock is taken: the user-interface thread never
            // waits for a decode.
            ImageBuffer frame;
            std::string frameError;
            const std::string_view data = ScreencastFrameData(message);
            const bool decoded = !data.empty() && DecodePngFrame(data, frame, frameError);
            std::lock_guard lock(mutex_);
            if (ended_) break;
            PageSession::Commands answers;
            session_.OnMessage(message, answers);
            Queue(std::move(answers));
            if (decoded) {
                if (!(frame == lastDecoded_)) {
                    ++changes_;
                    lastFrameAt_ = SteadyMilliseconds();
                }
                frame_ = frame;
                lastDecoded_ = std::move(frame);
                frameFresh_ = true;
            }
            if (!session_.Facts().failure.empty()) End(session_.Facts().failure);
        }
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            if (reader.LastError() != PipeMessageReader::Error::None)
                End(reader.ErrorText());
            else if (n <= 0)
                End(closing_ ? "the program ended the connection" : "Game window closed");
            stop = ended_;
        }
        if (wake_) wake_();
        if (stop) return;
    }
}

ConnectionFacts BrowserConnection::Facts() {
    std::lock_guard lock(mutex_);
    return {session_.Facts(), ended_, endReason_, changes_};
}

bool BrowserConnection::TakeFrame(ImageBuffer& frame) {
    std::lock_guard lock(mutex_);
    if (!frameFresh_) return false;
    frameFresh_ = false;
    std::swap(frame, frame_);
    return true;
}

int64_t BrowserConnection::LastFrameAt() {
    std::lock_guard lock(mutex_);
    return lastFrameAt_;
}

void BrowserConnection::Command(const std::function<void(PageSession&, PageSession::Commands&)>& f) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    PageSession::Commands commands;
    f(session_, commands);
    Queue(std::move(commands));
}

void BrowserConnection::CloseBrowser() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    PageSession::Commands commands;
    session_.CloseBrowser(commands);
    Queue(std::move(commands));
    End("the program closed the browser");
}
