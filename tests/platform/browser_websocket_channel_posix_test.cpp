#include "platform/browser_websocket_channel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include <websocketpp/base64/base64.hpp>
#include <websocketpp/sha1/sha1.hpp>

namespace websocket_channel_test {

constexpr std::size_t kLimit = std::size_t{16} << 20;

// A stand-in for Firefox's end of the WebSocket on a loopback port: it answers the handshake as
// any server does, then plays the case's part on the raw socket.
class StandInServer {
public:
    using Part = std::function<void(int socket)>;

    explicit StandInServer(Part part, bool answerHandshake = true) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, part = std::move(part), answerHandshake] {
            const int peer = accept(listener_, nullptr, nullptr);
            if (peer < 0) return;
            const std::string request = ReadRequest(peer);
            if (answerHandshake) {
                SendAll(peer, HandshakeAnswer(request));
                part(peer);
            } else {
                char byte;
                while (recv(peer, &byte, 1, 0) > 0) {
                }
            }
            close(peer);
        });
    }
    ~StandInServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/session"; }

    static void SendAll(int peer, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }
    static std::string ReadExactly(int peer, std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t got = 0; got < size;) {
            const ssize_t n = recv(peer, bytes.data() + got, size - got, 0);
            if (n <= 0) return {};
            got += static_cast<std::size_t>(n);
        }
        return bytes;
    }
    // An unmasked text frame's header for a payload of size bytes, as a server sends it.
    static std::string TextHeader(uint64_t size) {
        std::string header(1, '\x81');
        if (size < 126) return header + static_cast<char>(size);
        header += '\x7f';
        for (int shift = 56; shift >= 0; shift -= 8) header += static_cast<char>((size >> shift) & 0xff);
        return header;
    }
    // A client's text frame: its payload, unmasked (every client frame is masked).
    static std::string ReadClientText(int peer) {
        const std::string head = ReadExactly(peer, 2);
        if (head.size() != 2 || (head[1] & 0x80) == 0) return "(not masked)";
        const std::size_t size = head[1] & 0x7f;  // the tests' messages are short
        const std::string mask = ReadExactly(peer, 4);
        std::string payload = ReadExactly(peer, size);
        for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        return payload;
    }

private:
    static std::string ReadRequest(int peer) {
        std::string request;
        char byte;
        while (request.find("\r\n\r\n") == std::string::npos && recv(peer, &byte, 1, 0) == 1) request += byte;
        return request;
    }
    static std::string HandshakeAnswer(const std::string& request) {
        const std::string name = "Sec-WebSocket-Key: ";
        const std::size_t at = request.find(name);
        const std::string key =
            at == std::string::npos ? "" : request.substr(at + name.size(), request.find("\r\n", at) - at - name.size());
        const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        unsigned char hash[20];
        websocketpp::sha1::calc(joined.data(), joined.size(), hash);
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: " +
               websocketpp::base64_encode(hash, 20) + "\r\n\r\n";
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

TEST(WebSocketChannel, ReadsTheMessagesThenTheCloseAsTheOtherEndGone) {
    StandInServer server([](int peer) {
        StandInServer::SendAll(peer, StandInServer::TextHeader(5) + "first" + StandInServer::TextHeader(6) + "second");
    });
    std::string error;
    const auto channel = ConnectWebSocket(server.Url(), kLimit, 5000, error);
    ASSERT_NE(channel, nullptr) << error;
    std::string message;
    for (const char* expected : {"first", "second"}) {
        ASSERT_TRUE(channel->Read(message, error)) << error;
        EXPECT_EQ(message, expected);
    }
    // The socket closed without a close frame: the browser is gone, no error of the protocol.
    EXPECT_FALSE(channel->Read(message, error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(channel->Write("{}"));
}

TEST(WebSocketChannel, SendsWholeMaskedMessages) {
    std::string received;
    {
        StandInServer server([&](int peer) {
            received = StandInServer::ReadClientText(peer);
            StandInServer::SendAll(peer, StandInServer::TextHeader(2) + "ok");
        });
        std::string error;
        const auto channel = ConnectWebSocket(server.Url(), kLimit, 5000, error);
        ASSERT_NE(channel, nullptr) << error;
        ASSERT_TRUE(channel->Write(R"({"id":1,"method":"session.new"})"));
        std::string message;
        ASSERT_TRUE(channel->Read(message, error)) << error;
        EXPECT_EQ(message, "ok");
    }
    EXPECT_EQ(received, R"({"id":1,"method":"session.new"})");
}

TEST(WebSocketChannel, AMessageOverTheBoundEndsTheChannelWithWords) {
    StandInServer server([](int peer) {
        // A header that announces 17 MiB, and the start of it: the channel must not wait for it all.
        StandInServer::SendAll(peer, StandInServer::TextHeader(kLimit + (1 << 20)) + std::string(4096, 'x'));
        char byte;
        while (recv(peer, &byte, 1, 0) > 0) {
        }
    });
    std::string error;
    const auto channel = ConnectWebSocket(server.Url(), kLimit, 5000, error);
    ASSERT_NE(channel, nullptr) << error;
    std::string message;
    EXPECT_FALSE(channel->Read(message, error));
    EXPECT_NE(error.find("over 16 MiB"), std::string::npos) << error;
}

TEST(WebSocketChannel, NoBrowserThereOrNoAnswerIsSaid) {
    std::string error;
    {
        // A port nobody listens on: the server's, after it is gone.
        std::string url;
        {
            StandInServer gone([](int) {});
            url = gone.Url();
            const auto first = ConnectWebSocket(url, kLimit, 5000, error);  // takes the one accept
        }
        error.clear();
        EXPECT_EQ(ConnectWebSocket(url, kLimit, 5000, error), nullptr);
        EXPECT_NE(error.find("cannot reach the browser at " + url), std::string::npos) << error;
    }
    StandInServer silent([](int) {}, false);
    error.clear();
    EXPECT_EQ(ConnectWebSocket(silent.Url(), kLimit, 300, error), nullptr);
    EXPECT_NE(error.find("no answer"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(ConnectWebSocket("http://127.0.0.1:1/", kLimit, 300, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace websocket_channel_test
