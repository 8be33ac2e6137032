#include "support/bug_report_text.h"

#include <gtest/gtest.h>

namespace {

BugReportFacts SampleFacts() {
    BugReportFacts facts;
    facts.programVersion = "Flerin Tavro 1.0 - Vanta version";
    facts.source = "hlpmenu";
    facts.time = {2024, 3, 7, 9, 5, 2};
    facts.game = {true, true, "Vanta - Game Portal - Chromium", "Chrome_WidgetWin_1", 1280, 1024};
    facts.screenWidth = 1920;
    facts.screenHeight = 1080;
    facts.screenDpi = 120;
    facts.description = "It clicked the wrong button.";
    return facts;
}

TEST(BugReportText, ReportCarriesEveryFactOnItsOwnLine) {
    EXPECT_EQ(ComposeBugReport(SampleFacts()),
              "Flerin Tavro bug report\r\n"
              "\r\n"
              "Program:       Flerin Tavro 1.0 - Vanta version\r\n"
              "Reported from: hlpmenu\r\n"
              "Time:          2024-03-07 09:05:02\r\n"
              "Game window:   \"Vanta - Game Portal - Chromium\" (class Chrome_WidgetWin_1, 1280 x 1024)\r\n"
              "Screen:        1920 x 1080 at 120 dpi\r\n"
              "\r\n"
              "What happened:\r\n"
              "It clicked the wrong button.\r\n");
}

TEST(BugReportText, GameWindowLineTellsWhenThereIsNoWindow) {
    GameWindowFacts none;
    EXPECT_EQ(DescribeGameWindow(none), "none known");
    GameWindowFacts gone;
    gone.known = true;
    gone.title = "stale title";
    EXPECT_EQ(DescribeGameWindow(gone), "no longer open");
}

TEST(BugReportText, DescriptionLineEndsBecomeCrLfAndTheReportEndsWithOne) {
    struct Case {
        const char* description;
        const char* tail;  // what follows "What happened:\r\n"
    };
    const Case cases[] = {
        {"one\ntwo", "one\r\ntwo\r\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"one\rtwo", "one\r\ntwo\r\n"},
        {"one\n\n\ntwo\n", "one\r\n\r\n\r\ntwo\r\n"},
        {"", "\r\n"},
    };
    for (const Case& c : cases) {
        BugReportFacts facts = SampleFacts();
        facts.description = c.description;
        const std::string report = ComposeBugReport(facts);
        const std::string head = "What happened:\r\n";
        const auto at = report.find(head);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(report.substr(at + head.size()), c.tail) << "description: " << c.description;
    }
}

TEST(BugReportText, OnlyBlankDescriptionsAreEmpty) {
    EXPECT_FALSE(HasDescription(""));
    EXPECT_FALSE(HasDescription(" \t\r\n \r\n"));
    EXPECT_TRUE(HasDescription("\r\n x"));
}

TEST(BugReportText, FileNamesAreValidOnWindowsAndNumberedAfterTheFirst) {
    const ReportTime time = {2024, 12, 31, 23, 59, 8};
    EXPECT_EQ(BugReportFileName(time, 1), "Flerin Tavro bug report 2024-12-31 23-59-08.txt");
    EXPECT_EQ(BugReportFileName(time, 2), "Flerin Tavro bug report 2024-12-31 23-59-08 (2).txt");
    EXPECT_EQ(BugReportFileName(time, 17), "Flerin Tavro bug report 2024-12-31 23-59-08 (17).txt");
    for (int attempt : {1, 2, 99}) {
        EXPECT_EQ(BugReportFileName(time, attempt).find_first_of("<>:\"/\\|?*"), std::string::npos);
    }
}

}  // namespace
