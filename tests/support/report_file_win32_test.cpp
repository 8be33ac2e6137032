// Saving a report never touches a file that exists: a taken name moves on to the next one, and when
// every name is taken nothing is written.

#include "support/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/support_test_windows_win32.h"
#include "support/windows_path.h"

namespace {

using support_test::ReadWholeFile;
using support_test::ScratchFolder;

std::string NumberedName(int attempt) { return "report " + std::to_string(attempt) + ".txt"; }

TEST(SupportReportFile, ATakenNameMovesOnAndTheExistingFileStaysAsItWas) {
    ScratchFolder folder;
    const auto first = WriteNewFile(folder.str(), NumberedName, "first\r\n");
    const auto second = WriteNewFile(folder.str(), NumberedName, "second\r\n");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, JoinWindowsPath(folder.str(), "report 1.txt"));
    EXPECT_EQ(*second, JoinWindowsPath(folder.str(), "report 2.txt"));
    EXPECT_EQ(ReadWholeFile(*first), "first\r\n");
    EXPECT_EQ(ReadWholeFile(*second), "second\r\n");
}

TEST(SupportReportFile, WhenEveryNameIsTakenNothingIsWritten) {
    ScratchFolder folder;
    const auto onlyName = [](int) { return std::string("report.txt"); };
    ASSERT_TRUE(WriteNewFile(folder.str(), onlyName, "kept"));
    EXPECT_FALSE(WriteNewFile(folder.str(), onlyName, "lost"));
    EXPECT_EQ(ReadWholeFile(JoinWindowsPath(folder.str(), "report.txt")), "kept");
}

TEST(SupportReportFile, AMissingFolderIsAFailureNotACrash) {
    ScratchFolder folder;
    EXPECT_FALSE(WriteNewFile(JoinWindowsPath(folder.str(), "absent"), NumberedName, "x"));
}

TEST(SupportReportFile, DocumentsFolderExists) {
    const auto documents = DocumentsFolder();
    ASSERT_TRUE(documents);
    EXPECT_TRUE(std::filesystem::is_directory(*documents)) << *documents;
}

}  // namespace
