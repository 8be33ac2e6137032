#include "settings/path_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolvePath, PlacesNamesUnderTheBaseDirectory) {
    struct Case {
        const char* base;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\Games\\Tool", "Zorvik.wav", "C:\\Games\\Tool\\Zorvik.wav"},
        {"C:\\Games\\Tool", "D:\\x\\y.wav", "D:\\x\\y.wav"},               // a drive: unchanged
        {"C:\\Games\\Tool", "snd/y.wav", "C:\\Games\\Tool\\snd/y.wav"},    // name's directory as written
        // Rooted without a drive: under the base all the same (Windows reads the doubled backslash
        // as one).
        {"C:\\Games\\Tool", "\\sounds\\a.wav", "C:\\Games\\Tool\\\\sounds\\a.wav"},
        {"C:/Games//Tool/", "a.wav", "C:\\Games\\Tool\\a.wav"},            // base slashes and doubles
        {"C:\\Games\\\\\\Tool\\\\", "a.wav", "C:\\Games\\Tool\\a.wav"},
        {"C:\\Games\\Tool.v2", "a.wav", "C:\\Games\\Tool.v2\\a.wav"},       // a dot in the base's last folder
        {"C:", "a.wav", "C:\\a.wav"},                                      // the program in a drive's root
        {"C:\\Games\\Tool", "noext", "C:\\Games\\Tool\\noext"},
        {"C:\\Games\\Tool", ".wav", "C:\\Games\\Tool\\.wav"},
        {"C:\\Games\\Tool", "a.b.wav", "C:\\Games\\Tool\\a.b.wav"},
        {"C:\\Games\\Tool", "..\\up.wav", "C:\\Games\\Tool\\..\\up.wav"},
        {"\\\\server\\share\\Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},  // network base keeps "\\"
        {"//server/share//Tool", "a.wav", "\\\\server\\share\\Tool\\a.wav"},
        {"C:\\Games\\Tool", "\\\\server\\share\\a.wav", "\\\\server\\share\\a.wav"},  // network name
        {"", "a.wav", "\\a.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.base, c.name), c.expected) << c.base << " + " << c.name;
}

TEST(ResolvePath, SplitAndMakeFollowTheLibraryRules) {
    const SplitPathParts parts = SplitPath("C:\\a/b\\file.tar.gz");
    EXPECT_EQ(parts.drive, "C:");
    EXPECT_EQ(parts.directory, "\\a/b\\");
    EXPECT_EQ(parts.name, "file.tar");
    EXPECT_EQ(parts.extension, ".gz");
    EXPECT_EQ(MakePath({"D", "x", "n", "wav"}), "D:x\\n.wav");
    EXPECT_EQ(MakePath({"", "", "", ""}), "");
}

}  // namespace
