// The news ticker for real: a parent window made here, the ticker file from a local server.
#include "ticker/status_bar_ticker_win32.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "local_http_server_win32.h"
#include "window_kit/gdi_objects_win32.h"
#include "window_kit/window_class_win32.h"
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

// A news file larger than the ticker takes.
std::string OversizedNews() {
    std::string big = EntryLines(60, "ALL", "big");
    while (big.size() <= 64 * 1024) big += EntryLines(60, "ALL", "filler filler filler filler filler");
    return big;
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

// The names in a folder, to see that a download leaves nothing behind.
std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

std::filesystem::path ExecutableFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Entries of the system's internet cache whose address starts with `prefix`.
int CacheEntriesUnder(const std::string& prefix) {
    int count = 0;
    std::vector<char> buffer(4096);
    DWORD size = static_cast<DWORD>(buffer.size());
    HANDLE find = FindFirstUrlCacheEntryA(nullptr, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size);
    if (find == nullptr && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(size);
        find = FindFirstUrlCacheEntryA(nullptr, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size);
    }
    if (find == nullptr) return 0;
    for (;;) {
        const auto* entry = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (entry->lpszSourceUrlName != nullptr && std::string(entry->lpszSourceUrlName).rfind(prefix, 0) == 0) ++count;
        size = static_cast<DWORD>(buffer.size());
        if (FindNextUrlCacheEntryA(find, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size)) continue;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        buffer.resize(size);
        if (!FindNextUrlCacheEntryA(find, reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(buffer.data()), &size)) break;
        const auto* grown = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOA*>(buffer.data());
        if (grown->lpszSourceUrlName != nullptr && std::string(grown->lpszSourceUrlName).rfind(prefix, 0) == 0) ++count;
    }
    FindCloseUrlCache(find);
    return count;
}

// The main window's stand-in: a window with the ticker's anchor control where start-up puts it,
// at the bottom right, 71 x 14 pixels. The window is shared by the tests of the suite, as hiding
// a top-level window takes wine seconds on a display without a window manager.
class TickerWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        parentClass.emplace(WindowClassOptions{.name = "TavroTickerTestParent",
                                            .procedure = DefWindowProcA,
                                            .background = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))});
        parent = CreateWindowExA(0, "TavroTickerTestParent", "ticker test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100,
                                 100, 320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(parent, SW_SHOW);
    }
    static void TearDownTestSuite() {
        DestroyWindow(parent);
        parentClass.reset();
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
        tempBefore = FolderNames(std::filesystem::temp_directory_path());
        programBefore = FolderNames(ExecutableFolder());
        currentBefore = FolderNames(std::filesystem::current_path());
    }

    void TearDown() override {
        ticker.Stop();
        EXPECT_TRUE(PumpUntil([&] { return !started || ticker.HasEnded(); }, 30000));
        EXPECT_EQ(Strip(), nullptr);
        DestroyWindow(control);
        // Nothing written anywhere: not in the temporary folder, the program's folder, the
        // current directory or the internet cache.
        EXPECT_EQ(FolderNames(std::filesystem::temp_directory_path()), tempBefore);
        EXPECT_EQ(FolderNames(ExecutableFolder()), programBefore);
        EXPECT_EQ(FolderNames(std::filesystem::current_path()), currentBefore);
        EXPECT_EQ(CacheEntriesUnder(server.Url("/")), 0);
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
    static inline std::optional<WindowClass> parentClass;
    static inline HWND parent = nullptr;
    HWND control = nullptr;
    RECT controlRect{};
    std::set<std::string> tempBefore;
    std::set<std::string> programBefore;
    std::set<std::string> currentBefore;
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
        const WindowDC dc(strip);
        sawRedCorner = GetPixel(dc.get(), 0, 0) == kRed;
        sawWhite = false;
        for (int y = 0; y < 14 && !sawWhite; ++y) {
            for (int x = 0; x < 71 && !sawWhite; ++x) sawWhite = GetPixel(dc.get(), x, y) == kWhite;
        }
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
    EXPECT_EQ(ticker.LastErrorText(), "Ticker server answered with status 404");
}

TEST_F(TickerWindowTest, FileLargerThan64KiBIsRefused) {
    server.Serve(kTickerPath, OversizedNews());
    StartTicker(server.Url(kTickerPath));
    ExpectFailure(ticker_errors::kTooLarge);
}

TEST_F(TickerWindowTest, WrongControlId) {
    server.Serve(kTickerPath, EntryLines(60, "ALL", "news"));
    StartTicker(server.Url(kTickerPath), 1011);
    ExpectFailure(ticker_errors::kWrongControl);
}

// Hostile and broken servers: each ends the ticker with its own last error text, shows no strip
// and, as every test here checks when it ends, leaves nothing on disk.
TEST_F(TickerWindowTest, HostileServersAreRefused) {
    struct Case {
        const char* name;
        std::function<void(LocalHttpServer&)> serve;  // what the server answers at kTickerPath
        std::string error;
        bool hangsUp;  // the server would go on sending: the ticker must close the connection
    };
    const auto reply = [](HttpReply::Body framing, std::string body, int status = 200) {
        HttpReply r;
        r.framing = framing;
        r.body = std::move(body);
        r.status = status;
        return r;
    };
    // The flood comes at full speed until well past what the ticker takes, then with pauses, so
    // the hang-up is not lost in what the client throws away as it closes.
    const auto paced = [&](std::string body) {
        HttpReply r = reply(HttpReply::Body::kUntilClose, std::move(body));
        r.steadyBytes = 1 << 20;
        r.pauseMs = 20;
        return r;
    };
    const std::string news = EntryLines(60, "ALL", "news");
    // Far more than the connection holds between the two ends, so the server is still sending
    // when the ticker has read all it takes.
    const std::string flood = OversizedNews() + std::string(32 << 20, 'x');
    const Case cases[] = {
        {"a reply that never ends",
         [&](LocalHttpServer& s) { s.Serve(kTickerPath, reply(HttpReply::Body::kEndlessChunks, "")); },
         ticker_errors::kTooLarge, true},
        {"more than 64 KiB with a length",
         [&](LocalHttpServer& s) { s.Serve(kTickerPath, reply(HttpReply::Body::kWithLength, OversizedNews())); },
         ticker_errors::kTooLarge, false},
        {"more than 64 KiB without a length",
         [&](LocalHttpServer& s) { s.Serve(kTickerPath, reply(HttpReply::Body::kUntilClose, OversizedNews())); },
         ticker_errors::kTooLarge, false},
        {"32 MiB without a length",
         [&](LocalHttpServer& s) { s.Serve(kTickerPath, paced(flood)); },
         ticker_errors::kTooLarge, true},
        {"an error page that holds news",
         [&](LocalHttpServer& s) { s.Serve(kTickerPath, reply(HttpReply::Body::kWithLength, news, 500)); },
         "Ticker server answered with status 500", false},
        {"a redirect chain of 10",
         [&](LocalHttpServer& s) {
             s.Redirect(kTickerPath, "/r1");
             for (int i = 1; i < 10; ++i) s.Redirect("/r" + std::to_string(i), s.Url("/r" + std::to_string(i + 1)));
             s.Serve("/r10", news);
         },
         ticker_errors::kTooManyRedirects, false},
        {"a redirect to file://",
         [&](LocalHttpServer& s) { s.Redirect(kTickerPath, "file:///C:/windows/win.ini"); },
         ticker_errors::kBadRedirect, false},
        {"a redirect to ftp://",
         [&](LocalHttpServer& s) { s.Redirect(kTickerPath, "ftp://127.0.0.1/ticker.txt"); },
         ticker_errors::kBadRedirect, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer hostile;
        c.serve(hostile);
        StartTicker(hostile.Url(kTickerPath));
        ExpectFailure(c.error.c_str());
        std::printf("%s: %llu bytes of the reply sent when the ticker answered\n", c.name,
                    static_cast<unsigned long long>(hostile.BytesSent(kTickerPath)));
        EXPECT_EQ(CacheEntriesUnder(hostile.Url("/")), 0);
        if (c.hangsUp) {
            EXPECT_TRUE(PumpUntil([&] { return hostile.ClosedByClient(kTickerPath) == 1; }, 30000));
            EXPECT_LT(hostile.BytesSent(kTickerPath), flood.size());
        }
        if (c.error == ticker_errors::kTooManyRedirects) {
            EXPECT_EQ(hostile.Requests("/r5"), 1);  // five redirects followed,
            EXPECT_EQ(hostile.Requests("/r6"), 0);  // the sixth refused
        }
    }
}

TEST_F(TickerWindowTest, FiveRedirectsAreFollowed) {
    server.Redirect("/r0", "/r1");
    for (int i = 1; i < 5; ++i) server.Redirect("/r" + std::to_string(i), server.Url("/r" + std::to_string(i + 1)));
    server.Serve("/r5", EntryLines(60, "ALL", "moved news"));
    StartTicker(server.Url("/r0"));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && StripText() == "moved news"; }, 20000));
}

TEST_F(TickerWindowTest, AFileOfExactly64KiBIsShown) {
    std::string file = EntryLines(60, "ALL", "full");
    file += std::string(64 * 1024 - file.size(), '\n');
    ASSERT_EQ(file.size(), 64u * 1024);
    server.Serve(kTickerPath, file);
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return Strip() != nullptr && StripText() == "full"; }, 20000));
}

TEST_F(TickerWindowTest, AnAddressThatIsNotHttpIsNotFetched) {
    const std::filesystem::path local = std::filesystem::temp_directory_path() / "tavro_local_news.txt";
    {
        std::ofstream file(local, std::ios::binary);
        file << EntryLines(60, "ALL", "local news");
    }
    tempBefore = FolderNames(std::filesystem::temp_directory_path());
    StartTicker("file:///" + local.generic_string());
    ExpectFailure(ticker_errors::kNotWebAddress);
    std::filesystem::remove(local);
    tempBefore.erase(local.filename().string());
}

// A server that sends its headers and then nothing: stopping the ticker (as closing the program
// does) ends the ticker's thread, however long the server stays silent.
TEST_F(TickerWindowTest, StopEndsADownloadFromASilentServer) {
    HttpReply silent;
    silent.framing = HttpReply::Body::kSilence;
    server.Serve(kTickerPath, silent);
    StartTicker(server.Url(kTickerPath));
    ASSERT_TRUE(PumpUntil([&] { return server.Requests(kTickerPath) == 1; }, 20000));
    PumpUntil([] { return false; }, 500);  // the headers are on their way; the body never comes
    EXPECT_FALSE(ticker.HasEnded());

    const auto stopped = std::chrono::steady_clock::now();
    ticker.Stop();
    ASSERT_TRUE(WaitForEnd());
    const auto took = std::chrono::steady_clock::now() - stopped;
    std::printf("the ticker ended %lld ms after the stop\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_EQ(ticker.LastErrorText(), ticker_errors::kStopped);  // the stop ended it, not the server or the clock
    EXPECT_EQ(ticker.Result(), 1);
    EXPECT_EQ(Strip(), nullptr);
}

TEST(StatusBarTicker, DoesNothingUntilConfigured) {
    StatusBarTicker ticker;
    EXPECT_FALSE(ticker.Start());
    EXPECT_FALSE(ticker.HasEnded());
    EXPECT_EQ(ticker.LastErrorText(), "");
}

}  // namespace
