#pragma once
// Where the tests find what lies outside the test runner: the source tree (the built-in pictures,
// the resources) and, in the Windows builds, the demo game's program. The build writes the values
// into one small file of its own, so the paths of one clone reach no other test's compile and a
// clone in another folder still compiles every test from the compiler cache.

#include <string>

namespace test_paths {

// The source tree's root, without a trailing slash.
std::string SourceDir();

// The demo game's program as the build made it; empty where the build has none.
std::string VantaDemoExe();

// The stand-in browser (the demo game behind a debugging pipe) as the build made it; empty where
// the build has none.
std::string StandInBrowserExe();

}  // namespace test_paths
