#include "platform/browser_bidi_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "test_paths.h"

namespace bidi_session_test {

using nlohmann::json;

std::vector<json> Parsed(const PageProtocol::Commands& commands) {
    std::vector<json> out;
    for (const std::string& c : commands) out.push_back(json::parse(c));
    return out;
}

std::vector<std::string> Methods(const std::vector<json>& commands) {
    std::vector<std::string> out;
    for (const json& c : commands) out.push_back(c["method"]);
    return out;
}

std::string Reply(const json& command, const json& result) {
    return json{{"type", "success"}, {"id", command["id"]}, {"result", result}}.dump();
}

// A session with Firefox's tab taken: the answers as Firefox ESR gives them.
struct OpenSession : ::testing::Test {
    BidiSession session{"http://127.0.0.1:9/game"};
    std::vector<json> sent;

    std::vector<json> Feed(const std::string& message) {
        PageProtocol::Commands out;
        session.OnMessage(ReadBidiMessage(message), out);
        sent = Parsed(out);
        return sent;
    }
    std::vector<json> Poll() {
        PageProtocol::Commands out;
        session.Poll(out);
        return Parsed(out);
    }
    void SetUp() override {
        PageProtocol::Commands out;
        session.Start(out);
        const std::vector<json> start = Parsed(out);
        ASSERT_EQ(Methods(start), std::vector<std::string>{"session.new"});
        Feed(Reply(start[0], {{"sessionId", "s1"}, {"capabilities", json::object()}}));
        ASSERT_EQ(Methods(sent), (std::vector<std::string>{"session.subscribe", "browsingContext.getTree"}));
        Feed(Reply(sent[1], {{"contexts", {{{"context", "C1"}, {"url", "about:blank"}, {"parent", nullptr},
                                             {"children", nullptr}}}}}));
    }
};

TEST(BidiMessages, ReadsEveryMessageFirefoxSentInARecordedSession) {
    std::ifstream in(test_paths::SourceDir() + "/tests/platform/fixtures/firefox_bidi_session.txt");
    ASSERT_TRUE(in);
    int replies = 0, events = 0, errors = 0, pictures = 0;
    for (std::string line; std::getline(in, line);) {
        const BrowserMessage m = ReadBidiMessage(line);
        ASSERT_NE(m.kind, BrowserMessage::Kind::Malformed) << m.error << ": " << line;
        replies += m.kind == BrowserMessage::Kind::Reply;
        events += m.kind == BrowserMessage::Kind::Event;
        errors += !m.error.empty();
        pictures += !BidiScreenshotData(m).empty();
    }
    EXPECT_EQ(replies, 12);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(errors, 3);  // a refused navigation, a move out of the viewport, an unknown tab
    EXPECT_EQ(pictures, 1);
}

TEST(BidiMessages, ReadsRepliesAndEventsAndRefusesTheRest) {
    struct Case {
        std::string text;
        BrowserMessage::Kind kind;
        std::string error;  // a reply's error, or words in what makes it malformed
    };
    const std::vector<Case> cases = {
        {R"({"type":"success","id":3,"result":{"a":1}})", BrowserMessage::Kind::Reply, ""},
        {R"({"type":"success","id":3})", BrowserMessage::Kind::Reply, ""},
        {R"({"type":"error","id":4,"error":"no such frame","message":"Browsing Context with id x not found"})",
         BrowserMessage::Kind::Reply, "Browsing Context with id x not found"},
        {R"({"type":"error","id":4,"error":"unknown error"})", BrowserMessage::Kind::Reply, "unknown error"},
        {R"({"type":"error","id":null,"error":"invalid argument","message":"bad"})", BrowserMessage::Kind::Reply, "bad"},
        {R"({"type":"event","method":"browsingContext.load","params":{"context":"C"}})", BrowserMessage::Kind::Event, ""},
        {R"({"type":"event","method":"log.entryAdded"})", BrowserMessage::Kind::Event, ""},
        {"", BrowserMessage::Kind::Malformed, "not JSON"},
        {R"({"type":"success","id":3,"result":{)", BrowserMessage::Kind::Malformed, "not JSON"},
        {"[1,2]", BrowserMessage::Kind::Malformed, "not a JSON object"},
        {"{}", BrowserMessage::Kind::Malformed, "neither a reply nor an event"},
        {R"({"id":1,"result":{}})", BrowserMessage::Kind::Malformed, "neither a reply nor an event"},  // DevTools'
        {R"({"type":"success","result":{}})", BrowserMessage::Kind::Malformed, "id"},
        {R"({"type":"success","id":"7","result":{}})", BrowserMessage::Kind::Malformed, "id"},
        {R"({"type":"success","id":null,"result":{}})", BrowserMessage::Kind::Malformed, "id"},
        {R"({"type":"event","params":{}})", BrowserMessage::Kind::Malformed, "method"},
    };
    for (const Case& c : cases) {
        const BrowserMessage m = ReadBidiMessage(c.text);
        EXPECT_EQ(m.kind, c.kind) << c.text;
        if (c.kind == BrowserMessage::Kind::Malformed)
            EXPECT_NE(m.error.find(c.error), std::string::npos) << c.text << ": " << m.error;
        else
            EXPECT_EQ(m.error, c.error) << c.text;
    }
}

TEST_F(OpenSession, SendsTheBlankFirstTabToTheGameAndAsksWhetherItIsShown) {
    EXPECT_TRUE(session.Facts().attached);
    ASSERT_EQ(Methods(sent), (std::vector<std::string>{"browsingContext.navigate", "script.evaluate"}));
    EXPECT_EQ(sent[0]["params"]["context"], "C1");
    EXPECT_EQ(sent[0]["params"]["url"], "http://127.0.0.1:9/game");
    EXPECT_EQ(sent[1]["params"]["target"]["context"], "C1");
    // The answer: visibility, then the title.
    Feed(Reply(sent[1], {{"type", "success"}, {"result", {{"type", "string"}, {"value", "hidden\nVanta"}}}}));
    EXPECT_FALSE(session.Facts().shown);
    EXPECT_EQ(session.Facts().title, "Vanta");
    PageProtocol::Commands ask;
    session.AskShown(ask);
    Feed(Reply(Parsed(ask)[0], {{"type", "success"}, {"result", {{"type", "string"}, {"value", "visible\nVanta 2"}}}}));
    EXPECT_TRUE(session.Facts().shown);
    EXPECT_EQ(session.Facts().title, "Vanta 2");
    // A page that throws leaves what was known.
    session.AskShown(ask = {});
    Feed(Reply(Parsed(ask)[0], {{"type", "exception"}, {"exceptionDetails", json::object()}}));
    EXPECT_TRUE(session.Facts().shown);
}

TEST_F(OpenSession, AsksForOnePictureAtATimeAndCountsOnlyAChangedOne) {
    const std::vector<json> first = Poll();
    ASSERT_EQ(Methods(first), std::vector<std::string>{"browsingContext.captureScreenshot"});
    EXPECT_EQ(first[0]["params"]["context"], "C1");
    EXPECT_TRUE(Poll().empty()) << "a second picture asked for before the first came";
    struct Step {
        std::string data;
        int frames;
    };
    const std::vector<Step> steps = {{"AAAA", 1}, {"AAAA", 1}, {"BBBB", 2}, {"BBBB", 2}, {"AAAA", 3}};
    json asked = first[0];
    for (const Step& s : steps) {
        Feed(Reply(asked, {{"data", s.data}}));
        EXPECT_EQ(session.Facts().frames, s.frames) << s.data;
        const std::vector<json> next = Poll();
        ASSERT_EQ(next.size(), 1u);
        asked = next[0];
    }
    // A refused picture frees the way for the next one too.
    Feed(json{{"type", "error"}, {"id", asked["id"]}, {"error", "no such frame"}, {"message", "gone"}}.dump());
    EXPECT_EQ(Poll().size(), 1u);
}

TEST_F(OpenSession, ClicksArePointerActionsOfOneMouse) {
    struct Case {
        std::string type, button;
        std::vector<std::string> actions;
        int buttonNumber;
    };
    const std::vector<Case> cases = {
        {"mouseMoved", "none", {"pointerMove"}, -1},
        {"mousePressed", "left", {"pointerMove", "pointerDown"}, 0},
        {"mouseReleased", "left", {"pointerMove", "pointerUp"}, 0},
        {"mousePressed", "right", {"pointerMove", "pointerDown"}, 2},
        {"mouseReleased", "middle", {"pointerMove", "pointerUp"}, 1},
    };
    for (const Case& c : cases) {
        PageProtocol::Commands out;
        session.Mouse(c.type, 704, 284, c.button, out);
        const std::vector<json> commands = Parsed(out);
        ASSERT_EQ(Methods(commands), std::vector<std::string>{"input.performActions"}) << c.type;
        const json& params = commands[0]["params"];
        EXPECT_EQ(params["context"], "C1");
        ASSERT_EQ(params["actions"].size(), 1u);
        const json& source = params["actions"][0];
        EXPECT_EQ(source["type"], "pointer");
        EXPECT_EQ(source["id"], "tavro-mouse");
        EXPECT_EQ(source["parameters"]["pointerType"], "mouse");
        std::vector<std::string> types;
        for (const json& a : source["actions"]) types.push_back(a["type"]);
        EXPECT_EQ(types, c.actions) << c.type;
        EXPECT_EQ(source["actions"][0]["x"], 704);
        EXPECT_EQ(source["actions"][0]["y"], 284);
        if (c.buttonNumber >= 0) {
            EXPECT_EQ(source["actions"][1]["button"], c.buttonNumber) << c.type << c.button;
        }
    }
}

TEST_F(OpenSession, AClosedTabIsLetGoAndAnotherTaken) {
    Feed(R"({"type":"event","method":"browsingContext.contextDestroyed","params":{"context":"OTHER","parent":null}})");
    EXPECT_TRUE(session.Facts().attached) << "another tab's close";
    Feed(R"({"type":"event","method":"browsingContext.contextDestroyed","params":{"context":"C1","parent":null}})");
    EXPECT_FALSE(session.Facts().attached);
    ASSERT_EQ(Methods(sent), std::vector<std::string>{"browsingContext.getTree"});
    EXPECT_TRUE(Poll().empty()) << "a picture of no tab";
    // A frame inside a page is no tab; a new tab is, and it is not sent anywhere a second time.
    Feed(R"({"type":"event","method":"browsingContext.contextCreated","params":{"context":"F","parent":"C2","url":"about:blank"}})");
    EXPECT_FALSE(session.Facts().attached);
    Feed(R"({"type":"event","method":"browsingContext.contextCreated","params":{"context":"C2","parent":null,"url":"about:blank"}})");
    EXPECT_TRUE(session.Facts().attached);
    EXPECT_EQ(Methods(sent), std::vector<std::string>{"script.evaluate"});
    const std::vector<json> picture = Poll();
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0]["params"]["context"], "C2");
}

TEST_F(OpenSession, ReloadsTheTabAndClosesTheBrowser) {
    PageProtocol::Commands out;
    session.Reload(out);
    session.CloseBrowser(out);
    const std::vector<json> commands = Parsed(out);
    ASSERT_EQ(Methods(commands), (std::vector<std::string>{"browsingContext.reload", "browser.close"}));
    EXPECT_EQ(commands[0]["params"]["context"], "C1");
    EXPECT_EQ(session.Facts().reloads, 1);
    // Every command has an id of its own.
    std::set<int64_t> ids;
    for (const json& c : commands) ids.insert(c["id"].get<int64_t>());
    EXPECT_EQ(ids.size(), commands.size());
}

TEST(BidiSession, APageThePlayerOpenedStaysWhereItIs) {
    for (const char* url : {"http://my.site/", "about:home"}) {
        BidiSession session("http://game/");
        PageProtocol::Commands out;
        session.Start(out);
        const json start = Parsed(out)[0];
        session.OnMessage(ReadBidiMessage(Reply(start, json::object())), out = {});
        const json tree = Parsed(out)[1];
        session.OnMessage(ReadBidiMessage(Reply(tree, {{"contexts", {{{"context", "C"}, {"url", url}}}}})), out = {});
        const bool navigated = !out.empty() && Parsed(out)[0]["method"] == "browsingContext.navigate";
        EXPECT_EQ(navigated, std::string(url).rfind("about:", 0) == 0) << url;
    }
}

TEST(BidiSession, ARefusedSessionEndsWithFirefoxsWords) {
    BidiSession session;
    PageProtocol::Commands out;
    session.Start(out);
    const json start = Parsed(out)[0];
    session.OnMessage(ReadBidiMessage(json{{"type", "error"},
                                           {"id", start["id"]},
                                           {"error", "session not created"},
                                           {"message", "Maximum number of active sessions"}}
                                          .dump()),
                      out = {});
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(session.Facts().failure, "Firefox refused a session: Maximum number of active sessions");
    EXPECT_FALSE(session.Facts().attached);
}

}  // namespace bidi_session_test
