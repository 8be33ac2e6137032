#include "demo/web/web_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_layout.h"
#include "demo/second_artwork.h"
#include "demo/template_cut.h"
#include "demo/web/web_page.h"
#include "demo/web/web_request_guard.h"

namespace {

using namespace vanta;

struct WebSessionTest : ::testing::Test {
    std::vector<std::string> log;
    WebGameSession session{7, kStandardDpi, [this](const std::string& line) { log.push_back(line); }};

    bool Logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WebSessionTest, InputLinesReachTheGameAndBadOnesAreRefused) {
    struct Case {
        const char* line;
        bool applied;
        const char* logged;  // what the game's log then holds
    };
    const Case cases[] = {
        {"click 3 4 0 1", true, "click x=3 y=4 button=0 hit=none"},
        {"click 5 6 1 1", true, "click x=5 y=6 button=1 hit=none"},
        {"key 17 0", true, ""},
        {"key 48 0", true, "key chord=ctrl+0"},
        {"key 48 1", true, ""},
        {"key 17 1", true, ""},
        {"key 189 0", true, "key chord=minus"},
        {"click 1 2 3 1", false, ""},
        {"click -1 4 0 1", false, ""},
        {"click 0 -2147483648 0 1", false, ""},
        {"click 2147483647 4 0 1", false, ""},
        {"click 99999999999 4 0 1", false, ""},
        {"click 1 2", false, ""},
        {"key 0 0", false, ""},
        {"key 48 2", false, ""},
        {"scroll 1 2", false, ""},
        {"show 157", false, ""},  // only on a picture tour
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session.ApplyInput(c.line).empty(), c.applied) << c.line;
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.line << " -> " << (log.empty() ? "" : log.back());
        }
    }
}

TEST_F(WebSessionTest, FramesWaitForAChangeAndComeAsRgba) {
    const WebFrame first = session.WaitFrame(~uint64_t{0}, std::chrono::milliseconds(0));
    ASSERT_EQ(first.width, kGameWidth);
    ASSERT_EQ(first.height, kGameHeight);
    ASSERT_EQ(first.rgba.size(), static_cast<std::size_t>(kGameWidth) * kGameHeight * 4);
    // Nothing changed: the wait runs out and the same version comes back.
    const WebFrame same = session.WaitFrame(first.version, std::chrono::milliseconds(30));
    EXPECT_EQ(same.version, first.version);
    EXPECT_EQ(same.rgba, first.rgba);
    EXPECT_TRUE(Logged("start seed=7 game=0,0"));
}

// In a browser the browser zooms the page: the zoom keys change neither the picture nor where a
// click lands, and the log tells whether the zoom the keys lead to undoes the browser's scale.
TEST(WebSessionZoom, TheBrowserZoomsTheGameOnlyLogs) {
    struct Case {
        int32_t dpi;
        int minusPresses;
        const char* zoomLine;  // the last zoom line logged
    };
    const Case cases[] = {
        {120, 2, "zoom percent=80 scale=125 exact=1"},
        {144, 4, "zoom percent=67 scale=150 exact=1"},
        {144, 2, "zoom percent=80 scale=150 exact=0"},
        {96, 1, "zoom percent=90 scale=100 exact=0"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        WebGameSession session{7, c.dpi, [&log](const std::string& line) { log.push_back(line); }};
        const WebFrame before = session.WaitFrame(~uint64_t{0}, std::chrono::milliseconds(0));
        std::vector<std::string> keys{"key 17 0", "key 48 0", "key 48 1"};
        for (int i = 0; i < c.minusPresses; ++i) keys.insert(keys.end(), {"key 189 0", "key 189 1"});
        keys.push_back("key 17 1");
        for (const std::string& key : keys) ASSERT_TRUE(session.ApplyInput(key).empty()) << key;
        const WebFrame after = session.WaitFrame(~uint64_t{0}, std::chrono::milliseconds(0));
        EXPECT_EQ(after.rgba, before.rgba) << c.dpi;
        ASSERT_TRUE(session.ApplyInput("click 300 200 1 1").empty());
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.back(), "click x=300 y=200 button=1 hit=none") << c.dpi;
        EXPECT_EQ(log[log.size() - 2], c.zoomLine) << c.dpi;
    }
}

// On a picture tour each picture's screen comes up on "show <id>", drawn in the artwork asked for,
// and the logged centre is where that picture's pixels lie in the frame (a teaching test points
// there).
TEST(WebSessionTour, EachPictureShownWhereItsCentreIsLogged) {
    std::vector<std::string> log;
    WebGameSession session{7, kStandardDpi, [&log](const std::string& line) { log.push_back(line); }, kSecondArtwork,
                           true};
    for (const auto& [id, drawn] : CutPictures(Renderer(kSecondArtwork))) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(session.ApplyInput("show " + std::to_string(id)).empty());
        int shown = 0, x = 0, y = 0;
        ASSERT_EQ(std::sscanf(log.back().c_str(), "shown picture=%d centre=%d,%d", &shown, &x, &y), 3) << log.back();
        EXPECT_EQ(shown, id);
        const WebFrame frame = session.WaitFrame(~uint64_t{0}, std::chrono::milliseconds(0));
        const int left = x - drawn.Width() / 2, top = y - drawn.Height() / 2;
        int wrong = 0;
        for (int32_t py = 0; py < drawn.Height(); ++py)
            for (int32_t px = 0; px < drawn.Width(); ++px) {
                const uint8_t* rgba = &frame.rgba[(static_cast<std::size_t>(top + py) * frame.width + left + px) * 4];
                const uint8_t* bgr = drawn.Row(py) + 3 * px;
                wrong += rgba[0] != bgr[2] || rgba[1] != bgr[1] || rgba[2] != bgr[0];
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_FALSE(session.ApplyInput("show 1").empty());
    EXPECT_FALSE(session.ApplyInput("show").empty());
}

TEST(WebFrameBytes, RgbaRowsTopDownWithOpaqueAlpha) {
    ImageBuffer picture(2, 2);
    picture.SetPixel(0, 0, MakeColor(1, 2, 3));
    picture.SetPixel(1, 1, MakeColor(200, 100, 50));
    const std::vector<uint8_t> expected = {1, 2, 3, 255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 100, 50, 255};
    EXPECT_EQ(ToRgba(picture), expected);
}

TEST(WebPageText, CanvasAtOneCssPixelPerGamePixelWithoutSmoothing) {
    const std::string page = WebPage(1000, 720);
    for (const char* part : {"width=\"1000\" height=\"720\"", "width: 1000px; height: 720px",
                             "image-rendering: pixelated", "imageSmoothingEnabled = false", kWebPageTitle})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(page.find("devicePixelRatio"), std::string::npos);
    EXPECT_EQ(page.find("@"), std::string::npos);
}

// A frame request waits up to its limit for a change; stopping the session ends the wait at once,
// so the server can stop without waiting out the page's long polls.
TEST_F(WebSessionTest, StoppingEndsEveryWaitForAFrame) {
    const uint64_t now = session.WaitFrame(~uint64_t{0}, std::chrono::milliseconds(0)).version;
    auto waiting = std::async(std::launch::async, [&] { return session.WaitFrame(now, std::chrono::minutes(5)); });
    ASSERT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    session.Stop();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(waiting.get().version, now);
    EXPECT_EQ(session.WaitFrame(now, std::chrono::minutes(5)).version, now);  // and later ones do not wait
}

TEST(WebRequestGuard, OnlyTheServersOwnPageIsAnswered) {
    struct Case {
        const char* host;
        std::optional<std::string_view> origin;
        bool answered;
    } cases[] = {
        {"127.0.0.1:8123", std::nullopt, true},               // the page's own frame requests
        {"127.0.0.1:8123", "http://127.0.0.1:8123", true},    // its input
        {"localhost:8123", "http://localhost:8123", true},
        {"127.0.0.1:8123", "http://evil.example", false},     // another site's page
        {"127.0.0.1:8123", "null", false},                    // a sandboxed page or a file
        {"127.0.0.1:8123", "http://127.0.0.1:9000", false},   // another local server's page
        {"127.0.0.1:8123", "https://127.0.0.1:8123", false},
        {"127.0.0.1:8123", "http://127.0.0.1:8123.evil.example", false},
        {"evil.example:8123", std::nullopt, false},           // a name rebound to 127.0.0.1
        {"127.0.0.1", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " from " + std::string(c.origin.value_or("(no origin)")));
        EXPECT_EQ(IsOwnPageRequest(c.host, c.origin, 8123), c.answered);
    }
}

TEST(WebRequestGuard, ABodyLargerThanAnInputLineIsRefusedUnread) {
    const std::string limit = std::to_string(kMaxInputBodyBytes);
    const std::string over = std::to_string(kMaxInputBodyBytes + 1);
    const struct {
        std::string contentLength;
        bool refused;
    } cases[] = {
        {"0", false}, {"13", false}, {limit, false}, {over, true}, {"10485760", true},
        {"99999999999999999999999999", true},  // would wrap a 64-bit count
        {"", true}, {"-1", true}, {"12abc", true}, {" 12", true},
    };
    for (const auto& c : cases) EXPECT_EQ(AnnouncesTooLargeBody(c.contentLength), c.refused) << c.contentLength;
}

}  // namespace
