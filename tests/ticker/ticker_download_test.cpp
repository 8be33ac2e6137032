// What the ticker's download accepts: addresses, redirect statuses, declared lengths, the body cap.
#include "ticker/ticker_download.h"

#include <gtest/gtest.h>

#include <string>

#include "ticker/ticker_errors.h"
#include "ticker/ticker_source.h"

namespace {

TEST(TickerDownloadRules, OnlyWebAddressesAreFetched) {
    for (const char* url : {"http://127.0.0.1:8080/t.txt", "https://www.flerintavro.com/tickertext/ticker.txt",
                            "HTTPS://HOST/", "Http://host"}) {
        EXPECT_TRUE(IsWebAddress(url)) << url;
    }
    for (const char* url : {"file:///C:/Windows/win.ini", "ftp://host/t.txt", "C:\\ticker.txt", "ticker.txt",
                            "//host/share", "javascript:alert(1)", "http:/host", "https:", "", " http://host/"}) {
        EXPECT_FALSE(IsWebAddress(url)) << url;
    }
}

TEST(TickerDownloadRules, RedirectStatuses) {
    for (const int status : {301, 302, 303, 307, 308}) EXPECT_TRUE(IsRedirectStatus(status)) << status;
    for (const int status : {200, 204, 300, 304, 305, 306, 309, 404, 0}) EXPECT_FALSE(IsRedirectStatus(status)) << status;
}

TEST(TickerDownloadRules, DeclaredLengths) {
    EXPECT_EQ(ParseContentLength("0"), 0u);
    EXPECT_EQ(ParseContentLength("65536"), 65536u);
    EXPECT_EQ(ParseContentLength(" 65537\t"), 65537u);
    EXPECT_EQ(ParseContentLength("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseContentLength("99999999999999999999999"), UINT64_MAX);  // capped, so still too large
    for (const char* bad : {"", " ", "-1", "+5", "12a", "0x10", "1 2", "1.5"}) {
        EXPECT_FALSE(ParseContentLength(bad).has_value()) << bad;
    }
}

TEST(TickerDownloadRules, TheBodyHoldsAtMostOneByteBeyondTheLimit) {
    TickerBody body;
    EXPECT_EQ(body.Room(), kMaxTickerFileBytes + 1);
    const std::string block(1000, 'x');
    while (body.Bytes().size() + block.size() <= kMaxTickerFileBytes) body.Append(block.data(), block.size());
    EXPECT_FALSE(body.TooLarge());
    const std::string rest(kMaxTickerFileBytes - body.Bytes().size(), 'y');
    body.Append(rest.data(), rest.size());
    EXPECT_EQ(body.Bytes().size(), kMaxTickerFileBytes);
    EXPECT_FALSE(body.TooLarge());  // exactly at the limit is accepted
    EXPECT_EQ(body.Room(), 1u);
    body.Append(block.data(), block.size());  // a reply that goes on
    EXPECT_TRUE(body.TooLarge());
    EXPECT_EQ(body.Bytes().size(), kMaxTickerFileBytes + 1);
    EXPECT_EQ(body.Room(), 0u);
}

TEST(TickerDownloadRules, EachFailureHasItsOwnText) {
    TickerDownloadResult result;
    result.httpStatus = 404;
    result.outcome = TickerDownload::kHttpStatus;
    EXPECT_EQ(ticker_errors::DownloadError(result), "Ticker server answered with status 404");
    result.outcome = TickerDownload::kOk;
    EXPECT_EQ(ticker_errors::DownloadError(result), "");
    result.outcome = TickerDownload::kTooLarge;
    EXPECT_EQ(ticker_errors::DownloadError(result), ticker_errors::kTooLarge);
    result.outcome = TickerDownload::kFailed;
    EXPECT_EQ(ticker_errors::DownloadError(result), ticker_errors::kDownloadFailed);
}

}  // namespace
