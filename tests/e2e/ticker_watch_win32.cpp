#include "tests/e2e/ticker_watch_win32.h"

#include <cstdlib>

#include "tests/shell/window_test_support_win32.h"
#include "tests/ticker/local_http_server_win32.h"
#include "ticker/ticker_source.h"
#include "ticker/ticker_window_win32.h"

namespace {

constexpr const char* kTickerPath = "/tickertext/ticker.txt";
constexpr const char* kNews = "Vanta Demo news: the assistant plays three rounds while this line scrolls by";

// One entry for every tag of the assistant, shown for ten seconds from when the strip appears.
std::string TickerFile() {
    return std::string("1/1/2000 12:00 AM\r\n12/31/2099 11:59 PM\r\n10\r\nVANTA\r\n") + kNews + "\r\n";
}

}  // namespace

TickerWatch::TickerWatch(Mode mode)
    : mode_(mode), server_(std::make_unique<LocalHttpServer>()), startedAt_(GetTickCount()) {
    if (!server_->Listening()) failures_.push_back("the test's ticker server could not listen");
    const std::string url = server_->Url(kTickerPath);
    if (mode_ == Mode::Served) {
        server_->Serve(kTickerPath, TickerFile());
    } else {
        server_.reset();  // nothing listens at the address any more
    }
    _putenv_s(kTickerUrlVariable, url.c_str());
}

TickerWatch::~TickerWatch() = default;

void TickerWatch::Tick(DWORD now, HWND mainWindow) {
    if (!mainWindow || gone_) return;
    const HWND strip = FindWindowExA(mainWindow, nullptr, kTickerWindowClass, nullptr);
    if (strip && IsWindowVisible(strip)) return Watch(now, mainWindow, strip);
    if (!appeared_) return;
    gone_ = true;
    goneAt_ = now;
}

void TickerWatch::Watch(DWORD now, HWND mainWindow, HWND strip) {
    if (!appeared_) {
        appeared_ = true;
        appearedAt_ = now;
        RECT s{}, m{};
        GetWindowRect(strip, &s);
        GetWindowRect(mainWindow, &m);
        // In the lower part of the window, inside it.
        placed_ = s.left >= m.left && s.right <= m.right && s.bottom <= m.bottom && s.top >= (m.top + m.bottom) / 2;
        char text[512] = {};
        GetWindowTextA(strip, text, sizeof(text));
        text_ = text;
        firstPicture_ = win32_test::CaptureWindowFromScreen(strip);
        return;
    }
    if (!scrolled_) {
        const ImageBuffer now = win32_test::CaptureWindowFromScreen(strip);
        scrolled_ = !now.Empty() && now.StoredBytes() != firstPicture_.StoredBytes();
    }
}

std::string TickerWatch::Seen() const {
    if (mode_ == Mode::ServerDown) return appeared_ ? "news strip shown with the server down" : "no news strip with the server down";
    if (!appeared_) return "no news strip";
    std::string text = "news strip: appeared " + std::to_string(appearedAt_ - startedAt_) + " ms after start-up";
    text += scrolled_ ? ", scrolled" : ", did not scroll";
    text += gone_ ? ", went after " + std::to_string(goneAt_ - appearedAt_) + " ms" : ", still there";
    return text;
}

bool TickerWatch::Done() const { return mode_ == Mode::ServerDown || gone_; }

std::vector<std::string> TickerWatch::Failures() const {
    std::vector<std::string> all = failures_;
    auto require = [&](bool ok, const std::string& what) {
        if (!ok) all.push_back(what);
    };
    if (mode_ == Mode::ServerDown) {
        require(!appeared_, "a news strip appeared although the ticker server was down");
        return all;
    }
    require(appeared_, "the news strip never appeared");
    if (!appeared_) return all;
    require(placed_, "the news strip is not at the bottom of the assistant's window");
    require(text_.find(kNews) != std::string::npos, "the news strip shows \"" + text_ + "\", not the served news");
    require(scrolled_, "the news strip did not scroll");
    require(gone_, "the news strip did not go when its entry ran out");
    return all;
}
