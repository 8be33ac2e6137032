// A file the player keeps is either the old one or the new one after any write, never a mix.
#include "files/replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../posix_child.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The names in a folder: a failed or finished write leaves no temporary file behind.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, WritesTheWholeFileAndLeavesNothingElse) {
    struct Case {
        const char* name;
        const char* old;  // nullptr: no file yet
        std::string contents;
    } cases[] = {
        {"a new file", nullptr, "[SPEED]\r\nPlaySpeed:=3\r\n"},
        {"a longer file replaced by a shorter one", "a long old text that is longer", "short"},
        {"a file emptied", "old", ""},
        {"bytes of every value", "old", std::string("\0\r\n\xFF\x80", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = c.old ? folder.Write("Zorvik.ini", c.old) : folder.File("Zorvik.ini");
        const FileWriteResult result = ReplaceFileContents(path, c.contents);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(TempFolder::Read(path), c.contents);
        EXPECT_EQ(Names(folder.File("")), std::vector<std::string>{"Zorvik.ini"});
    }
}

TEST(ReplaceFile, RefusesWhatIsNoFileAndAFolderThatIsNotThere) {
    TempFolder folder;
    fs::create_directory(folder.File("templates"));
    const FileWriteResult aFolder = ReplaceFileContents(folder.File("templates"), "x");
    EXPECT_FALSE(aFolder.ok);
    EXPECT_NE(aFolder.error.find(folder.File("templates")), std::string::npos) << aFolder.error;
    EXPECT_TRUE(fs::is_directory(folder.File("templates")));

    const FileWriteResult noFolder = ReplaceFileContents(folder.File("missing/Zorvik.ini"), "x");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.error.find("Zorvik.ini"), std::string::npos) << noFolder.error;
}

#ifdef _WIN32
TEST(ReplaceFile, LeavesAReadOnlyFileAsItIs) {
    TempFolder folder;
    const std::string path = folder.Write("Zorvik.ini", "old");
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const FileWriteResult result = ReplaceFileContents(path, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("read-only"), std::string::npos) << result.error;
    EXPECT_EQ(TempFolder::Read(path), "old");
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}
#else
TEST(ReplaceFile, WithoutTheRightToWriteTheOldFileStays) {
    struct Case {
        const char* name;
        fs::perms folderMode;
        fs::perms fileMode;
    } cases[] = {
        {"a folder nobody may write", fs::perms(0555), fs::perms(0666)},
        {"a read-only file", fs::perms(0777), fs::perms(0444)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder.File("config"));
        const std::string path = folder.Write("config/Zorvik.ini", "old");
        fs::permissions(path, c.fileMode);
        fs::permissions(folder.File("config"), c.folderMode);
        const int written = posix_child::RunUnprivileged([&] { return ReplaceFileContents(path, "new").ok ? 0 : 1; });
        EXPECT_EQ(written, 1);
        EXPECT_EQ(TempFolder::Read(path), "old");
        EXPECT_EQ(Names(folder.File("config")), std::vector<std::string>{"Zorvik.ini"});
        fs::permissions(folder.File("config"), fs::perms(0777));
    }
}

TEST(ReplaceFile, KeepsPermissionsAndFollowsALink) {
    TempFolder folder;
    fs::create_directory(folder.File("dotfiles"));
    const std::string real = folder.Write("dotfiles/Zorvik.ini", "old");
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink(real, folder.File("Zorvik.ini"));
    ASSERT_TRUE(ReplaceFileContents(folder.File("Zorvik.ini"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.File("Zorvik.ini")));
    EXPECT_EQ(TempFolder::Read(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640));
}
#endif

}  // namespace
