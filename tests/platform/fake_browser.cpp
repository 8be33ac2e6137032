#include "tests/platform/fake_browser.h"

#include <nlohmann/json.hpp>

#include "platform/browser_message_reader.h"
#include "tests/platform/png_fixture.h"

using nlohmann::json;

MemoryChannel::~MemoryChannel() { Hangup(); }

std::ptrdiff_t MemoryChannel::Read(char* buffer, std::size_t size) {
    std::unique_lock lock(pipes_->mutex);
    MemoryPipes::Direction& in = In();
    pipes_->changed.wait(lock, [&] { return closed_ || !in.bytes.empty() || in.closed; });
    if (closed_) return -1;
    if (in.bytes.empty()) return 0;
    const std::size_t n = std::min(size, in.bytes.size());
    in.bytes.copy(buffer, n);
    in.bytes.erase(0, n);
    return static_cast<std::ptrdiff_t>(n);
}

bool MemoryChannel::Write(std::string_view bytes) {
    std::lock_guard lock(pipes_->mutex);
    // A pipe whose reader closed takes nothing: the write fails as EPIPE would.
    if (closed_ || Out().closed || Out().readerGone) return false;
    Out().bytes.append(bytes);
    pipes_->changed.notify_all();
    return true;
}

void MemoryChannel::Close() {
    std::lock_guard lock(pipes_->mutex);
    closed_ = true;
    Out().closed = true;
    In().readerGone = true;
    pipes_->changed.notify_all();
}

void MemoryChannel::Hangup() {
    std::lock_guard lock(pipes_->mutex);
    Out().closed = true;
    pipes_->changed.notify_all();
}

FakeBrowser::FakeBrowser(ImageBuffer page)
    : programEnd_(std::make_unique<MemoryChannel>(pipes_, false)), browserEnd_(pipes_, true), page_(std::move(page)) {
    thread_ = std::thread([this] { Serve(); });
}

FakeBrowser::~FakeBrowser() {
    browserEnd_.Close();
    thread_.join();
}

std::unique_ptr<ByteChannel> FakeBrowser::ProgramEnd() { return std::move(programEnd_); }

void FakeBrowser::SendRaw(const std::string& bytes) { browserEnd_.Write(bytes); }

void FakeBrowser::Send(const std::string& text) {
    std::string bytes = text;
    bytes.push_back('\0');
    browserEnd_.Write(bytes);
}

void FakeBrowser::SendFrame(const ImageBuffer& picture) {
    int frame;
    {
        std::lock_guard lock(mutex_);
        frame = nextFrame_++;
    }
    json message = {{"method", "Page.screencastFrame"}, {"sessionId", "S1"}};
    message["params"] = {{"data", PngBase64Of(picture)}, {"sessionId", frame}};
    message["params"]["metadata"] = {{"deviceWidth", picture.Width()}, {"deviceHeight", picture.Height()}};
    Send(message.dump());
}

void FakeBrowser::SetTabShown(bool shown) {
    std::lock_guard lock(mutex_);
    shown_ = shown;
}

void FakeBrowser::Hangup() { browserEnd_.Hangup(); }

std::vector<MouseEventSeen> FakeBrowser::MouseEvents() {
    std::lock_guard lock(mutex_);
    return mouse_;
}

std::vector<std::string> FakeBrowser::Methods() {
    std::lock_guard lock(mutex_);
    return methods_;
}

int FakeBrowser::FramesAcknowledged() {
    std::lock_guard lock(mutex_);
    return acks_;
}

void FakeBrowser::Serve() {
    PipeMessageReader reader;
    char buffer[4096];
    for (;;) {
        const std::ptrdiff_t n = browserEnd_.Read(buffer, sizeof buffer);
        if (n <= 0) return;
        reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        while (auto text = reader.Next()) Answer(*text);
    }
}

void FakeBrowser::Answer(const std::string& text) {
    const json command = json::parse(text);
    const std::string method = command["method"];
    const json& params = command["params"];
    json reply = {{"id", command["id"]}, {"result", json::object()}};
    if (command.contains("sessionId")) reply["sessionId"] = command["sessionId"];
    {
        std::lock_guard lock(mutex_);
        methods_.push_back(method);
        if (method == "Input.dispatchMouseEvent")
            mouse_.push_back({params["type"], params["x"], params["y"], params["button"]});
        if (method == "Page.screencastFrameAck") ++acks_;
        if (method == "Runtime.evaluate")
            reply["result"]["result"] = {{"type", "string"}, {"value", shown_ ? "visible" : "hidden"}};
    }
    if (method == "Target.attachToTarget") reply["result"]["sessionId"] = "S1";
    Send(reply.dump());
    if (method == "Target.setDiscoverTargets")
        Send(R"({"method":"Target.targetCreated","params":{"targetInfo":{"targetId":"T1","type":"page",)"
             R"("title":"Vanta - Play Free Online","url":"http://127.0.0.1/","attached":false}}})");
    if (method == "Page.startScreencast") SendFrame(page_);
}
