#include "platform/browser_page_session.h"

#include <utility>

using nlohmann::json;

BrowserMessage ReadBrowserMessage(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return MalformedMessage("the browser sent a message that is not JSON");
    if (!parsed.is_object()) return MalformedMessage("the browser sent a message that is not a JSON object");
    BrowserMessage m;
    m.sessionId = StringField(parsed, "sessionId");
    if (const auto id = parsed.find("id"); id != parsed.end()) {
        if (!id->is_number_integer()) return MalformedMessage("the browser sent a reply whose id is not a number");
        m.kind = BrowserMessage::Kind::Reply;
        m.id = id->get<int64_t>();
        if (const auto error = parsed.find("error"); error != parsed.end()) {
            m.error = error->is_object() ? StringField(*error, "message") : std::string();
            if (m.error.empty()) m.error = "the browser refused a command";
        } else if (const auto result = parsed.find("result"); result != parsed.end() && result->is_object()) {
            m.body = std::move(*result);
        } else {
            m.body = json::object();
        }
        return m;
    }
    m.method = StringField(parsed, "method");
    if (m.method.empty()) return MalformedMessage("the browser sent a message with neither an id nor a method");
    m.kind = BrowserMessage::Kind::Event;
    if (const auto params = parsed.find("params"); params != parsed.end() && params->is_object())
        m.body = std::move(*params);
    else
        m.body = json::object();
    return m;
}

std::string_view ScreencastFrameData(const BrowserMessage& message) {
    if (message.kind != BrowserMessage::Kind::Event || message.method != "Page.screencastFrame") return {};
    const auto data = message.body.find("data");
    if (data == message.body.end() || !data->is_string()) return {};
    return data->get_ref<const std::string&>();
}

int64_t PageSession::Send(std::string_view method, json params, bool onPage, Purpose purpose, Commands& out) {
    if (onPage && sessionId_.empty()) return 0;
    const int64_t id = nextId_++;
    json command = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (onPage) command["sessionId"] = sessionId_;
    if (purpose != Purpose::Other) pending_[id] = purpose;
    out.push_back(command.dump());
    return id;
}

void PageSession::Start(Commands& out) {
    Send("Target.setDiscoverTargets", {{"discover", true}}, false, Purpose::Other, out);
}

void PageSession::OnMessage(const BrowserMessage& message, Commands& out) {
    if (message.kind == BrowserMessage::Kind::Reply)
        OnReply(message, out);
    else if (message.kind == BrowserMessage::Kind::Event)
        OnEvent(message, out);
}

void PageSession::OnReply(const BrowserMessage& message, Commands& out) {
    const auto it = pending_.find(message.id);
    if (it == pending_.end()) return;
    const Purpose purpose = it->second;
    pending_.erase(it);
    if (purpose == Purpose::Attach) {
        attaching_ = false;
        const std::string session = message.error.empty() ? StringField(message.body, "sessionId") : std::string();
        if (session.empty()) {
            // The tab went away while being attached; another one may do.
            pages_.erase(targetId_);
            targetId_.clear();
            AttachNext(out);
            return;
        }
        OnAttached(session, out);
    } else if (purpose == Purpose::Shown && message.error.empty()) {
        // Runtime.evaluate's answer: {"result": {"type": "string", "value": "visible"}}.
        const auto result = message.body.find("result");
        if (result != message.body.end() && result->is_object()) facts_.shown = StringField(*result, "value") != "hidden";
    }
}

void PageSession::OnAttached(std::string sessionId, Commands& out) {
    sessionId_ = std::move(sessionId);
    facts_.attached = true;
    facts_.shown = true;
    facts_.frames = 0;
    if (const auto page = pages_.find(targetId_); page != pages_.end()) {
        facts_.title = page->second.title;
        facts_.url = page->second.url;
    }
    Send("Page.enable", json::object(), true, Purpose::Other, out);
    // PNG: every pixel as the page drew it. No size limit: the frame is the page at its own size.
    Send("Page.startScreencast", {{"format", "png"}, {"everyNthFrame", 1}}, true, Purpose::Other, out);
    AskShown(out);
}

void PageSession::OnEvent(const BrowserMessage& message, Commands& out) {
    const json& p = message.body;
    if (message.method == "Page.screencastFrame") {
        if (message.sessionId != sessionId_ || sessionId_.empty()) return;
        ++facts_.frames;
        const auto ack = p.find("sessionId");
        if (ack != p.end() && ack->is_number_integer())
            Send("Page.screencastFrameAck", {{"sessionId", ack->get<int64_t>()}}, true, Purpose::Other, out);
    } else if (message.method == "Target.targetCreated" || message.method == "Target.targetInfoChanged") {
        const auto info = p.find("targetInfo");
        if (info != p.end() && info->is_object()) OnTargetInfo(*info, out);
    } else if (message.method == "Target.targetDestroyed" || message.method == "Target.detachedFromTarget") {
        const std::string target = StringField(p, "targetId");
        const std::string session = StringField(p, "sessionId");
        pages_.erase(target);
        const bool ours = (!target.empty() && target == targetId_) || (!session.empty() && session == sessionId_);
        if (!ours) return;
        if (message.method == "Target.targetDestroyed") pages_.erase(targetId_);
        targetId_.clear();
        sessionId_.clear();
        attaching_ = false;
        facts_.attached = false;
        AttachNext(out);
    } else if (message.method == "Target.targetCrashed") {
        // The browser tells of a crash twice, here and as Inspector.targetCrashed on the page's
        // session: this one is counted.
        if (StringField(p, "targetId") != targetId_ || sessionId_.empty()) return;
        ++facts_.crashes;
        // Once: a page that crashes again after a reload has a fault that reloading does not mend.
        if (!crashReloaded_) {
            crashReloaded_ = true;
            Reload(out);
        }
        else if (facts_.failure.empty())
            facts_.failure = "the game's tab crashed again after it was reloaded";
    }
}

void PageSession::OnTargetInfo(const json& info, Commands& out) {
    if (StringField(info, "type") != "page") return;
    const std::string id = StringField(info, "targetId");
    if (id.empty()) return;
    Target& target = pages_[id];
    target.title = StringField(info, "title");
    target.url = StringField(info, "url");
    if (id == targetId_) {
        facts_.title = target.title;
        facts_.url = target.url;
    }
    AttachNext(out);
}

void PageSession::AttachNext(Commands& out) {
    if (attaching_ || !sessionId_.empty() || pages_.empty()) return;
    // The first tab the browser told of: the one it opened with the game's address.
    targetId_ = pages_.begin()->first;
    attaching_ = true;
    Send("Target.attachToTarget", {{"targetId", targetId_}, {"flatten", true}}, false, Purpose::Attach, out);
}

void PageSession::AskShown(Commands& out) {
    Send("Runtime.evaluate", {{"expression", "document.visibilityState"}, {"returnByValue", true}}, true,
         Purpose::Shown, out);
}

void PageSession::Mouse(std::string_view type, int32_t x, int32_t y, std::string_view button, Commands& out) {
    json params = {{"type", type}, {"x", x}, {"y", y}, {"button", button}};
    if (type != "mouseMoved") params["clickCount"] = 1;
    // The buttons held after the event, as the page's pointer events report them.
    if (type == "mousePressed") params["buttons"] = button == "left" ? 1 : button == "right" ? 2 : 4;
    Send("Input.dispatchMouseEvent", std::move(params), true, Purpose::Other, out);
}

void PageSession::Reload(Commands& out) {
    if (Send("Page.reload", json::object(), true, Purpose::Other, out) != 0) ++facts_.reloads;
}

void PageSession::CloseBrowser(Commands& out) { Send("Browser.close", json::object(), false, Purpose::Other, out); }
