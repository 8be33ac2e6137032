#include "platform/browser_page_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/browser_frame_decode.h"
#include "test_paths.h"

namespace {

using nlohmann::json;

std::vector<json> Parsed(const PageSession::Commands& commands) {
    std::vector<json> out;
    for (const std::string& c : commands) out.push_back(json::parse(c));
    return out;
}

const json* FindCommand(const std::vector<json>& commands, const std::string& method) {
    for (const json& c : commands)
        if (c["method"] == method) return &c;
    return nullptr;
}

// A session attached to one page: the browser's answers as Chromium gives them.
struct AttachedSession : ::testing::Test {
    PageSession session;
    PageSession::Commands sent;

    void SetUp() override {
        session.Start(sent);
        Feed(R"({"method":"Target.targetCreated",
                 "params":{"targetInfo":{"targetId":"T1","type":"page","title":"Vanta","url":"http://g/"}}})");
        const std::vector<json> first = Parsed(sent);
        const json* attach = FindCommand(first, "Target.attachToTarget");
        ASSERT_NE(attach, nullptr);
        EXPECT_EQ((*attach)["params"]["targetId"], "T1");
        Feed(R"({"id":)" + (*attach)["id"].dump() + R"(,"result":{"sessionId":"S1"}})");
    }
    std::vector<json> Feed(const std::string& message) {
        sent.clear();
        session.OnMessage(ReadBrowserMessage(message), sent);
        return Parsed(sent);
    }
};

TEST(BrowserMessages, ReadsRepliesAndEventsAndRefusesTheRest) {
    struct Case {
        std::string text;
        BrowserMessage::Kind kind;
    };
    const std::vector<Case> cases = {
        {R"({"id":3,"result":{"a":1},"sessionId":"S"})", BrowserMessage::Kind::Reply},
        {R"({"id":4,"error":{"code":-32000,"message":"No target"}})", BrowserMessage::Kind::Reply},
        {R"({"method":"Page.frameStoppedLoading","params":{}})", BrowserMessage::Kind::Event},
        {R"({"method":"Target.targetDestroyed"})", BrowserMessage::Kind::Event},
        {"", BrowserMessage::Kind::Malformed},
        {"{\"id\":", BrowserMessage::Kind::Malformed},
        {"[1,2]", BrowserMessage::Kind::Malformed},
        {R"({"id":"7"})", BrowserMessage::Kind::Malformed},
        {R"({"params":{}})", BrowserMessage::Kind::Malformed},
        {"{\"method\":\"a\"}\xff", BrowserMessage::Kind::Malformed},
    };
    for (const Case& c : cases) {
        const BrowserMessage m = ReadBrowserMessage(c.text);
        EXPECT_EQ(m.kind, c.kind) << c.text;
        const bool refused = c.kind == BrowserMessage::Kind::Malformed || c.text.find("\"error\"") != std::string::npos;
        EXPECT_EQ(m.error.empty(), !refused) << c.text;
    }
    EXPECT_EQ(ReadBrowserMessage(R"({"id":4,"error":{"message":"No target"}})").error, "No target");
}

TEST_F(AttachedSession, AsksForFramesAndAcknowledgesEachOne) {
    EXPECT_TRUE(session.Facts().attached);
    EXPECT_EQ(session.Facts().title, "Vanta");
    const std::vector<json> sent = Parsed(this->sent);
    const json* cast = FindCommand(sent, "Page.startScreencast");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ((*cast)["params"]["format"], "png");
    EXPECT_EQ((*cast)["sessionId"], "S1");

    const auto answer =
        Feed(R"({"method":"Page.screencastFrame","sessionId":"S1","params":{"data":"AAAA","sessionId":17}})");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0]["method"], "Page.screencastFrameAck");
    EXPECT_EQ(answer[0]["params"]["sessionId"], 17);
    EXPECT_EQ(session.Facts().frames, 1);
    // A frame of another session is not ours to take or acknowledge.
    EXPECT_TRUE(Feed(R"({"method":"Page.screencastFrame","sessionId":"S9","params":{"sessionId":18}})").empty());
    EXPECT_EQ(session.Facts().frames, 1);
}

TEST_F(AttachedSession, FollowsTheTitleAndWhetherTheTabIsShown) {
    Feed(R"({"method":"Target.targetInfoChanged",
             "params":{"targetInfo":{"targetId":"T1","type":"page","title":"Vanta - Play","url":"u"}}})");
    EXPECT_EQ(session.Facts().title, "Vanta - Play");
    for (const char* state : {"hidden", "visible"}) {
        sent.clear();
        session.AskShown(sent);
        const json ask = Parsed(sent).at(0);
        Feed(R"({"id":)" + ask["id"].dump() + R"(,"sessionId":"S1","result":{"result":{"type":"string","value":")" +
             state + R"("}}})");
        EXPECT_EQ(session.Facts().shown, std::string(state) == "visible") << state;
    }
}

TEST_F(AttachedSession, ReloadsACrashedPageOnceThenGivesUp) {
    const auto first = Feed(R"({"method":"Target.targetCrashed","params":{"targetId":"T1","status":"crashed"}})");
    ASSERT_NE(FindCommand(first, "Page.reload"), nullptr);
    EXPECT_EQ(session.Facts().reloads, 1);
    EXPECT_TRUE(session.Facts().failure.empty());
    // The page's own session tells of the same crash: not a second one.
    EXPECT_TRUE(Feed(R"({"method":"Inspector.targetCrashed","sessionId":"S1","params":{}})").empty());
    EXPECT_TRUE(session.Facts().failure.empty());
    // Another tab's crash is not the game's.
    EXPECT_TRUE(Feed(R"({"method":"Target.targetCrashed","params":{"targetId":"T2"}})").empty());
    const auto second = Feed(R"({"method":"Target.targetCrashed","params":{"targetId":"T1"}})");
    EXPECT_EQ(FindCommand(second, "Page.reload"), nullptr);
    EXPECT_NE(session.Facts().failure.find("crashed again"), std::string::npos);
}

TEST_F(AttachedSession, MovesToAnotherTabWhenTheGamesTabCloses) {
    Feed(R"({"method":"Target.targetCreated",
             "params":{"targetInfo":{"targetId":"T2","type":"page","title":"Other","url":"o"}}})");
    Feed(R"({"method":"Target.targetCreated","params":{"targetInfo":{"targetId":"W","type":"service_worker"}}})");
    const auto gone = Feed(R"({"method":"Target.targetDestroyed","params":{"targetId":"T1"}})");
    EXPECT_FALSE(session.Facts().attached);
    const json* attach = FindCommand(gone, "Target.attachToTarget");
    ASSERT_NE(attach, nullptr);
    EXPECT_EQ((*attach)["params"]["targetId"], "T2");
    // The attach fails (that tab went too): nothing is left to attach.
    EXPECT_TRUE(
        Feed(R"({"id":)" + (*attach)["id"].dump() + R"(,"error":{"message":"No target with given id found"}})").empty());
    EXPECT_FALSE(session.Facts().attached);
}

TEST(PageSessionNotAttached, SendsNothingToAPageItHasNot) {
    PageSession session;
    PageSession::Commands sent;
    session.Mouse("mousePressed", 1, 2, "left", sent);
    session.Reload(sent);
    session.AskShown(sent);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(session.Facts().reloads, 0);
}

// What Debian's Chromium said over its pipe (headless, a small page): the target list, the
// attach, the frames, a reply to a screenshot, and a crash of the page (chrome://crash).
TEST(BrowserMessages, TheRecordedSessionOfARealChromiumReadsWhole) {
    std::ifstream in(test_paths::SourceDir() + "/tests/platform/fixtures/chromium_session.txt");
    ASSERT_TRUE(in);
    PageSession session;
    PageSession::Commands sent;
    session.Start(sent);
    int frames = 0, messages = 0;
    for (std::string line; std::getline(in, line); ++messages) {
        const BrowserMessage m = ReadBrowserMessage(line);
        ASSERT_NE(m.kind, BrowserMessage::Kind::Malformed) << line.substr(0, 80);
        // Chromium's ids are the recorder's; the session's own reply ids are not expected here.
        if (const std::string_view data = ScreencastFrameData(m); !data.empty()) {
            ImageBuffer frame;
            std::string error;
            ASSERT_TRUE(DecodePngFrame(data, frame, error)) << error;
            EXPECT_EQ(frame.Width(), 500);  // headless windows are at least 500 pixels wide
            ++frames;
        }
        if (m.method == "Target.attachedToTarget") {
            // The recorder's attach; the session attaches by the reply to its own command, which
            // carries the same sessionId.
            BrowserMessage reply;
            reply.kind = BrowserMessage::Kind::Reply;
            reply.id = 2;
            reply.body = {{"sessionId", m.body["sessionId"]}};
            sent.clear();
            session.OnMessage(reply, sent);
        }
        sent.clear();
        session.OnMessage(m, sent);
    }
    EXPECT_EQ(messages, 34);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(session.Facts().frames, 2);
    EXPECT_EQ(session.Facts().crashes, 1);
    EXPECT_EQ(session.Facts().reloads, 1);
    EXPECT_FALSE(session.Facts().attached) << "the browser closed the page at its end";
}

}  // namespace
