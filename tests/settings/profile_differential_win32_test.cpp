// The portable INI store against the system's profile functions: both read the same files the
// same way, and files written by either read the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "settings/ini_file_store.h"
#include "settings/system_profile_store.h"
#include "temp_folder.h"

namespace {

// A file's bytes with control characters written as escapes, for failure messages.
std::string Escaped(const std::string& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

struct Query {
    const char* section;
    const char* key;
};

// Every way the program reads a key, compared between the two stores on one file.
void ExpectSameReads(const std::string& path, const std::vector<Query>& queries, const std::string& what) {
    const SystemProfileStore system(path);
    const IniFileStore portable(path);
    for (const Query& q : queries) {
        SCOPED_TRACE(what + " [" + q.section + "] " + q.key);
        for (const size_t buffer : {size_t{32767}, size_t{30}, size_t{4}}) {
            EXPECT_EQ(portable.GetString(q.section, q.key, "dflt", buffer),
                      system.GetString(q.section, q.key, "dflt", buffer))
                << "buffer " << buffer;
        }
        EXPECT_EQ(portable.GetString(q.section, q.key, "'quoted'  ", 100),
                  system.GetString(q.section, q.key, "'quoted'  ", 100));
        EXPECT_EQ(portable.GetInt(q.section, q.key, 12345), system.GetInt(q.section, q.key, 12345));
    }
}

const std::vector<Query> kSettingsQueries = {
    {"SPEED", "PlaySpeed:"}, {"GENERAL", "AlwaysHint:"}, {"AUTO-PLAY", "PlayTime:"}, {"SOUND", "SoundFile:"},
    {"S", "K"},              {"s", "k"},                 {" S ", " K"},            {"A]B", "K"},
    {"S", "L"},              {"", "K"},
};

TEST(ProfileDifferential, HandWrittenFilesReadAlike) {
    using namespace std::string_literals;
    const std::string files[] = {
        "[SPEED]\r\nPlaySpeed:=7\r\n",
        "[SPEED]\nPlaySpeed:=7\n",
        "[SPEED]\nPlaySpeed:=7",
        "[SOUND]\r\nSoundFile:=  My Sounds\\a b.wav \t\r\n",
        "[SOUND]\r\nSoundFile:=\"quoted name.wav\"\r\n",
        "[SOUND]\r\nSoundFile:='x'\r\n[S]\r\nK='1234567890123456789012345678'\r\nL=\"12\r\n",
        "  [SPEED]  \n  PlaySpeed:  =  7  \n",
        "[speed]\nplayspeed:=7\n",
        "[SPEED]\nPlaySpeed=7\n",                          // without the colon
        "[SPEED]\nPlaySpeed:\nPlaySpeed:=7\n",              // without '=' first
        "[SPEED]\nA=1\n[SPEED]\nPlaySpeed:=7\n",            // duplicate sections
        "[SPEED]\nPlaySpeed:=3\n[SPEED]\nPlaySpeed:=7\n[speed]\nPlaySpeed:=8\n",
        "[SPEED]\nPlaySpeed:=\n[S]\nK=\n",
        "[SPEED]\nPlaySpeed:=fast\n[S]\nK=12abc\nL=-1\n",  // not numbers
        "[S]\nK=0x1F\nL=0X1F\n",
        "[S]\nK=0o17\nL=0b101\n[GENERAL]\nAlwaysHint:=4294967297\n",
        "[S]\nK=+7\nL=  -0\n[AUTO-PLAY]\nPlayTime:=99999999999999999999\n",
        "[S]\nK=3.9\nL=08\n",
        "[S]\nK=a=b\n",
        "[SPEED] ; note\nPlaySpeed:=7\n",
        "[A]B]\nK=1\n",
        "[SPEED\nPlaySpeed:=7\n",
        "PlaySpeed:=7\n[SPEED]\n",
        "[]\nK=1\n[S]\n",
        "[ SPEED ]\nPlaySpeed:=7\n",
        "[SPEED\t]\nPlaySpeed:=7\n[\x0B S]\nK=1\n",
        "[S]\rK=1\r2\rL=3\r\r",
        "[S]\n;K=1\nK=2\n",
        "[S]\nK=ab\0cd\nL\0x=5\n"s,
        "\xEF\xBB\xBF[S]\nK=1\n",
        "[S]\nK=1\x1A\n",
        "[S]\n\n\r\n\r\r\nK=1\n",
        "[S]\rK=1\n",
        "[S]\r\n\tK\t=\t1\t\r\n",
        "\r\n\r\n",
        "",
        "[S]\nK=\"\"\nL=\"\n",
    };
    TempFolder folder;
    int n = 0;
    for (const std::string& file : files) {
        const std::string name = "hand" + std::to_string(n++) + ".ini";
        ExpectSameReads(folder.Write(name, file), kSettingsQueries, name + ": " + Escaped(file));
    }
    ExpectSameReads(folder.File("missing.ini"), kSettingsQueries, "missing file");
}

// Random files from pieces that matter to the reader.
std::string RandomProfile(std::mt19937& random) {
    using namespace std::string_literals;
    static const std::string pieces[] = {
        "[", "]", "=", ";", "\"", "'", " ", "\t", "\r", "\n", "\r\n", "\n", "\x1A", "S", "s", "K", "k", "L", "\x1C",
        "\xA0", "\x85", "\xE9", "\xC9", "\0"s,
        "0", "1", "7", "-", "+", "x", "b", "9", "[S]", "[s]", "[S]\n", "K=", "L=", "\nK=", "\n[S]\n", "\v", "\f",
    };
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string file;
    for (int i = length(random); i > 0; --i) file += pieces[pick(random)];
    return file;
}

TEST(ProfileDifferential, RandomFilesReadAlike) {
    TempFolder folder;
    std::mt19937 random(20240611);
    const std::vector<Query> queries = {{"S", "K"}, {"s", "k"}, {"S", "L"}, {"S", "K="}};
    for (int i = 0; i < 150; ++i) {
        const std::string file = RandomProfile(random);
        const std::string name = "random" + std::to_string(i) + ".ini";
        ExpectSameReads(folder.Write(name, file), queries, name + ": " + Escaped(file));
        if (HasFailure()) break;  // one file is enough to look at
    }
}

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

TEST(ProfileDifferential, FilesWrittenByEitherReadAlike) {
    struct Case {
        const char* start;
        std::vector<Write> writes;
    } cases[] = {
        {nullptr,
         {{"SPEED", "PlaySpeed:", "2"}, {"GENERAL", "AlwaysHint:", "1"}, {"GENERAL", "MinimizeToTray:", "0"},
          {"GENERAL", "AlwaysOnTop:", "1"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "1"}, {"AUTO-PLAY", "PlayTime:", "6"},
          {"SOUND", "PlaySoundOnStart2:", "0"}, {"SOUND", "SoundFile:", "My Sounds\\a b.wav"}}},
        {"; notes\r\n[SPEED]\r\nPlaySpeed: = 3\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n",
         {{"SPEED", "PlaySpeed:", "9"}, {"GENERAL", "AlwaysOnTop:", "0"}, {"SOUND", "SoundFile:", "x.wav"}}},
        {"[SPEED]\nPlaySpeed:\nPlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "4"}}},
        {"[SPEED]\nA=1\n[SPEED]\nPlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "5"}, {"speed", "B", "2"}}},
        {"[S]\nK=1", {{"S", "L", "2"}, {"T", "K", "3"}, {"S", "K", "\"q\""}}},
        {"PlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "6"}}},
    };
    const std::vector<Query> queries = {
        {"SPEED", "PlaySpeed:"}, {"SPEED", "A"}, {"SPEED", "B"}, {"GENERAL", "AlwaysHint:"},
        {"GENERAL", "AlwaysOnTop:"}, {"GENERAL", "MinimizeToTray:"}, {"AUTO-PLAY", "PlayTime:"},
        {"SOUND", "SoundFile:"}, {"S", "K"}, {"S", "L"}, {"T", "K"},
    };
    TempFolder folder;
    int n = 0;
    for (const Case& c : cases) {
        const std::string bySystem = folder.File("system" + std::to_string(n) + ".ini");
        const std::string byPortable = folder.File("portable" + std::to_string(n) + ".ini");
        ++n;
        if (c.start) {
            folder.Write(std::filesystem::path(bySystem).filename().string(), c.start);
            folder.Write(std::filesystem::path(byPortable).filename().string(), c.start);
        }
        SystemProfileStore system(bySystem);
        IniFileStore portable(byPortable);
        for (const Write& w : c.writes) {
            EXPECT_TRUE(system.WriteString(w.section, w.key, w.value));
            EXPECT_TRUE(portable.WriteString(w.section, w.key, w.value));
        }
        const SystemProfileStore systemReadsPortable(byPortable);
        for (const Query& q : queries) {
            SCOPED_TRACE(Escaped(c.start ? c.start : "(no file)") + " [" + q.section + "] " + q.key);
            EXPECT_EQ(systemReadsPortable.GetString(q.section, q.key, "dflt", 32767),
                      system.GetString(q.section, q.key, "dflt", 32767));
        }
        ExpectSameReads(byPortable, queries, "written by the portable store");
    }
}

}  // namespace
