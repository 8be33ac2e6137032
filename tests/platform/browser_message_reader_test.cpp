#include "platform/browser_message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::vector<std::string> Drain(PipeMessageReader& reader) {
    std::vector<std::string> out;
    while (auto m = reader.Next()) out.push_back(*m);
    return out;
}

TEST(PipeMessageReader, TakesMessagesHoweverTheReadsCutThem) {
    const std::string stream = "{\"id\":1}\0{\"method\":\"a\"}\0\0{\"id\":2,\"result\":{}}\0"s;
    const std::vector<std::string> expected = {"{\"id\":1}", "{\"method\":\"a\"}", "", "{\"id\":2,\"result\":{}}"};
    // Every chunk size from one byte to the whole stream, so that every cut falls somewhere.
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        PipeMessageReader reader;
        std::vector<std::string> got;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.Feed(std::string_view(stream).substr(at, chunk));
            for (std::string& m : Drain(reader)) got.push_back(m);
        }
        reader.End();
        EXPECT_TRUE(Drain(reader).empty());
        EXPECT_EQ(got, expected) << "chunks of " << chunk;
        EXPECT_EQ(reader.LastError(), PipeMessageReader::Error::None) << "chunks of " << chunk;
    }
}

TEST(PipeMessageReader, RefusesWhatBreaksTheBoundOrEndsMidMessage) {
    struct Case {
        const char* name;
        std::vector<std::string> feeds;
        bool ended;
        std::vector<std::string> messages;  // what comes out before the error
        PipeMessageReader::Error error;
    };
    const std::vector<Case> cases = {
        {"a message at the bound", {std::string(16, 'x') + '\0'}, false, {std::string(16, 'x')},
         PipeMessageReader::Error::None},
        {"one byte over the bound, ended", {std::string(17, 'x') + '\0'}, false, {}, PipeMessageReader::Error::TooLarge},
        {"over the bound with no end in sight", {std::string(10, 'x'), std::string(10, 'x')}, false, {},
         PipeMessageReader::Error::TooLarge},
        {"cut off by the peer's end", {"{\"id\":1}\0{\"id\""s}, true, {"{\"id\":1}"}, PipeMessageReader::Error::CutOff},
        {"ended between messages", {"{\"id\":1}\0"s}, true, {"{\"id\":1}"}, PipeMessageReader::Error::None},
        {"ended before anything", {}, true, {}, PipeMessageReader::Error::None},
    };
    for (const Case& c : cases) {
        PipeMessageReader reader(16);
        std::vector<std::string> got;
        for (const std::string& f : c.feeds) {
            reader.Feed(f);
            for (std::string& m : Drain(reader)) got.push_back(m);
        }
        if (c.ended) reader.End();
        for (std::string& m : Drain(reader)) got.push_back(m);
        EXPECT_EQ(got, c.messages) << c.name;
        EXPECT_EQ(reader.LastError(), c.error) << c.name;
        EXPECT_EQ(reader.ErrorText().empty(), c.error == PipeMessageReader::Error::None) << c.name;
    }
}

TEST(PipeMessageReader, GivesNothingAfterAnErrorAndSaysWhyInWords) {
    PipeMessageReader reader(4);
    reader.Feed("too long\0ok\0"s);
    EXPECT_FALSE(reader.Next());
    reader.Feed("ok\0"s);
    EXPECT_FALSE(reader.Next()) << "a reader that refused once is done";
    EXPECT_NE(reader.ErrorText().find("over 4 bytes"), std::string::npos) << reader.ErrorText();
    EXPECT_NE(PipeMessageReader().ErrorText(), "x");

    PipeMessageReader cut;
    cut.Feed("{\"id\"");
    cut.End();
    EXPECT_FALSE(cut.Next());
    EXPECT_NE(cut.ErrorText().find("middle of a message"), std::string::npos) << cut.ErrorText();
}

}  // namespace
