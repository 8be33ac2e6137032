// The portable settings store under faults: a write cut at any length, a process killed in the
// middle of saves, a file in UTF-16 with text the program's code page does not have. Afterwards
// the file is always the old or the new document, and lines no save names are as they were.
#include "settings/ini_file_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "../posix_child.h"
#include "settings/config.h"
#include "settings/load_settings.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

// UTF-16 bytes of a text, with or without its byte order mark.
std::string Utf16Bytes(const std::u16string& text, bool little, bool mark) {
    std::string bytes = mark ? (little ? "\xFF\xFE"s : "\xFE\xFF"s) : ""s;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

TEST(IniFileStoreFaults, OneSaveWritesEveryKeyInOneGo) {
    TempFolder folder;
    const std::string path = folder.Write("Zorvik.ini", "; my notes\r\n[SPEED]\r\nPlaySpeed:=2\r\n");
    CConfig config(path, std::make_unique<IniFileStore>(path));
    SettingsRecord record;
    record.PlaySpeed = 7;
    record.SoundFile = "bell.wav";
    const ProfileWriteResult saved = SaveSettings(record, config);
    ASSERT_TRUE(saved.ok) << saved.error;
    const std::string text = TempFolder::Read(path);
    EXPECT_EQ(text.rfind("; my notes\r\n[SPEED]\r\nPlaySpeed:=7\r\n", 0), 0u) << text;
    EXPECT_EQ(LoadSettings(config).SoundFile, "bell.wav");
}

TEST(IniFileStoreFaults, AFileThatCannotBeReadIsNotOverwritten) {
    TempFolder folder;
    std::filesystem::create_directory(folder.File("Zorvik.ini"));
    IniFileStore store(folder.File("Zorvik.ini"));
    const ProfileWriteResult result = store.WriteEntries({{"SPEED", "PlaySpeed:", "3"}});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Zorvik.ini"), std::string::npos) << result.error;
}

TEST(IniFileStoreFaults, Utf16FilesKeepEveryLineTheWriteDoesNotName) {
    // Cyrillic and an emoji in another section, a key the program reads, a line after it.
    const std::u16string before = u"[NAMES]\r\nИмя=Вера 😀\r\n[SPEED]\r\nPlaySpeed:=7\r\n; ç’est à moi\r\n";
    const std::u16string after = u"[NAMES]\r\nИмя=Вера 😀\r\n[SPEED]\r\nPlaySpeed:=3\r\n; ç’est à moi\r\n";
    struct Case {
        const char* name;
        bool little;
        std::string oddByte;
    } cases[] = {
        {"little-endian", true, ""},
        {"big-endian", false, ""},
        {"with an odd last byte", true, "\x7F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Write("Zorvik.ini", Utf16Bytes(before, c.little, true) + c.oddByte);
        IniFileStore store(path);
        EXPECT_EQ(store.GetInt("SPEED", "PlaySpeed:", 2), 7);
        ASSERT_TRUE(store.WriteString("SPEED", "PlaySpeed:", "3"));
        EXPECT_EQ(TempFolder::Read(path), Utf16Bytes(after, c.little, true) + c.oddByte);
        // The program reads text of its code page, the rest as '?', as the system's reader gives it.
        ASSERT_TRUE(store.WriteString("SOUND", "SoundFile:", "Kl\xE4nge\\\x80.wav"));
        EXPECT_EQ(store.GetString("SOUND", "SoundFile:", "", 100), "Kl\xE4nge\\\x80.wav");
    }
    // Without a byte order mark the file is 8-bit text to the reader: the new key goes after it
    // and every byte of the file stays.
    TempFolder folder;
    const std::string bytes = Utf16Bytes(before, true, false);
    const std::string path = folder.Write("Zorvik.ini", bytes);
    ASSERT_TRUE(IniFileStore(path).WriteString("SPEED", "PlaySpeed:", "3"));
    EXPECT_EQ(TempFolder::Read(path).substr(0, bytes.size()), bytes);
}

#ifndef _WIN32

SettingsRecord Numbered(int n) {
    SettingsRecord record;
    record.PlaySpeed = 1 + n % 10;
    record.SoundFile = "sound-" + std::to_string(n) + ".wav";
    return record;
}

TEST(IniFileStoreFaults, ASaveCutAtAnyLengthLeavesTheOldFile) {
    TempFolder folder;
    const std::string old = "; kept by hand\r\n[SPEED]\r\nPlaySpeed:=2\r\n";
    const std::string path = folder.Write("Zorvik.ini", old);
    std::string expected;
    {
        TempFolder scratch;
        const std::string copy = scratch.Write("Zorvik.ini", old);
        CConfig config(copy, std::make_unique<IniFileStore>(copy));
        ASSERT_TRUE(SaveSettings(Numbered(5), config));
        expected = TempFolder::Read(copy);
    }
    int damaged = 0;
    for (size_t limit = 0; limit <= expected.size(); ++limit) {
        SCOPED_TRACE(limit);
        const int saved = posix_child::RunWithFileSizeLimit(limit, [&] {
            CConfig config(path, std::make_unique<IniFileStore>(path));
            const ProfileWriteResult result = SaveSettings(Numbered(5), config);
            return result.ok ? 0 : result.error.find(path) != std::string::npos ? 1 : 2;
        });
        const bool fits = limit == expected.size();
        EXPECT_EQ(saved, fits ? 0 : 1);
        const std::string now = TempFolder::Read(path);
        damaged += now != old && now != expected;
        EXPECT_EQ(now, fits ? expected : old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1);
    }
    EXPECT_EQ(damaged, 0);
}

// Saves in a loop in a child process, killed with SIGKILL after a random moment: the file is
// always one whole save. Long values make the write long enough to be cut often.
TEST(IniFileStoreFaults, AKilledSaveNeverDamagesTheFile) {
    TempFolder folder;
    const std::string path = folder.File("Zorvik.ini");
    auto record = [](int n) {
        SettingsRecord r = Numbered(n);
        r.SoundFile += std::string(20000, static_cast<char>('a' + n % 26));
        return r;
    };
    std::vector<std::string> wholeSaves;
    for (int n = 0; n < 26; ++n) {
        TempFolder scratch;
        CConfig config(scratch.File("Zorvik.ini"), std::make_unique<IniFileStore>(scratch.File("Zorvik.ini")));
        ASSERT_TRUE(SaveSettings(record(n), config));
        wholeSaves.push_back(TempFolder::Read(scratch.File("Zorvik.ini")));
    }
    {
        CConfig config(path, std::make_unique<IniFileStore>(path));
        ASSERT_TRUE(SaveSettings(record(0), config));
    }
    std::mt19937 random(7);
    std::set<std::string> interrupted;
    int damaged = 0;
    const int kRuns = 150;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = posix_child::Start([&] {
            CConfig config(path, std::make_unique<IniFileStore>(path));
            for (int n = run;; ++n) SaveSettings(record(n % 26), config);
            return 0;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 12000)(random)));
        ::kill(child, SIGKILL);
        posix_child::Wait(child);
        const std::string now = TempFolder::Read(path);
        damaged += std::find(wholeSaves.begin(), wholeSaves.end(), now) == wholeSaves.end();
        // A temporary file left behind is a save the kill cut off before its rename; the next
        // save removes it.
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("")))
            if (entry.path().filename() != "Zorvik.ini") interrupted.insert(entry.path().filename().string());
    }
    {
        CConfig config(path, std::make_unique<IniFileStore>(path));
        ASSERT_TRUE(SaveSettings(record(1), config));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1);
    std::cout << "[ kill loop ] " << kRuns << " files checked, " << interrupted.size() << " saves interrupted, " << damaged
              << " files damaged\n";
    EXPECT_EQ(damaged, 0);
    EXPECT_FALSE(interrupted.empty()) << "no kill landed inside a save; the loop proves nothing";
}

#endif

}  // namespace
