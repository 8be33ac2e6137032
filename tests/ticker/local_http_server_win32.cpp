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

// Whether the client has closed its end (or the connection broke): readable with nothing to read.
bool ClientGone(SOCKET s, int waitMilliseconds) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval wait{0, waitMilliseconds * 1000};
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) return false;
    char byte;
    return recv(s, &byte, 1, MSG_PEEK) <= 0;
}

// The reply's head: status line, the framing's own headers, the extra ones.
std::string Head(const HttpReply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n" +
                       "Content-Type: text/plain\r\nCache-Control: max-age=3600\r\nConnection: close\r\n";
    switch (reply.framing) {
        case HttpReply::Body::kWithLength: head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n"; break;
        case HttpReply::Body::kUntilClose: break;
        case HttpReply::Body::kEndlessChunks: head += "Transfer-Encoding: chunked\r\n"; break;
        case HttpReply::Body::kSilence: head += "Content-Length: 100\r\n"; break;
        case HttpReply::Body::kDeclaredFlood: head += "Content-Length: " + std::to_string(reply.declaredLength) + "\r\n"; break;
    }
    for (const std::string& line : reply.headers) head += line + "\r\n";
    return head + "\r\n";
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
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;  // ends a reply that never ends
    }
    if (AsSocket(listener_) != INVALID_SOCKET) closesocket(AsSocket(listener_));  // ends accept()
    if (thread_.joinable()) thread_.join();
    WSACleanup();
}

void LocalHttpServer::Serve(const std::string& path, const std::string& body) {
    HttpReply reply;
    reply.body = body;
    Serve(path, std::move(reply));
}

void LocalHttpServer::Serve(const std::string& path, HttpReply reply) {
    const std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void LocalHttpServer::Redirect(const std::string& path, const std::string& location) {
    HttpReply reply;
    reply.status = 302;
    reply.reason = "Found";
    reply.headers = {"Location: " + location};
    reply.body = "moved";
    Serve(path, std::move(reply));
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

uint64_t LocalHttpServer::BytesSent(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = bytesSent_.find(path);
    return found == bytesSent_.end() ? 0 : found->second;
}

int LocalHttpServer::ClosedByClient(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto found = closedByClient_.find(path);
    return found == closedByClient_.end() ? 0 : found->second;
}

bool LocalHttpServer::Closing() const {
    const std::lock_guard lock(mutex_);
    return closing_;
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
    HttpReply reply;
    {
        const std::lock_guard lock(mutex_);
        ++requests_[path];
        const auto it = replies_.find(path);
        if (it != replies_.end()) {
            reply = it->second;
        } else {
            reply.status = 404;
            reply.reason = "Not Found";
            reply.body = "not found";
        }
    }
    SendReply(connection, path, reply);
}

void LocalHttpServer::SendReply(std::uintptr_t connection, const std::string& path, const HttpReply& reply) {
    const SOCKET s = AsSocket(connection);
    // Non-blocking from here: a client that stops reading must not hold the server.
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    // Sends all of `data` unless the client goes or the server closes; false then.
    const auto sendAll = [&](const std::string& data, bool countAsBody) {
        size_t sent = 0;
        while (sent < data.size()) {
            const int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                if (countAsBody) {
                    const std::lock_guard lock(mutex_);
                    bytesSent_[path] += static_cast<uint64_t>(n);
                }
                continue;
            }
            if (WSAGetLastError() != WSAEWOULDBLOCK || Closing() || ClientGone(s, 0)) return false;
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(s, &writable);
            timeval wait{0, 50 * 1000};
            select(0, nullptr, &writable, nullptr, &wait);
        }
        return true;
    };
    // The body, paced as the reply asks.
    const auto sendPaced = [&](const std::string& body) {
        if (reply.pauseMs <= 0 || body.size() <= reply.steadyBytes) return sendAll(body, true);
        if (!sendAll(body.substr(0, reply.steadyBytes), true)) return false;
        const std::size_t piece = reply.pieceBytes;
        for (std::size_t at = reply.steadyBytes; at < body.size(); at += piece) {
            Sleep(static_cast<DWORD>(reply.pauseMs));
            if (!sendAll(body.substr(at, piece), true)) return false;
        }
        return true;
    };
    const auto clientClosed = [&] {
        const std::lock_guard lock(mutex_);
        ++closedByClient_[path];
    };

    if (!sendAll(Head(reply), false)) return Closing() ? void() : clientClosed();
    switch (reply.framing) {
        case HttpReply::Body::kWithLength:
        case HttpReply::Body::kUntilClose:
            if (!sendPaced(reply.body) && !Closing()) clientClosed();
            return;
        case HttpReply::Body::kEndlessChunks: {
            const std::string chunk = "2000\r\n" + std::string(0x2000, 'x') + "\r\n";
            while (!Closing()) {
                if (!sendAll(chunk, true)) return Closing() ? void() : clientClosed();
            }
            return;
        }
        case HttpReply::Body::kDeclaredFlood: {
            const std::string piece(64 * 1024, 'x');
            while (!Closing()) {
                if (!sendAll(piece, true)) return Closing() ? void() : clientClosed();
            }
            return;
        }
        case HttpReply::Body::kSilence:
            while (!Closing()) {
                if (ClientGone(s, 50)) return clientClosed();
            }
            return;
    }
}
