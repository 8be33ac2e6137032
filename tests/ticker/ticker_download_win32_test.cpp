// The ticker's download on its own, against the test's server on 127.0.0.1.
#include "ticker/ticker_download.h"

#include <gtest/gtest.h>

#include <winsock2.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "local_http_server_win32.h"

namespace {

constexpr const char* kPath = "/tickertext/ticker.txt";

TEST(TickerDownloadWin32, HandsBackTheBytesAsServed) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    const std::string bytes = std::string("line one\r\nline\0two\r\n", 20) + std::string(300, '\xE9');
    server.Serve(kPath, bytes);
    const std::atomic<bool> stop{false};
    const TickerDownloadResult result = DownloadTickerFile(server.Url(kPath), stop);
    EXPECT_EQ(result.outcome, TickerDownload::kOk);
    EXPECT_EQ(result.httpStatus, 200);
    EXPECT_EQ(result.bytes, bytes);
}

// Replies the download refuses while the server would go on sending at full speed: one that
// declares 2 GiB, and one whose chunks never end. The download hangs up at once instead of reading
// the rest away: the server sees the connection closed within a second of the answer, having sent
// no more than the connection holds between the two ends.
TEST(TickerDownloadWin32, ARefusedFloodIsHungUpWithoutReadingTheRest) {
    struct Case {
        const char* name;
        HttpReply::Body framing;
    } cases[] = {{"declares 2 GiB", HttpReply::Body::kDeclaredFlood}, {"chunks without end", HttpReply::Body::kEndlessChunks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        ASSERT_TRUE(server.Listening());
        HttpReply flood;
        flood.framing = c.framing;
        flood.declaredLength = uint64_t{2} << 30;
        server.Serve(kPath, flood);
        const std::atomic<bool> stop{false};
        const TickerDownloadResult result = DownloadTickerFile(server.Url(kPath), stop);
        EXPECT_EQ(result.outcome, TickerDownload::kTooLarge);
        const auto answered = std::chrono::steady_clock::now();
        // Waiting for the other process's side of the socket, not timing the download.
        while (server.ClosedByClient(kPath) == 0 && std::chrono::steady_clock::now() - answered < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(server.ClosedByClient(kPath), 1) << "hung up within seconds of the answer";
        std::printf("%s: %llu bytes sent\n", c.name, static_cast<unsigned long long>(server.BytesSent(kPath)));
        EXPECT_LT(server.BytesSent(kPath), uint64_t{16} << 20);
    }
}

// A server that sends a byte now and then, never enough to be refused: the time limit ends the
// download, and the connection is closed rather than waited out.
TEST(TickerDownloadWin32, ATrickleRunsIntoTheTimeLimitAndIsHungUp) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    HttpReply trickle;
    trickle.framing = HttpReply::Body::kUntilClose;
    trickle.body = std::string(60000, 'x');
    trickle.pauseMs = 50;
    trickle.pieceBytes = 1;
    server.Serve(kPath, trickle);
    const std::atomic<bool> stop{false};
    const TickerDownloadResult result = DownloadTickerFile(server.Url(kPath), stop, std::chrono::milliseconds(1500));
    EXPECT_EQ(result.outcome, TickerDownload::kTimedOut);
    const auto answered = std::chrono::steady_clock::now();
    // Waiting for the other process's side of the socket, not timing the download.
    while (server.ClosedByClient(kPath) == 0 && std::chrono::steady_clock::now() - answered < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(server.ClosedByClient(kPath), 1);
    EXPECT_LT(server.BytesSent(kPath), trickle.body.size());
}

TEST(TickerDownloadWin32, ASilentServerRunsIntoTheTimeLimit) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    HttpReply silent;
    silent.framing = HttpReply::Body::kSilence;
    server.Serve(kPath, silent);
    const std::atomic<bool> stop{false};
    const TickerDownloadResult result = DownloadTickerFile(server.Url(kPath), stop, std::chrono::milliseconds(1500));
    EXPECT_EQ(result.outcome, TickerDownload::kTimedOut);
    EXPECT_TRUE(result.bytes.empty());
}

// A server that takes the connection and never answers: the download waits inside the request
// itself, and the stop flag still ends it.
TEST(TickerDownloadWin32, StopEndsAWaitForHeaders) {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(listener, INVALID_SOCKET);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 4), 0);  // the system accepts connections; nobody answers them
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + kPath;

    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        stop.store(true);
    });
    const TickerDownloadResult result = DownloadTickerFile(url, stop);
    stopper.join();
    closesocket(listener);
    WSACleanup();
    EXPECT_EQ(result.outcome, TickerDownload::kStopped);
}

}  // namespace
