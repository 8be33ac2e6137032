#include "local_http_server_win32.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace {

SOCKET AsSocket(std::uintptr_t s) { return static_cast<SOCKET>(s); }

// The request target of "GET /path HTTP/1.1", or empty.
std::string RequestPath(const std::string& request) {
    const size_t start = request.find(' ');
    if (start == std::string::npos) return {};
    const size_t end = request.find(' ', start + 1);
    return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
}

void SendAll(SOCKET s, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() : listener_(static_cast<std::uintptr_t>(INVALID_SOCKET)) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return;
    listener_ = static_cast<std::uintptr_t>(listener);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int length = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    if (AsSocket(listener_) != INVALID_SOCKET) closesocket(AsSocket(listener_));  // ends accept()
    if (thread_.joinable()) thread_.join();
    WSACleanup();
}

void LocalHttpServer::Serve(const std::string& path, const std::string& body) {
    const std::lock_guard lock(mutex_);
    bodies_[path] = body;
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void LocalHttpServer::AcceptLoop() {
    for (;;) {
        const SOCKET connection = accept(AsSocket(listener_), nullptr, nullptr);
        if (connection == INVALID_SOCKET) return;
        Answer(static_cast<std::uintptr_t>(connection));
        shutdown(connection, SD_BOTH);
        closesocket(connection);
    }
}

void LocalHttpServer::Answer(std::uintptr_t connection) {
    const SOCKET s = AsSocket(connection);
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        const int n = recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const std::string path = RequestPath(request);
    std::string body;
    bool found = false;
    {
        const std::lock_guard lock(mutex_);
        ++requests_[path];
        const auto it = bodies_.find(path);
        if (it != bodies_.end()) {
            found = true;
            body = it->second;
        }
    }
    const std::string head = std::string(found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                             "Content-Type: text/plain\r\nCache-Control: max-age=3600\r\nContent-Length: " +
                             std::to_string(found ? body.size() : 9) + "\r\nConnection: close\r\n\r\n";
    SendAll(s, head + (found ? body : "not found"));
}
