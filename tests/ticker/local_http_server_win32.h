#pragma once
// A small HTTP server on 127.0.0.1 for the ticker's download tests: it serves bodies set by the
// test, one request per connection, on a port the system picks, from a thread of its own.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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

    std::string Url(const std::string& path) const;
    int Requests(const std::string& path) const;

private:
    void AcceptLoop();
    void Answer(std::uintptr_t connection);

    std::uintptr_t listener_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> requests_;
    std::thread thread_;
};
