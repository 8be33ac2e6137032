#pragma once
// PageSession: the conversation with the browser over its DevTools protocol, without the pipe.
// It finds the game's page among the browser's targets, attaches to it, asks for its frames
// (a screencast sends one whenever the page changes, each to be acknowledged before the next),
// follows its title and whether its tab is shown, and reloads it once when its renderer crashed.
// Each call hands back the commands to send, as the texts that go on the pipe (without the NUL).
//
// It keeps no lock and no thread: the connection calls it under its own lock.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/browser_page_protocol.h"

// Reads one message's text. Never throws: anything that is not a protocol message is Malformed.
BrowserMessage ReadBrowserMessage(std::string_view text);

// The frame data of a screencast frame event (its base64 PNG); empty for any other message.
std::string_view ScreencastFrameData(const BrowserMessage& message);

class PageSession final : public PageProtocol {
public:
    BrowserMessage Read(std::string_view text) const override { return ReadBrowserMessage(text); }
    std::string_view FrameData(const BrowserMessage& message) const override { return ScreencastFrameData(message); }

    // The first command: to be told of every target (tab) of the browser.
    void Start(Commands& out) override;
    void OnMessage(const BrowserMessage& message, Commands& out) override;

    // Asks the page whether its tab is shown; the answer lands in Facts().shown.
    void AskShown(Commands& out) override;
    // A mouse event on the page at CSS pixel (x, y): type mouseMoved, mousePressed or
    // mouseReleased; button "none", "left", "middle" or "right".
    void Mouse(std::string_view type, int32_t x, int32_t y, std::string_view button, Commands& out) override;
    void Reload(Commands& out) override;
    void CloseBrowser(Commands& out) override;

    const PageFacts& Facts() const override { return facts_; }

private:
    enum class Purpose { Other, Attach, Shown };

    int64_t Send(std::string_view method, nlohmann::json params, bool onPage, Purpose purpose, Commands& out);
    void OnReply(const BrowserMessage& message, Commands& out);
    void OnEvent(const BrowserMessage& message, Commands& out);
    void OnTargetInfo(const nlohmann::json& info, Commands& out);
    void AttachNext(Commands& out);
    void OnAttached(std::string sessionId, Commands& out);

    struct Target {
        std::string title;
        std::string url;
    };

    int64_t nextId_ = 1;
    std::map<int64_t, Purpose> pending_;
    std::map<std::string, Target> pages_;  // page targets by id, as the browser told of them
    std::string targetId_;                 // the page attached, or being attached
    std::string sessionId_;
    bool attaching_ = false;
    bool crashReloaded_ = false;
    PageFacts facts_;
};
