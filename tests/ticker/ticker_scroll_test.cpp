#include "ticker/ticker_scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ticker/ticker_source.h"

namespace {

TEST(TickerScroll, TextThatFitsIsDrawnUnchangedAndDoesNotMove) {
    TickerScroll scroll;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scroll.Next("Hello", 5), "Hello");
    EXPECT_EQ(scroll.Position(), 0u);
    EXPECT_EQ(scroll.Next("", 0), "");
}

TEST(TickerScroll, LongTextMovesOneCharacterPerPaintAndWraps) {
    TickerScroll scroll;
    const std::vector<std::string> expected = {
        "ABCDEFGH", "BCDEFGH", "CDEFGH", "DEFGH",
        "EFGH ... ABCDEFGH", "FGH ... ABCDEFGH", "GH ... ABCDEFGH", "H ... ABCDEFGH",
        "ABCDEFGH",  // back at the start after the text's length
    };
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(scroll.Next("ABCDEFGH", 5), expected[i]) << i;
}

TEST(TickerScroll, ShorterTextStartsOver) {
    TickerScroll scroll;
    for (int i = 0; i < 6; ++i) scroll.Next("ABCDEFGH", 2);
    EXPECT_EQ(scroll.Position(), 6u);
    EXPECT_EQ(scroll.Next("ABC", 2), "ABC");
    EXPECT_EQ(scroll.Position(), 1u);
    EXPECT_EQ(scroll.Next("ABC", 2), "BC");
    EXPECT_EQ(scroll.Next("ABC", 2), "C ... ABC");
    EXPECT_EQ(scroll.Position(), 0u);
}

TEST(TickerSource, AddressFromTheEnvironmentOrTheMakersDefault) {
    EXPECT_EQ(TickerUrlFrom(nullptr), kDefaultTickerUrl);
    EXPECT_EQ(TickerUrlFrom(""), kDefaultTickerUrl);
    EXPECT_EQ(TickerUrlFrom("http://127.0.0.1:8000/t.txt"), "http://127.0.0.1:8000/t.txt");
    const std::string url = kDefaultTickerUrl;
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    EXPECT_EQ(url.substr(url.size() - 22), "/tickertext/ticker.txt");
}

}  // namespace
