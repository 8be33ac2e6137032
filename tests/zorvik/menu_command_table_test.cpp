// The menus' command ids and what they run; every item of menus 129 and 137 in the resource
// script has a command.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "zorvik/menu_command_table.h"
#include "test_paths.h"

namespace {

using menus::Command;

TEST(MenuCommandTable, Commands) {
    const struct {
        int id;
        Command command;
    } cases[] = {
        {32771, Command::ProgramOptions}, {32791, Command::ProgramOptions}, {32772, Command::RequestAFeature},
        {32778, Command::GamePage},       {32774, Command::About},          {32775, Command::Website},
        {32781, Command::Instructions},   {32777, Command::BugReport},      {32789, Command::Restore},
        {57665, Command::Exit},           {32792, Command::GamePictures},   {32793, Command::GamePictures},
        {32794, Command::Statistics},     {32795, Command::Statistics},     {32796, Command::OwnWindow},
    };
    for (const auto& c : cases) EXPECT_EQ(menus::CommandFor(c.id), c.command) << c.id;
    for (int other : {0, 1, 2, 1003, 32770, 32773, 32776, 32790, 32797, 57664}) {
        EXPECT_FALSE(menus::CommandFor(other).has_value()) << other;
    }
}

std::string ReadSourceText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MenuCommandTable, EveryMenuItemOfTheResourcesHasACommand) {
    const std::string root = test_paths::SourceDir();
    std::map<std::string, int> ids;
    const std::string header = ReadSourceText(root + "/resources/resource_ids.h");
    const std::regex define(R"(#define\s+(\w+)\s+(\d+))");
    for (std::sregex_iterator it(header.begin(), header.end(), define), end; it != end; ++it) {
        ids[(*it)[1]] = std::stoi((*it)[2]);
    }
    const std::string script = ReadSourceText(root + "/resources/zorvik.rc");
    const std::regex item(R"re(MENUITEM\s+"[^"]*"\s*,\s*(\w+))re");
    int items = 0;
    for (std::sregex_iterator it(script.begin(), script.end(), item), end; it != end; ++it) {
        const std::string name = (*it)[1];
        ASSERT_TRUE(ids.count(name)) << name;
        EXPECT_TRUE(menus::CommandFor(ids[name]).has_value()) << name;
        ++items;
    }
    EXPECT_EQ(items, 10 + 5) << "ten items in the menu bar, five in the tray menu";
}

}  // namespace
