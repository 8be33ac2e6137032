#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/browser_bidi_session.h"
#include "platform/browser_desktop_port.h"
#include "platform/desktop_input.h"
#include "tests/platform/png_fixture.h"

namespace bidi_port_test {

using nlohmann::json;

// Firefox's end of the WebSocket, whole messages: it answers the session's commands as Firefox
// does, with the page's picture for every screenshot asked for.
class FakeFirefox final : public MessageChannel {
public:
    explicit FakeFirefox(const ImageBuffer& page) : picture_(PngBase64Of(page)) {}

    bool Read(std::string& message, std::string&) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !inbox_.empty() || closed_; });
        if (inbox_.empty()) return false;
        message = std::move(inbox_.front());
        inbox_.pop_front();
        return true;
    }
    bool Write(std::string_view text) override {
        const json command = json::parse(text);
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        const std::string method = command["method"];
        methods_.push_back(method);
        json result = json::object();
        if (method == "browsingContext.getTree")
            result = {{"contexts", {{{"context", "C1"}, {"url", "http://game/"}, {"parent", nullptr}}}}};
        else if (method == "script.evaluate")
            result = {{"type", "success"},
                      {"result", {{"type", "string"}, {"value", "visible\nVanta - Play Free Online"}}}};
        else if (method == "browsingContext.captureScreenshot") {
            result = {{"data", picture_}};
            ++pictures_;
        } else if (method == "input.performActions") {
            // Each button's action with where the pointer was moved before it.
            std::string at;
            for (const json& a : command["params"]["actions"][0]["actions"]) {
                if (a["type"] == "pointerMove")
                    at = a["x"].dump() + "," + a["y"].dump();
                else
                    presses_.push_back(a["type"].get<std::string>() + " at " + at);
            }
        }
        inbox_.push_back(json{{"type", "success"}, {"id", command["id"]}, {"result", result}}.dump());
        changed_.notify_all();
        return true;
    }
    void Close() override { Hangup(); }

    void Hangup() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    void Show(const ImageBuffer& page) {
        std::lock_guard lock(mutex_);
        picture_ = PngBase64Of(page);
    }
    int Pictures() {
        std::lock_guard lock(mutex_);
        return pictures_;
    }
    std::vector<std::string> Presses() {
        std::lock_guard lock(mutex_);
        return presses_;
    }
    std::vector<std::string> Methods() {
        std::lock_guard lock(mutex_);
        return methods_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> inbox_;
    std::string picture_;
    int pictures_ = 0;
    std::vector<std::string> presses_, methods_;
    bool closed_ = false;
};

struct BidiPortTest : ::testing::Test {
    ImageBuffer page = PatternPicture(320, 240);
    FakeFirefox* firefox = nullptr;  // owned by the connection
    std::unique_ptr<BrowserDesktopPort> port;

    void SetUp() override {
        auto channel = std::make_unique<FakeFirefox>(page);
        firefox = channel.get();
        port = std::make_unique<BrowserDesktopPort>(
            std::make_unique<BrowserConnection>(std::move(channel), std::make_unique<BidiSession>("http://game/")));
    }
    // Pumps until the condition holds; false when it never did (a generous bound, no timing).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            port->PumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

TEST_F(BidiPortTest, ThePolledPicturesAreTheWindowAndAStillPageIsNoChange) {
    ASSERT_TRUE(PumpUntil([&] { return !port->TopLevelWindows().empty(); }));
    const WindowHandle w = BrowserDesktopPort::kPage;
    ASSERT_TRUE(PumpUntil([&] { return port->WindowTitle(w) == "Vanta - Play Free Online"; }));
    Rect rect;
    ASSERT_TRUE(port->WindowRect(w, rect));
    EXPECT_EQ(rect, (Rect{0, 0, 320, 240}));
    ImageBuffer cut;
    ASSERT_TRUE(port->CaptureScreen({10, 20, 109, 69}, cut));
    EXPECT_EQ(cut, page.Cut({10, 20, 109, 69}));
    // Firefox is asked again and again, and sends the same picture: one change, one frame.
    ASSERT_TRUE(PumpUntil([&] { return firefox->Pictures() >= 10; }));
    EXPECT_EQ(port->Facts().changes, 1);
    EXPECT_EQ(port->Facts().page.frames, 1);
    const ImageBuffer next = PatternPicture(400, 300);
    firefox->Show(next);
    ASSERT_TRUE(PumpUntil([&] { return port->WindowRect(w, rect) && rect.right == 400; }));
    ASSERT_TRUE(port->CaptureScreen({0, 0, 399, 299}, cut));
    EXPECT_EQ(cut, next);
    EXPECT_EQ(port->Facts().changes, 2);
    EXPECT_EQ(port->Facts().page.frames, 2);
    // No key goes to the page: the only input is the pointer's.
    for (const std::string& m : firefox->Methods())
        EXPECT_FALSE(m.rfind("input.", 0) == 0 && m != "input.performActions") << m;
}

TEST_F(BidiPortTest, AClickIsOnePressAndOneReleaseAndTheBrowserGoneEndsTheMode) {
    ASSERT_TRUE(PumpUntil([&] { return !port->TopLevelWindows().empty(); }));
    DesktopInput input(*port, 7);
    ASSERT_TRUE(input.Click(BrowserDesktopPort::kPage, {100, 100, 101, 101}, 0, true, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return firefox->Presses().size() >= 2; }));
    EXPECT_EQ(firefox->Presses(), (std::vector<std::string>{"pointerDown at 100,100", "pointerUp at 100,100"}));
    EXPECT_EQ(port->ClicksSent(), 1);
    firefox->Hangup();
    ASSERT_TRUE(PumpUntil([&] { return port->Facts().ended; }));
    EXPECT_EQ(port->Facts().endReason, "Game window closed");
    EXPECT_TRUE(port->TopLevelWindows().empty());
}

}  // namespace bidi_port_test
