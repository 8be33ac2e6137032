// Two copies of the Windows program adding to one round log at full speed: every record each
// acknowledged is there, whole, in its order. Each copy is this test runner started again with a
// filter that runs only the writer below, told by its environment what to write.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "record/round_log.h"
#include "record/round_log_reader.h"
#include "temp_folder.h"

namespace {

constexpr const char* kCopyVariable = "TAVRO_ROUND_LOG_COPY";  // "<run> <lines> <path>"
constexpr int kCopyLines = 1500;

PlayRecord CopyRound(int64_t i, const std::string& run) {
    PlayRecord r;
    r.time = {1797221106 + i, 60};
    r.tokens = i;
    r.score = i * 10;
    r.version = "1.0";
    r.run = run;
    return r;
}

// Started with the variable set, it writes; in the runner's own run it has nothing to do.
TEST(RoundLogCopy, WritesWhatTheParentAsks) {
    const char* job = std::getenv(kCopyVariable);
    if (!job) GTEST_SKIP() << "only in a copy started by TwoCopiesAddingAtOnceLoseNothing";
    const std::string text(job);
    const size_t first = text.find(' '), second = text.find(' ', first + 1);
    const std::string run = text.substr(0, first);
    const int lines = std::atoi(text.substr(first + 1, second - first - 1).c_str());
    RoundLog log(text.substr(second + 1));
    for (int i = 0; i < lines; ++i) ASSERT_TRUE(log.Append(CopyRound(i, run)));
}

// While a copy starts, the runner's shard variables are put aside: a copy that inherited them would
// run its one test only in the shard that owns it, and write nothing in the other.
class ShardVariablesAside {
public:
    ShardVariablesAside() {
        for (Saved& s : saved_) {
            char value[64] = {};
            const DWORD length = GetEnvironmentVariableA(s.name, value, sizeof(value));
            s.present = length > 0 && length < sizeof(value);
            if (s.present) s.value = value;
            SetEnvironmentVariableA(s.name, nullptr);
        }
    }
    ~ShardVariablesAside() {
        for (const Saved& s : saved_)
            if (s.present) SetEnvironmentVariableA(s.name, s.value.c_str());
    }
    ShardVariablesAside(const ShardVariablesAside&) = delete;
    ShardVariablesAside& operator=(const ShardVariablesAside&) = delete;

private:
    struct Saved {
        const char* name;
        bool present = false;
        std::string value;
    };
    Saved saved_[2] = {{"GTEST_TOTAL_SHARDS", false, {}}, {"GTEST_SHARD_INDEX", false, {}}};
};

PROCESS_INFORMATION StartCopy(const std::string& run, const std::string& path) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string job = run + " " + std::to_string(kCopyLines) + " " + path;
    const ShardVariablesAside unsharded;
    SetEnvironmentVariableA(kCopyVariable, job.c_str());
    std::string command = "\"" + std::string(self) + "\" --gtest_filter=RoundLogCopy.WritesWhatTheParentAsks";
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    SetEnvironmentVariableA(kCopyVariable, nullptr);
    EXPECT_TRUE(started);
    return info;
}

TEST(RoundLogCopies, TwoCopiesAddingAtOnceLoseNothing) {
    TempFolder folder;
    const std::string path = folder.File("rounds.csv");
    PROCESS_INFORMATION copies[] = {StartCopy("first", path), StartCopy("second", path)};
    for (PROCESS_INFORMATION& copy : copies) {
        ASSERT_EQ(WaitForSingleObject(copy.hProcess, 120000), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(copy.hProcess, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(copy.hThread);
        CloseHandle(copy.hProcess);
    }
    const std::string text = TempFolder::Read(path);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    const RoundLogContents contents = ReadRoundLog(text);
    EXPECT_EQ(contents.skippedLines, 0);
    ASSERT_EQ(contents.records.size(), 2u * kCopyLines);
    int64_t next[2] = {0, 0};
    for (const PlayRecord& r : contents.records) {
        ASSERT_TRUE(r.run == "first" || r.run == "second") << r.run;
        int64_t& expected = next[r.run == "first" ? 0 : 1];
        ASSERT_EQ(r.tokens, expected) << r.run;
        ++expected;
    }
}

}  // namespace
