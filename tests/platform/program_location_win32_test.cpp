// The program's folder against the system's own answer for the test runner.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/program_location.h"

namespace {

TEST(ProgramLocationWin32, ProgramFolderHoldsTheRunner) {
    char self[MAX_PATH] = {};  // the runner's own path is short: a fixed buffer suffices here
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string dir = ProgramFolder();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(std::string(self).rfind(dir, 0), 0u) << self;
    EXPECT_EQ(ExecutablePath(), self);
}

}  // namespace
