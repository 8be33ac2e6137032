#pragma once
// PageProtocol: one browser's remote protocol as the connection speaks it, without the transport.
// The DevTools protocol of Chromium (PageSession) and WebDriver BiDi of Firefox (BidiSession) both
// find the game's page, get its pictures, click on it, ask whether its tab is shown, reload it and
// close the browser; each call hands back the commands to send, as the texts that go out whole.
//
// It keeps no lock and no thread: the connection calls it under its own lock, except Read and
// FrameData, which keep no state and run on the reading thread before the lock is taken.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// One message from the browser, read.
struct BrowserMessage {
    enum class Kind { Reply, Event, Malformed };
    Kind kind = Kind::Malformed;
    int64_t id = 0;         // a reply's
    std::string method;     // an event's
    std::string sessionId;  // empty: the browser's own session
    nlohmann::json body;    // a reply's result or an event's params
    std::string error;      // a reply's error, or what makes the message malformed
};

// A message that is not one of the protocol's, with why.
inline BrowserMessage MalformedMessage(std::string why) {
    BrowserMessage m;
    m.error = std::move(why);
    return m;
}

// The text at `name` in a JSON object; empty where it is missing or not a string.
inline std::string StringField(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What the session knows about the game's page.
struct PageFacts {
    bool attached = false;  // a page is attached and its frames asked for
    bool shown = true;      // its tab is the one its window shows (document.visibilityState)
    std::string title;
    std::string url;
    int frames = 0;   // frames received on this page
    int crashes = 0;  // renderer crashes of the page
    int reloads = 0;  // reloads the session asked for
    // Set when the page cannot be played any more (words for the player); the connection ends.
    std::string failure;
};

class PageProtocol {
public:
    using Commands = std::vector<std::string>;

    virtual ~PageProtocol() = default;

    // Reads one message's text. Never throws: anything that is not a protocol message is Malformed.
    virtual BrowserMessage Read(std::string_view text) const = 0;
    // The base64 PNG of a picture of the page the message carries; empty for any other message.
    virtual std::string_view FrameData(const BrowserMessage& message) const = 0;

    // The first commands, once the transport is up.
    virtual void Start(Commands& out) = 0;
    virtual void OnMessage(const BrowserMessage& message, Commands& out) = 0;
    // Called on every pump of the user-interface thread: a protocol that has to ask for each
    // picture asks for the next one here.
    virtual void Poll(Commands&) {}

    // Asks the page whether its tab is shown; the answer lands in Facts().shown.
    virtual void AskShown(Commands& out) = 0;
    // A mouse event on the page at CSS pixel (x, y): type mouseMoved, mousePressed or
    // mouseReleased; button "none", "left", "middle" or "right".
    virtual void Mouse(std::string_view type, int32_t x, int32_t y, std::string_view button, Commands& out) = 0;
    virtual void Reload(Commands& out) = 0;
    virtual void CloseBrowser(Commands& out) = 0;

    virtual const PageFacts& Facts() const = 0;
};
