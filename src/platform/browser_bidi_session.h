#pragma once
// BidiSession: the conversation with Firefox over WebDriver BiDi, without the WebSocket.
// It opens a session, takes the first top-level browsing context (the tab Firefox opened, sent to
// the game's address while it shows one of Firefox's own about: pages), asks for one picture of
// its viewport at a time (BiDi has no screencast: the next picture is asked for on the first poll
// after the last came), clicks with pointer actions, and follows the tab's title and whether it
// is shown.
//
// The messages: commands {"id", "method", "params"}; replies {"type": "success", "id", "result"}
// or {"type": "error", "id", "error", "message"}; events {"type": "event", "method", "params"}.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/browser_page_protocol.h"

// Reads one BiDi message's text. Never throws: anything else is Malformed.
BrowserMessage ReadBidiMessage(std::string_view text);

// The base64 PNG of a screenshot reply (a success whose result holds data); empty otherwise.
std::string_view BidiScreenshotData(const BrowserMessage& message);

class BidiSession final : public PageProtocol {
public:
    // address: where a first tab on an about: page is sent (empty: left as it is).
    explicit BidiSession(std::string address = {}) : address_(std::move(address)) {}

    BrowserMessage Read(std::string_view text) const override { return ReadBidiMessage(text); }
    std::string_view FrameData(const BrowserMessage& message) const override { return BidiScreenshotData(message); }

    void Start(Commands& out) override;
    void OnMessage(const BrowserMessage& message, Commands& out) override;
    void Poll(Commands& out) override;

    void AskShown(Commands& out) override;
    void Mouse(std::string_view type, int32_t x, int32_t y, std::string_view button, Commands& out) override;
    void Reload(Commands& out) override;
    void CloseBrowser(Commands& out) override;

    const PageFacts& Facts() const override { return facts_; }

private:
    enum class Purpose { Other, Session, Tree, Picture, Shown };

    int64_t Send(std::string_view method, nlohmann::json params, Purpose purpose, Commands& out);
    void OnReply(Purpose purpose, const BrowserMessage& message, Commands& out);
    void OnTree(const nlohmann::json& result, Commands& out);
    void Take(const nlohmann::json& context, Commands& out);
    void Lose(Commands& out);

    std::string address_;
    int64_t nextId_ = 1;
    std::map<int64_t, Purpose> pending_;
    bool sessionOpen_ = false;
    bool treeAsked_ = false;
    bool pictureAsked_ = false;
    bool addressSent_ = false;
    std::string context_;  // the game's tab
    std::size_t lastPicture_ = 0;  // the last picture's hash: only a changed picture counts as a frame
    PageFacts facts_;
};
