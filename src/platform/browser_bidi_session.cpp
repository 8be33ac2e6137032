#include "platform/browser_bidi_session.h"

#include <functional>
#include <utility>

using nlohmann::json;

namespace {

// The pointer the clicks come from: one mouse, kept by Firefox from one action list to the next,
// so a press and its release may go in two commands.
constexpr const char* kPointer = "tavro-mouse";

int ButtonNumber(std::string_view button) { return button == "middle" ? 1 : button == "right" ? 2 : 0; }

}  // namespace

BrowserMessage ReadBidiMessage(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return MalformedMessage("the browser sent a message that is not JSON");
    if (!parsed.is_object()) return MalformedMessage("the browser sent a message that is not a JSON object");
    const std::string type = StringField(parsed, "type");
    BrowserMessage m;
    if (type == "event") {
        m.method = StringField(parsed, "method");
        if (m.method.empty()) return MalformedMessage("the browser sent an event without a method");
        m.kind = BrowserMessage::Kind::Event;
        const auto params = parsed.find("params");
        m.body = params != parsed.end() && params->is_object() ? std::move(*params) : json::object();
        return m;
    }
    if (type != "success" && type != "error")
        return MalformedMessage("the browser sent a message that is neither a reply nor an event");
    const auto id = parsed.find("id");
    // An error about a command the browser could not read at all comes with a null id.
    if (id != parsed.end() && id->is_number_integer())
        m.id = id->get<int64_t>();
    else if (type == "success" || id == parsed.end() || !id->is_null())
        return MalformedMessage("the browser sent a reply whose id is not a number");
    m.kind = BrowserMessage::Kind::Reply;
    if (type == "error") {
        m.error = StringField(parsed, "message");
        if (m.error.empty()) m.error = StringField(parsed, "error");
        if (m.error.empty()) m.error = "the browser refused a command";
        m.body = json::object();
        return m;
    }
    const auto result = parsed.find("result");
    m.body = result != parsed.end() && result->is_object() ? std::move(*result) : json::object();
    return m;
}

std::string_view BidiScreenshotData(const BrowserMessage& message) {
    if (message.kind != BrowserMessage::Kind::Reply || !message.error.empty()) return {};
    const auto data = message.body.find("data");
    if (data == message.body.end() || !data->is_string()) return {};
    return data->get_ref<const std::string&>();
}

int64_t BidiSession::Send(std::string_view method, json params, Purpose purpose, Commands& out) {
    const int64_t id = nextId_++;
    out.push_back(json{{"id", id}, {"method", method}, {"params", std::move(params)}}.dump());
    if (purpose != Purpose::Other) pending_[id] = purpose;
    return id;
}

void BidiSession::Start(Commands& out) {
    Send("session.new", {{"capabilities", json::object()}}, Purpose::Session, out);
}

void BidiSession::OnMessage(const BrowserMessage& message, Commands& out) {
    if (message.kind == BrowserMessage::Kind::Reply) {
        const auto it = pending_.find(message.id);
        if (it == pending_.end()) return;
        const Purpose purpose = it->second;
        pending_.erase(it);
        OnReply(purpose, message, out);
        return;
    }
    if (message.kind != BrowserMessage::Kind::Event) return;
    const json& p = message.body;
    const std::string context = StringField(p, "context");
    if (message.method == "browsingContext.contextCreated") {
        // Only a tab's own context: a frame inside a page has a parent.
        const auto parent = p.find("parent");
        if (context_.empty() && !context.empty() && (parent == p.end() || parent->is_null())) Take(p, out);
    } else if (message.method == "browsingContext.contextDestroyed") {
        if (!context.empty() && context == context_) Lose(out);
    } else if (message.method == "browsingContext.load") {
        if (context != context_) return;
        facts_.url = StringField(p, "url");
        AskShown(out);
    }
}

void BidiSession::OnReply(Purpose purpose, const BrowserMessage& message, Commands& out) {
    switch (purpose) {
        case Purpose::Session:
            if (!message.error.empty()) {
                facts_.failure = "Firefox refused a session: " + message.error;
                return;
            }
            sessionOpen_ = true;
            Send("session.subscribe",
                 {{"events", {"browsingContext.contextCreated", "browsingContext.contextDestroyed", "browsingContext.load"}}},
                 Purpose::Other, out);
            treeAsked_ = true;
            Send("browsingContext.getTree", {{"maxDepth", 0}}, Purpose::Tree, out);
            return;
        case Purpose::Tree:
            treeAsked_ = false;
            if (message.error.empty()) OnTree(message.body, out);
            return;
        case Purpose::Picture:
            pictureAsked_ = false;
            // A still page gives the same picture again: a frame is a change, as a screencast's.
            if (const std::string_view data = BidiScreenshotData(message); !data.empty()) {
                const std::size_t hash = std::hash<std::string_view>{}(data);
                if (facts_.frames == 0 || hash != lastPicture_) ++facts_.frames;
                lastPicture_ = hash;
            }
            return;
        case Purpose::Shown: {
            // script.evaluate's answer: {"type": "success", "result": {"type": "string", "value": ...}}.
            if (!message.error.empty() || StringField(message.body, "type") != "success") return;
            const auto result = message.body.find("result");
            if (result == message.body.end() || !result->is_object()) return;
            const std::string value = StringField(*result, "value");
            const std::size_t newline = value.find('\n');
            facts_.shown = value.substr(0, newline) != "hidden";
            if (newline != std::string::npos) facts_.title = value.substr(newline + 1);
            return;
        }
        case Purpose::Other: return;
    }
}

void BidiSession::OnTree(const json& result, Commands& out) {
    if (!context_.empty()) return;
    const auto contexts = result.find("contexts");
    if (contexts == result.end() || !contexts->is_array()) return;
    for (const json& c : *contexts)
        if (c.is_object() && !StringField(c, "context").empty()) {
            Take(c, out);
            return;
        }
}

void BidiSession::Take(const json& context, Commands& out) {
    context_ = StringField(context, "context");
    facts_.attached = true;
    facts_.shown = true;
    facts_.frames = 0;
    facts_.url = StringField(context, "url");
    facts_.title.clear();
    // A first tab on one of Firefox's own pages (blank, home, new tab) is sent to the game; a
    // page the player opened is theirs.
    if (!addressSent_ && !address_.empty() && facts_.url.rfind("about:", 0) == 0) {
        addressSent_ = true;
        Send("browsingContext.navigate", {{"context", context_}, {"url", address_}, {"wait", "none"}}, Purpose::Other,
             out);
    }
    AskShown(out);
}

void BidiSession::Lose(Commands& out) {
    context_.clear();
    facts_.attached = false;
    pictureAsked_ = false;
    if (sessionOpen_ && !treeAsked_) {
        treeAsked_ = true;
        Send("browsingContext.getTree", {{"maxDepth", 0}}, Purpose::Tree, out);
    }
}

void BidiSession::Poll(Commands& out) {
    if (context_.empty() || pictureAsked_) return;
    pictureAsked_ = true;
    // The viewport only, as the page is drawn: PNG keeps every pixel as it is.
    Send("browsingContext.captureScreenshot", {{"context", context_}, {"origin", "viewport"}}, Purpose::Picture, out);
}

void BidiSession::AskShown(Commands& out) {
    if (context_.empty()) return;
    Send("script.evaluate",
         {{"expression", "document.visibilityState + '\\n' + document.title"},
          {"target", {{"context", context_}}},
          {"awaitPromise", false}},
         Purpose::Shown, out);
}

void BidiSession::Mouse(std::string_view type, int32_t x, int32_t y, std::string_view button, Commands& out) {
    if (context_.empty()) return;
    json actions = json::array({{{"type", "pointerMove"}, {"x", x}, {"y", y}}});
    if (type == "mousePressed") actions.push_back({{"type", "pointerDown"}, {"button", ButtonNumber(button)}});
    if (type == "mouseReleased") actions.push_back({{"type", "pointerUp"}, {"button", ButtonNumber(button)}});
    json source = {{"type", "pointer"}, {"id", kPointer}, {"parameters", {{"pointerType", "mouse"}}}, {"actions", actions}};
    Send("input.performActions", {{"context", context_}, {"actions", json::array({source})}}, Purpose::Other, out);
}

void BidiSession::Reload(Commands& out) {
    if (context_.empty()) return;
    Send("browsingContext.reload", {{"context", context_}, {"wait", "none"}}, Purpose::Other, out);
    ++facts_.reloads;
}

void BidiSession::CloseBrowser(Commands& out) { Send("browser.close", json::object(), Purpose::Other, out); }
