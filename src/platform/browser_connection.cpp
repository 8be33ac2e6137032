#include "platform/browser_connection.h"

#include <chrono>
#include <utility>

#include "platform/browser_frame_decode.h"
#include "platform/browser_message_reader.h"
#include "platform/browser_page_session.h"

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class PipeMessageChannel final : public MessageChannel {
public:
    explicit PipeMessageChannel(std::unique_ptr<ByteChannel> bytes) : bytes_(std::move(bytes)), chunk_(kReadChunk, '\0') {}

    bool Read(std::string& message, std::string& error) override {
        for (;;) {
            if (auto text = reader_.Next()) {
                message = std::move(*text);
                return true;
            }
            if (reader_.LastError() != PipeMessageReader::Error::None) {
                error = reader_.ErrorText();
                return false;
            }
            if (reader_.Ended()) return false;
            const std::ptrdiff_t n = bytes_->Read(chunk_.data(), chunk_.size());
            if (n > 0)
                reader_.Feed(std::string_view(chunk_.data(), static_cast<std::size_t>(n)));
            else
                reader_.End();
        }
    }

    bool Write(std::string_view message) override {
        std::string bytes(message);
        bytes.push_back('\0');
        return bytes_->Write(bytes);
    }

    void Close() override { bytes_->Close(); }

private:
    std::unique_ptr<ByteChannel> bytes_;
    PipeMessageReader reader_;
    std::string chunk_;
};

}  // namespace

std::unique_ptr<MessageChannel> PipeMessages(std::unique_ptr<ByteChannel> bytes) {
    return std::make_unique<PipeMessageChannel>(std::move(bytes));
}

BrowserConnection::BrowserConnection(std::unique_ptr<ByteChannel> channel, std::function<void()> wake)
    : BrowserConnection(PipeMessages(std::move(channel)), std::make_unique<PageSession>(), std::move(wake)) {}

BrowserConnection::BrowserConnection(std::unique_ptr<MessageChannel> channel, std::unique_ptr<PageProtocol> protocol,
                                     std::function<void()> wake)
    : channel_(std::move(channel)), wake_(std::move(wake)), session_(std::move(protocol)) {
    {
        std::lock_guard lock(mutex_);
        PageProtocol::Commands start;
        session_->Start(start);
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

void BrowserConnection::Queue(PageProtocol::Commands&& commands) {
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
    // The last picture's data: a protocol that is asked for each picture gets the same one again
    // while the page stays still, and that is not decoded again nor taken for a change.
    std::string lastData;
    for (;;) {
        std::string text, error;
        if (!channel_->Read(text, error)) {
            {
                std::lock_guard lock(mutex_);
                if (!error.empty())
                    End(error);
                else
                    End(closing_ ? "the program ended the connection" : "Game window closed");
            }
            if (wake_) wake_();
            return;
        }
        BrowserMessage message = session_->Read(text);
        text.clear();
        if (message.kind == BrowserMessage::Kind::Malformed) {
            {
                std::lock_guard lock(mutex_);
                End(message.error + "; the connection is closed");
            }
            if (wake_) wake_();
            return;
        }
        // The frame is decoded before the lock is taken: the user-interface thread never waits
        // for a decode.
        ImageBuffer frame;
        std::string frameError;
        const std::string_view data = session_->FrameData(message);
        const bool changed = !data.empty() && data != lastData;
        const bool decoded = changed && DecodePngFrame(data, frame, frameError);
        if (changed) lastData.assign(data);
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            if (ended_) return;
            PageProtocol::Commands answers;
            session_->OnMessage(message, answers);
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
            if (!session_->Facts().failure.empty()) End(session_->Facts().failure);
            stop = ended_;
        }
        if (wake_) wake_();
        if (stop) return;
    }
}

ConnectionFacts BrowserConnection::Facts() {
    std::lock_guard lock(mutex_);
    return {session_->Facts(), ended_, endReason_, changes_};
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

void BrowserConnection::Command(const std::function<void(PageProtocol&, PageProtocol::Commands&)>& f) {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    PageProtocol::Commands commands;
    f(*session_, commands);
    Queue(std::move(commands));
}

void BrowserConnection::CloseBrowser() {
    std::lock_guard lock(mutex_);
    if (ended_) return;
    PageProtocol::Commands commands;
    session_->CloseBrowser(commands);
    Queue(std::move(commands));
    End("the program closed the browser");
}
