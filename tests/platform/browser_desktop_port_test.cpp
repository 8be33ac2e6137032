#include "platform/browser_desktop_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/browser_message_reader.h"
#include "platform/desktop_input.h"
#include "tests/platform/fake_browser.h"
#include "tests/platform/png_fixture.h"

namespace {

using namespace std::string_literals;

// The port and a stand-in browser at the other end of its pipe.
struct BrowserPortTest : ::testing::Test {
    ImageBuffer page = PatternPicture(640, 480);
    FakeBrowser browser{page};
    BrowserDesktopPort port{std::make_unique<BrowserConnection>(browser.ProgramEnd())};

    // Pumps until the condition holds; false when it never did (a generous bound, no timing).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            port.PumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool PageShown() {
        return PumpUntil([&] { return port.TopLevelWindows() == std::vector<WindowHandle>{BrowserDesktopPort::kPage}; });
    }
};

TEST_F(BrowserPortTest, ShowsThePageAsTheOneWindowWithTheFramesPixels) {
    ASSERT_TRUE(PageShown());
    const WindowHandle w = BrowserDesktopPort::kPage;
    EXPECT_EQ(port.WindowTitle(w), "Vanta - Play Free Online");
    EXPECT_EQ(port.ClassName(w), BrowserDesktopPort::kPageClass);
    Rect rect;
    ASSERT_TRUE(port.WindowRect(w, rect));
    EXPECT_EQ(rect, (Rect{0, 0, 640, 480}));
    EXPECT_EQ(port.ForegroundWindow(), w);
    EXPECT_EQ(port.WindowFromPoint({639, 479}), w);
    EXPECT_NE(port.WindowFromPoint({640, 10}), w);
    EXPECT_EQ(port.WindowDpi(w), 96);

    ImageBuffer cut;
    ASSERT_TRUE(port.CaptureScreen({100, 50, 299, 149}, cut));
    EXPECT_EQ(cut, page.Cut({100, 50, 299, 149}));
    EXPECT_FALSE(port.CaptureScreen({600, 0, 640, 10}, cut)) << "past the page's right edge";
    EXPECT_EQ(cut.Width(), 41);
    EXPECT_TRUE(PumpUntil([&] { return browser.FramesAcknowledged() == 1; }));

    // A new frame replaces the picture, and its size is the window's; the same picture painted
    // again is no change of the page.
    EXPECT_EQ(port.Facts().changes, 1);
    browser.SendFrame(page);
    ASSERT_TRUE(PumpUntil([&] { return port.Facts().page.frames == 2; }));
    EXPECT_EQ(port.Facts().changes, 1);
    const ImageBuffer next = PatternPicture(800, 600);
    browser.SendFrame(next);
    ASSERT_TRUE(PumpUntil([&] { return port.WindowRect(w, rect) && rect.right == 800; }));
    ASSERT_TRUE(port.CaptureScreen({0, 0, 799, 599}, cut));
    EXPECT_EQ(cut, next);
    EXPECT_EQ(port.Facts().changes, 2);
}

TEST_F(BrowserPortTest, ClicksLandOnThePageAtTheExactPixelAndNoKeyGoesAnywhere) {
    ASSERT_TRUE(PageShown());
    DesktopInput input(port, 7);
    for (const Point target : {Point{0, 0}, Point{123, 45}, Point{639, 479}}) {
        const Rect spot{target.x, target.y, target.x + 1, target.y + 1};
        ASSERT_TRUE(input.Click(BrowserDesktopPort::kPage, spot, 0, true, 0, 0)) << target.x;
        ASSERT_TRUE(PumpUntil([&] {
            const auto seen = browser.MouseEvents();
            return !seen.empty() && seen.back().type == "mouseMoved" && seen.size() % 4 == 0;
        }));
        const auto seen = browser.MouseEvents();
        const MouseEventSeen& press = seen[seen.size() - 3];
        const MouseEventSeen& release = seen[seen.size() - 2];
        EXPECT_EQ(press.type, "mousePressed");
        EXPECT_EQ(release.type, "mouseReleased");
        for (const MouseEventSeen* e : {&press, &release}) {
            EXPECT_EQ(e->x, target.x);
            EXPECT_EQ(e->y, target.y);
            EXPECT_EQ(e->button, "left");
        }
    }
    EXPECT_EQ(port.ClicksSent(), 3);
    // Keeping the game in front raises no window: the player's keyboard focus stays where it is.
    EXPECT_TRUE(port.SetForeground(BrowserDesktopPort::kPage));
    EXPECT_EQ(port.SendKeyChord(virtual_keys::kControl, virtual_keys::kDigit0), 0u);
    port.PumpMessages();
    for (const std::string& m : browser.Methods()) {
        EXPECT_EQ(m.find("dispatchKeyEvent"), std::string::npos);
        EXPECT_NE(m, "Page.bringToFront");
    }
}

TEST_F(BrowserPortTest, AHiddenTabIsNoWindowInFrontUntilShownAgain) {
    ASSERT_TRUE(PageShown());
    browser.SetTabShown(false);
    ASSERT_TRUE(PumpUntil([&] { return !port.IsVisible(BrowserDesktopPort::kPage); }));
    EXPECT_EQ(port.ForegroundWindow(), kNoWindow);
    EXPECT_NE(port.WindowFromPoint({10, 10}), BrowserDesktopPort::kPage);
    browser.SetTabShown(true);
    EXPECT_TRUE(PumpUntil([&] { return port.ForegroundWindow() == BrowserDesktopPort::kPage; }));
}

TEST_F(BrowserPortTest, TheBrowserClosedEndsTheModeInWords) {
    ASSERT_TRUE(PageShown());
    browser.Hangup();
    ASSERT_TRUE(PumpUntil([&] { return port.Facts().ended; }));
    EXPECT_EQ(port.Facts().endReason, "Game window closed");
    EXPECT_TRUE(port.TopLevelWindows().empty());
    EXPECT_FALSE(port.IsWindow(BrowserDesktopPort::kPage));
    DesktopInput input(port, 7);
    EXPECT_FALSE(input.Click(BrowserDesktopPort::kPage, {5, 5, 6, 6}, 0, true, 0, 0));
}

// What a broken peer can send: the connection ends with words that say what was wrong, and
// nothing crashes.
TEST(BrowserConnectionBadInput, EndsWithAClearReason) {
    struct Case {
        const char* name;
        std::string bytes;
        bool hangup;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a message over the bound", std::string(PipeMessageReader::kDefaultLimit + 1, 'x'), false, "over 16 MiB"},
        {"not JSON", "{\"id\":1,\0"s, false, "not JSON"},
        {"not an object", "[]\0"s, false, "not a JSON object"},
        {"cut off by the end", "{\"method\":\"Page.load", true, "middle of a message"},
        {"gone between messages", "", true, "Game window closed"},
    };
    for (const Case& c : cases) {
        FakeBrowser browser(PatternPicture(8, 8));
        BrowserConnection connection(browser.ProgramEnd());
        browser.SendRaw(c.bytes);
        if (c.hangup) browser.Hangup();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!connection.Facts().ended && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const ConnectionFacts facts = connection.Facts();
        EXPECT_TRUE(facts.ended) << c.name;
        EXPECT_NE(facts.endReason.find(c.reason), std::string::npos) << c.name << ": " << facts.endReason;
    }
}

}  // namespace
