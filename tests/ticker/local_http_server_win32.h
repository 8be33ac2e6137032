#pragma once
// A small HTTP server on 127.0.0.1 for the ticker's download tests: it answers with replies set
// by the test, one request per connection, on a port the system picks, from a thread of its own.
// Besides ordinary files it can play a hostile server: a reply that never ends, one without a
// length, redirects anywhere, and headers followed by silence.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpReply {
    enum class Body {
        kWithLength,       // Content-Length, then the body
        kUntilClose,       // no length: the body, then the connection closes
        kEndlessChunks,    // chunked, never ends (until the client goes or the server closes)
        kSilence,          // headers with a length, then nothing (until the client goes or the server closes)
        kDeclaredFlood,    // Content-Length `declaredLength`, then bytes without end at full speed
    };
    uint64_t declaredLength = 0;  // kDeclaredFlood only
    int status = 200;
    std::string reason = "OK";
    std::vector<std::string> headers;  // extra header lines, without line ends
    std::string body;
    Body framing = Body::kWithLength;
    // Past the first `steadyBytes` of the body, a pause of `pauseMs` after every `pieceBytes`. A client
    // that closes its request throws away whatever arrives without a pause (wine's WinINet does),
    // so only a paced server is sure to see the client hang up before the body is all sent.
    std::size_t steadyBytes = 0;
    int pauseMs = 0;
    std::size_t pieceBytes = 64 * 1024;  // what goes between two pauses (1: a trickle)
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Listening() const { return port_ != 0; }

    // Serves `body` at `path` from now on; other paths answer 404. Answers may be cached by the
    // client for an hour, so a test can tell a fresh download from a cached one.
    void Serve(const std::string& path, const std::string& body);
    void Serve(const std::string& path, HttpReply reply);
    // A 302 redirect to `location`.
    void Redirect(const std::string& path, const std::string& location);

    std::string Url(const std::string& path) const;
    int Requests(const std::string& path) const;
    // Body bytes sent at `path`, all requests together.
    uint64_t BytesSent(const std::string& path) const;
    // Replies that ended because the client closed its end, rather than by being complete.
    int ClosedByClient(const std::string& path) const;

private:
    void AcceptLoop();
    void Answer(std::uintptr_t connection);
    void SendReply(std::uintptr_t connection, const std::string& path, const HttpReply& reply);
    bool Closing() const;

    std::uintptr_t listener_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    bool closing_ = false;
    std::map<std::string, HttpReply> replies_;
    std::map<std::string, int> requests_;
    std::map<std::string, uint64_t> bytesSent_;
    std::map<std::string, int> closedByClient_;
    std::thread thread_;
};
