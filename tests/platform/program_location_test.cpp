#include "platform/program_location.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ProgramLocation, DirectoryIsCutBeforeTheLastSeparator) {
    struct Case {
        const char* path;
        char separator;
        const char* directory;
    };
    const Case cases[] = {
        {"C:\\Games\\Tool\\Zorvik.exe", '\\', "C:\\Games\\Tool"},
        {"C:\\Games\\Tavro\\Zorvik.exe", '\\', "C:\\Games\\Tavro"},
        {"C:\\Zorvik.exe", '\\', "C:"},
        {"Zorvik.exe", '\\', ""},
        {"/opt/tavro/zorvik", '/', "/opt/tavro"},
        {"C:/Games/Zorvik.exe", '/', "C:/Games"},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectoryOfPath(c.path, c.separator), c.directory) << c.path;
}

TEST(ProgramLocation, TheRunningProgramIsFound) {
    const std::string directory = ProgramFolder();
    ASSERT_FALSE(directory.empty());
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_EQ(ExecutablePath().rfind(directory, 0), 0u);
    EXPECT_EQ(JoinProgramPath(directory, "Zorvik.ini"),
              directory + ProgramPathSeparator() + "Zorvik.ini");
    EXPECT_EQ(JoinProgramPath("", "Zorvik.ini"), "Zorvik.ini");
}

TEST(ProgramLocation, FilesBesideTheProgramAreInItsFolder) {
    const std::string directory = ProgramFolder();
    ASSERT_FALSE(directory.empty());
    for (const char* name : {program_files::kSettingsFile, program_files::kTemplatesFolder,
                             program_files::kSupportLibrary, program_files::kInstructions}) {
        EXPECT_EQ(BesideProgram(name), directory + ProgramPathSeparator() + name);
    }
    EXPECT_EQ(SettingsFilePath(), BesideProgram("Zorvik.ini"));
}

}  // namespace
