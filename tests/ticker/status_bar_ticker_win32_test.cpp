// The news ticker for real: a parent window made here, the ticker file from a local server.
#include "ticker/status_bar_ticker_win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "local_http_server_win32.h"
#include "ticker/ticker_errors.h"
#include "ticker/ticker_text.h"
#include "ticker/ticker_window_win32.h"

namespace {

constexpr int kStatusControlId = 1010;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr const char* kTickerPath = "/tickertext/ticker.txt";

// One entry, active from 2000 to 2099, five lines.
std::string EntryLines(int duration, const char* tag, const char* text) {
    return std::string("1/1/2000 12:00 AM\r\n12/31/2099 11:59 PM\r\n") + std::to_string(duration) + "\r\n" + tag +
           "\r\n" + text + "\r\n";
}

// Runs the window messages of this thread until `done` answers true or the time is up.
bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(10);
    }
}

int TemporaryDownloads() {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tkr", 0) == 0 && entry.path().extension() == ".tmp") ++count;
    }
    return count;
}

// The main window's stand-in: a window with the ticker's anchor control where start-up puts it,
// at the bottom right, 71 x 14 pixels. The window is shared by the tests of the suite, as hiding
// a top-level window takes wine seconds on a display without a window manager.
class TickerWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        windowClass.lpszClassName = "TavroTickerTestParent";
        RegisterClassA(&windowClass);
        parent = CreateWindowExA(0, "TavroTickerTestParent", "ticker test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100,
                                 100, 320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(parent, SW_SHOW);
    }
    static void TearDownTestSuite() {
        DestroyWindow(parent);
        UnregisterClassA("TavroTickerTestParent", GetModuleHandleA(nullptr));
    }

    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        ASSERT_NE(parent, nullptr);
        RECT client{};
        GetClientRect(parent, &client);
        controlRect = {client.right - 75, client.bottom - 17, client.right - 75 + 71, client.bottom - 17 + 14};
        control = CreateWindowExA(0, "STATIC", "", WS_CHILD, controlRect.left, controlRect.top, 71, 14, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusControlId)),
                                  GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(control, nullptr);
        downloadsBefore = TemporaryDownloads();
    }

    void TearDown() override {
        ticker.Stop();
        EXPECT_TRUE(PumpUntil([&] { return !started || ticker.HasEnded(); }, 30000));
        EXPECT_EQ(Strip(), nullptr);
        DestroyWindow(control);
        EXPECT_EQ(TemporaryDownloads(), downloadsBefore) << "a downloaded file was left behind";
        EXPECT_FALSE(std::filesystem::exists("ticker.txt"));
    }

    void StartTicker(const std::string& url, int controlId = kStatusControlId) {
        ticker.Configure(parent, controlId, url, DefaultTickerTags(), kWhite, kRed);
        started = ticker.Start();
        ASSERT_TRUE(started);
    }

    HWND Strip() const { return FindWindowExA(parent, nullptr, kTickerWindowClass, nullptr); }

    std::string StripText() const {
        char text[512] = {};
        GetWindowTextA(Strip(), text, sizeof(text));
        return text;
    }

    // Waits for the thread to end; true when it ended in time.
    bool WaitForEnd(int milliseconds = 30000) {
        return PumpUntil([&] { return ticker.HasEnded(); }, milliseconds);
    }

    void ExpectFailure(const char* text) {
        ASSERT_TRUE(WaitForEnd());
        EXPECT_EQ(ticker.LastErrorText(), text);
        EXPECT_EQ(ticker.Result(), 1);
        EXPECT_EQ(Strip(), nullptr);
    }

    LocalHttpServer server;
    StatusBarTicker ticker;
    bool started = false;
    static inline HWND parent = nullptr;
    HWND control = nullptr;
    RECT controlRect{};
    int downloadsBefore = 0;
};

TEST_F(TickerWindowTest, ShowsTheComposedLineAtTheControlAndGoesWhenEntriesRunOut) {
    server.Serve(kTickerPath, EntryLines(2, "ALL", "Alpha") + EntryLines(3, "VANTA", "Beta") +
                                  EntryLines(9, "all", "never shown"));
    StartTicker(server.Url(kTickerPath));

    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && IsWindowVisible(Strip()); }, 20000));
    const HWND strip = Strip();
    EXPECT_EQ(StripText(), "Alpha ... Beta");

    RECT rect{};
    GetWindowRect(strip, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, controlRect.left);
    EXPECT_EQ(rect.top, controlRect.top);
    EXPECT_EQ(rect.right, controlRect.right);
    EXPECT_EQ(rect.bottom, controlRect.bottom);

    // Painted: the red background and white text.
    bool sawWhite = false;
    bool sawRedCorner = false;
    PumpUntil([&] {
        const HDC dc = GetDC(strip);
        sawRedCorner = GetPixel(dc, 0, 0) == kRed;
        sawWhite = false;
        for (int y = 0; y < 14 && !sawWhite; ++y) {
            for (int x = 0; x < 71 && !sawWhite; ++x) sawWhite = GetPixel(dc, x, y) == kWhite;
        }
        ReleaseDC(strip, dc);
        return sawRedCorner && sawWhite;
    }, 3000);
    EXPECT_TRUE(sawRedCorner);
    EXPECT_TRUE(sawWhite);

    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(strip) || StripText() == "Beta"; }, 10000));
    EXPECT_EQ(StripText(), "Beta");  // Alpha's two seconds are over, Beta's three are not
    ASSERT_TRUE(WaitForEnd(10000));
    EXPECT_FALSE(IsWindow(strip));
    EXPECT_EQ(ticker.Result(), 0);
    EXPECT_EQ(ticker.LastErrorText(), "");
    EXPECT_EQ(server.Requests(kTickerPath), 1);
}

TEST_F(TickerWindowTest, NothingActiveLeavesTheStripHiddenUntilItGoes) {
    server.Serve(kTickerPath, EntryLines(9, "all", "lower case") + EntryLines(0, "ALL", "no time"));
    StartTicker(server.Url(kTickerPath));
    bool everVisible = false;
    PumpUntil([&] {
        everVisible = everVisible || (Strip() != nullptr && IsWindowVisible(Strip()));
        return ticker.HasEnded();
    }, 20000);
    EXPECT_TRUE(ticker.HasEnded());
    EXPECT_FALSE(everVisible);
    EXPECT_EQ(ticker.Result(), 0);
    EXPECT_EQ(ticker.LastErrorText(), "");
}

TEST_F(TickerWindowTest, EveryStartDownloadsTheFileAgain) {
    server.Serve(kTickerPath, EntryLines(60, "ALL", "first"));
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && StripText() == "first"; }, 20000));
    ticker.Stop();
    ASSERT_TRUE(WaitForEnd());

    // The server lets clients cache the answer for an hour; the ticker fetches the new file all
    // the same.
    server.Serve(kTickerPath, EntryLines(60, "ALL", "second"));
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && StripText() == "second"; }, 20000));
    EXPECT_EQ(server.Requests(kTickerPath), 2);
}

TEST_F(TickerWindowTest, LeavesTheUsersTickerTxtAlone) {
    {
        std::ofstream mine("ticker.txt", std::ios::binary);
        mine << "my own notes";
    }
    server.Serve(kTickerPath, EntryLines(60, "ALL", "news"));
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && StripText() == "news"; }, 20000));
    ticker.Stop();
    ASSERT_TRUE(WaitForEnd());
    std::ifstream mine("ticker.txt", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(mine)), std::istreambuf_iterator<char>());
    mine.close();
    EXPECT_EQ(content, "my own notes");
    std::filesystem::remove("ticker.txt");
}

TEST_F(TickerWindowTest, StopRemovesTheStrip) {
    server.Serve(kTickerPath, EntryLines(600, "ALL", "long news"));
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && IsWindowVisible(Strip()); }, 20000));
    ticker.Stop();
    ASSERT_TRUE(WaitForEnd(5000));
    EXPECT_EQ(Strip(), nullptr);
    EXPECT_EQ(ticker.Result(), 0);
}

TEST_F(TickerWindowTest, ServerDown) {
    StartTicker("http://127.0.0.1:1/tickertext/ticker.txt");  // nothing listens on port 1
    ExpectFailure(ticker_errors::kDownloadFailed);
}

TEST_F(TickerWindowTest, FileWithoutACompleteEntry) {
    server.Serve(kTickerPath, "1/1/2000 8:00\r\n12/31/2099 8:00\r\n60\r\nALL\r\n");  // four lines
    StartTicker(server.Url(kTickerPath));
    ExpectFailure(ticker_errors::kEmpty);
}

TEST_F(TickerWindowTest, MissingFileOnTheServer) {
    StartTicker(server.Url("/tickertext/missing.txt"));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(ticker.Result(), 1);
    EXPECT_EQ(Strip(), nullptr);
    // The system may report the missing file, or save the server's error page, which holds no
    // entry (wine does the latter).
    EXPECT_FALSE(ticker.LastErrorText().empty());
}

TEST_F(TickerWindowTest, FileLargerThan64KiBIsRefused) {
    std::string big = EntryLines(60, "ALL", "big");
    while (big.size() <= 64 * 1024) big += EntryLines(60, "ALL", "filler filler filler filler filler");
    server.Serve(kTickerPath, big);
    StartTicker(server.Url(kTickerPath));
    ExpectFailure(ticker_errors::kTooLarge);
}

TEST_F(TickerWindowTest, WrongControlId) {
    server.Serve(kTickerPath, EntryLines(60, "ALL", "news"));
    StartTicker(server.Url(kTickerPath), 1011);
    ExpectFailure(ticker_errors::kWrongControl);
}

TEST(StatusBarTicker, DoesNothingUntilConfigured) {
    StatusBarTicker ticker;
    EXPECT_FALSE(ticker.Start());
    EXPECT_FALSE(ticker.HasEnded());
    EXPECT_EQ(ticker.LastErrorText(), "");
}

}  // namespace
