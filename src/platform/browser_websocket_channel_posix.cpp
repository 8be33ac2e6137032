// websocketpp 0.8 does not build as C++20 (constructors written as template-ids): this file alone
// is built as C++17 (src/platform/CMakeLists.txt), and only standard types cross its header.
#define ASIO_STANDALONE
#include "platform/browser_websocket_channel.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

namespace {

using Client = websocketpp::client<websocketpp::config::asio_client>;

class WebSocketChannel final : public MessageChannel {
public:
    explicit WebSocketChannel(std::size_t limit) : limit_(limit) {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.set_max_message_size(limit);
        client_.set_open_handler([this](websocketpp::connection_hdl) {
            std::lock_guard lock(mutex_);
            open_ = true;
            changed_.notify_all();
        });
        client_.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr message) {
            std::lock_guard lock(mutex_);
            inbox_.push_back(std::move(message->get_raw_payload()));
            changed_.notify_all();
        });
        client_.set_close_handler([this](websocketpp::connection_hdl hdl) { Ended(hdl, false); });
        client_.set_fail_handler([this](websocketpp::connection_hdl hdl) { Ended(hdl, true); });
    }

    ~WebSocketChannel() override {
        Close();
        if (thread_.joinable()) thread_.join();
    }

    bool Connect(const std::string& url, int timeoutMs, std::string& error) {
        websocketpp::lib::error_code ec;
        Client::connection_ptr connection = client_.get_connection(url, ec);
        if (ec) {
            error = "cannot reach the browser at " + url + ": " + ec.message();
            return false;
        }
        handle_ = connection->get_handle();
        client_.connect(connection);
        thread_ = std::thread([this] { client_.run(); });
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return open_ || ended_; });
        // Opened counts even when the other end has closed since: what it sent is still read.
        if (open_) return true;
        error = "cannot reach the browser at " + url + ": " + (ended_ ? error_ : std::string("no answer"));
        return false;
    }

    bool Read(std::string& message, std::string& error) override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !inbox_.empty() || ended_; });
        // What came before the end is still read.
        if (!inbox_.empty()) {
            message = std::move(inbox_.front());
            inbox_.pop_front();
            return true;
        }
        error = error_;
        return false;
    }

    bool Write(std::string_view message) override {
        {
            std::lock_guard lock(mutex_);
            if (ended_) return false;
        }
        websocketpp::lib::error_code ec;
        client_.send(handle_, std::string(message), websocketpp::frame::opcode::text, ec);
        return !ec;
    }

    void Close() override {
        {
            std::lock_guard lock(mutex_);
            if (!ended_ && open_) {
                websocketpp::lib::error_code ec;
                client_.close(handle_, websocketpp::close::status::going_away, "", ec);
            }
            ended_ = true;
            changed_.notify_all();
        }
        client_.stop();
    }

private:
    void Ended(websocketpp::connection_hdl hdl, bool failed) {
        websocketpp::lib::error_code ec;
        Client::connection_ptr connection = client_.get_con_from_hdl(hdl, ec);
        std::lock_guard lock(mutex_);
        if (ended_) return;
        ended_ = true;
        if (connection && connection->get_local_close_code() == websocketpp::close::status::message_too_big)
            error_ = "the browser sent a message over " + std::to_string(limit_ >> 20) + " MiB; the connection is closed";
        else if (failed && connection)
            error_ = connection->get_ec().message();
        changed_.notify_all();
    }

    std::size_t limit_;
    Client client_;
    websocketpp::connection_hdl handle_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> inbox_;
    bool open_ = false;
    bool ended_ = false;
    std::string error_;
};

}  // namespace

std::unique_ptr<MessageChannel> ConnectWebSocket(const std::string& url, std::size_t limit, int timeoutMs,
                                                 std::string& error) {
    auto channel = std::make_unique<WebSocketChannel>(limit);
    if (!channel->Connect(url, timeoutMs, error)) return nullptr;
    return channel;
}
