// The portable INI store against the system's profile functions: both read the same files the
// same way, and files written by either read the same.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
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
        // A plain char may be signed, and a negative value shifted right would index in front of
        // hex. As unsigned, byte 0xE9 splits into 14 and 9 and is written as \xE9.
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, as \x5C, so an escape in a failure message can't be
        // confused with the same characters standing in the file.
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

// A file as UTF-16, each byte one character (U+0000..U+00FF), with or without the byte order mark.
std::string Widened(const std::string& bytes, bool little, bool mark) {
    std::string out = mark ? std::string(little ? "\xFF\xFE" : "\xFE\xFF") : std::string();
    for (const char c : bytes) {
        // The added zero is the high byte of the unit, so '[' becomes 5B 00 in little-endian and
        // 00 5B in big-endian. Byte 0x80 becomes U+0080 here, not the euro sign it stands for in
        // Windows-1252.
        out += little ? c : '\0';
        out += little ? '\0' : c;
    }
    return out;
}

// The forms a file is tried in: as it stands, and as UTF-16 with and without a byte order mark.
struct Form {
    // The name appears only in failure messages. The fields little and mark count only when
    // widened is true, because InForm otherwise returns the bytes untouched.
    const char* name;
    bool widened;
    bool little;
    bool mark;
};
constexpr Form kForms[] = {
    {"8-bit", false, false, false},
    {"UTF-16LE with mark", true, true, true},
    {"UTF-16BE with mark", true, false, true},
    {"UTF-16LE without mark", true, true, false},
};

std::string InForm(const std::string& bytes, const Form& form) {
    return form.widened ? Widened(bytes, form.little, form.mark) : bytes;
}

struct Query {
    const char* section;
    const char* key;
};

// Every way the program reads a key, compared between the two stores on one file.
void ExpectSameReads(const std::string& path, const std::vector<Query>& queries, const std::string& what) {
    // Both stores are opened on the same path and are only read from, so any difference comes from
    // the readers and not from the file.
    const SystemProfileStore system(path);
    const IniFileStore portable(path);
    for (const Query& q : queries) {
        SCOPED_TRACE(what + " [" + q.section + "] " + q.key);
        // The small buffers compare how values are cut. In the hand-written files one quoted value
        // has 28 digits, 30 characters with its quotes, so at buffer 30 it matters whether the
        // quotes go before or after the cut. Buffer 4 is also too short for "dflt" and its
        // terminator, so the default gets cut as well.
        for (const size_t buffer : {size_t{32767}, size_t{30}, size_t{4}}) {
            EXPECT_EQ(portable.GetString(q.section, q.key, "dflt", buffer),
                      system.GetString(q.section, q.key, "dflt", buffer))
                << "buffer " << buffer;
        }
        // This default matters where the key is not found. Its quotes and trailing blanks show
        // whether both stores treat a default the same way, whether they strip it or leave it as
        // it is.
        EXPECT_EQ(portable.GetString(q.section, q.key, "'quoted'  ", 100),
                  system.GetString(q.section, q.key, "'quoted'  ", 100));
        // No hand-written file holds the number 12345, so a result of 12345 there means the
        // default was used, which keeps it apart from a value that was read as 0.
        EXPECT_EQ(portable.GetInt(q.section, q.key, 12345), system.GetInt(q.section, q.key, 12345));
    }
}

// Each hand-written file is asked for all of these, so most lookups also test a missing section or
// key. The odd ones vary one name: other case, blanks around it, a bracket inside it, and an empty
// section for lines under "[]".
const std::vector<Query> kSettingsQueries = {
    {"SPEED", "PlaySpeed:"}, {"GENERAL", "AlwaysHint:"}, {"AUTO-PLAY", "PlayTime:"}, {"SOUND", "SoundFile:"},
    {"S", "K"},              {"s", "k"},                 {" S ", " K"},            {"A]B", "K"},
    {"S", "L"},              {"", "K"},
};

TEST(ProfileDifferential, HandWrittenFilesReadAlike) {
    using namespace std::string_literals;
    // The expected result is whatever the system returns, so a new file needs no expected value
    // here. A text with a NUL inside needs the s suffix, since a plain literal would end at its
    // first NUL. The large numbers pass the integer limits: 4294967297 is 2^32 + 1, and the one of
    // twenty nines does not fit in 64 bits.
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
        for (const Form& form : kForms) {
            // The counter runs over files and forms together, so no file is written twice under
            // one name. With four forms, hand5.ini is the second text as UTF-16LE with its mark.
            const std::string name = "hand" + std::to_string(n++) + ".ini";
            const std::string bytes = InForm(file, form);
            ExpectSameReads(folder.Write(name, bytes), kSettingsQueries, name + " " + form.name + ": " + Escaped(bytes));
        }
    }
    // Nothing is written under this name, so both stores have to agree on what a file that does
    // not exist gives for each query.
    ExpectSameReads(folder.File("missing.ini"), kSettingsQueries, "missing file");
}

// UTF-16 files with characters beyond the first 256: the code page's own (the euro sign, curly
// quotes) and others, which read as '?', surrogate pairs included. (The system turns a few
// characters into look-alikes instead, such as the ideographic space into a space; the portable
// reader does not, so these files hold none of them.)
TEST(ProfileDifferential, Utf16FilesWithOtherCharactersReadAlike) {
    using namespace std::string_literals;
    // Widened can't make these files, as it gives each byte a zero high byte. Here both halves of
    // a unit are kept: U+20AC is written as AC 20.
    const auto utf16le = [](std::u16string text) {
        std::string out = "\xFF\xFE";
        for (const char16_t unit : text) {
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
        return out;
    };
    const std::string files[] = {
        utf16le(u"[SOUND]\r\nSoundFile:=\u20AC \u2018quoted\u2019 \u00E9.wav\r\n"),
        utf16le(u"[SOUND]\r\nSoundFile:=\u0416\u0443\u043A.wav\r\n[S]\r\nK=\U0001F600x\r\n"),
        utf16le(u"[S\u0416]\r\nK=1\r\n[S]\r\nK=2\r\nL=\u00A0 3 \u00A0\r\n"),
        utf16le(u"[S]\r\nK=\xD800\r\nL=\xDC00z\r\n"),
        utf16le(u"[S]\u2028K=1\u0085L=2\r\n"),
        utf16le(u"[\uFF33]\r\nK=1\r\n[S]\r\n\uFF2B=2\r\n"),
    };
    TempFolder folder;
    int n = 0;
    for (const std::string& file : files) {
        const std::string name = "wide" + std::to_string(n++) + ".ini";
        ExpectSameReads(folder.Write(name, file), kSettingsQueries, name + ": " + Escaped(file));
    }
}

// Random files from pieces that matter to the reader.
std::string RandomProfile(std::mt19937& random) {
    using namespace std::string_literals;
    // The NUL needs the s suffix, as a plain "\0" would be an empty piece. Whole pieces such as
    // "[S]\n" and "K=" are there because single characters would seldom form a section with a key
    // in it, and then both stores would return little but defaults.
    static const std::string pieces[] = {
        "[", "]", "=", ";", "\"", "'", " ", "\t", "\r", "\n", "\r\n", "\n", "\x1A", "S", "s", "K", "k", "L", "\x1C",
        "\xA0", "\x85", "\xE9", "\xC9", "\0"s,
        "0", "1", "7", "-", "+", "x", "b", "9", "[S]", "[s]", "[S]\n", "K=", "L=", "\nK=", "\n[S]\n", "\v", "\f",
    };
    // Both bounds of the distribution are inclusive, hence the minus one. The length may be 0,
    // which gives an empty file.
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::string file;
    for (int i = length(random); i > 0; --i) file += pieces[pick(random)];
    return file;
}

TEST(ProfileDifferential, RandomFilesReadAlike) {
    TempFolder folder;
    // The seed is fixed, so a failing file comes up again on the next run with the same standard
    // library.
    std::mt19937 random(20240611);
    // The last key contains the separator itself, which a line such as "K==1" could tempt a reader
    // to match.
    const std::vector<Query> queries = {{"S", "K"}, {"s", "k"}, {"S", "L"}, {"S", "K="}};
    for (int i = 0; i < 150; ++i) {
        const std::string file = RandomProfile(random);
        // The forms take turns: file 6 is UTF-16BE with its mark, as 6 % 4 is 2. Over 150 files
        // each form gets 37 or 38.
        const Form& form = kForms[i % std::size(kForms)];
        const std::string bytes = InForm(file, form);
        const std::string name = "random" + std::to_string(i) + ".ini";
        ExpectSameReads(folder.Write(name, bytes), queries, name + " " + form.name + ": " + Escaped(bytes));
        if (HasFailure()) break;  // one file is enough to look at
    }
}

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

TEST(ProfileDifferential, FilesWrittenByEitherReadAlike) {
    using namespace std::string_literals;
    // A start of nullopt leaves the file missing, which differs from a file that is there but
    // holds only a mark. In the UTF-16 texts the digits are written as \x37 and \x31, because a 7
    // or 1 straight after \0 would be taken into the octal escape.
    struct Case {
        std::optional<std::string> start;  // nothing: no file at first
        std::vector<Write> writes;
    } cases[] = {
        {std::nullopt,
         {{"SPEED", "PlaySpeed:", "2"}, {"GENERAL", "AlwaysHint:", "1"}, {"GENERAL", "MinimizeToTray:", "0"},
          {"GENERAL", "AlwaysOnTop:", "1"}, {"AUTO-PLAY", "AlwaysPlayAgain:", "1"}, {"AUTO-PLAY", "PlayTime:", "6"},
          {"SOUND", "PlaySoundOnStart2:", "0"}, {"SOUND", "SoundFile:", "My Sounds\\a b.wav"}}},
        {"; notes\r\n[SPEED]\r\nPlaySpeed: = 3\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n",
         {{"SPEED", "PlaySpeed:", "9"}, {"GENERAL", "AlwaysOnTop:", "0"}, {"SOUND", "SoundFile:", "x.wav"}}},
        {"[SPEED]\nPlaySpeed:\nPlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "4"}}},
        {"[SPEED]\nA=1\n[SPEED]\nPlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "5"}, {"speed", "B", "2"}}},
        {"[S]\nK=1", {{"S", "L", "2"}, {"T", "K", "3"}, {"S", "K", "\"q\""}}},
        {"PlaySpeed:=7\n", {{"SPEED", "PlaySpeed:", "6"}}},
        {"\xFF\xFE[\0S\0P\0E\0E\0D\0]\0\r\0\n\0P\0l\0a\0y\0S\0p\0e\0e\0d\0:\0=\0\x37\0\r\0\n\0"s,
         {{"SPEED", "PlaySpeed:", "4"}, {"SOUND", "SoundFile:", "b\xE9ll \x80.wav"}, {"S", "K", "1"}}},
        {"\xFE\xFF\0[\0S\0]\0\n\0K\0=\0\x31"s, {{"S", "L", "2"}, {"S", "K", "3"}}},
        {"\xFF\xFE", {{"S", "K", "1"}}},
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
            // Write takes a name inside the folder, while the stores need the full path, so the
            // name is taken back out of the path. Both files start with the same bytes.
            folder.Write(std::filesystem::path(bySystem).filename().string(), *c.start);
            folder.Write(std::filesystem::path(byPortable).filename().string(), *c.start);
        }
        SystemProfileStore system(bySystem);
        IniFileStore portable(byPortable);
        // Each store writes only to its own file. The writes of a case build on each other, so
        // their order is part of the case: a later one meets the sections and keys the earlier
        // ones added.
        for (const Write& w : c.writes) {
            EXPECT_TRUE(system.WriteString(w.section, w.key, w.value));
            EXPECT_TRUE(portable.WriteString(w.section, w.key, w.value));
        }
        // One reader, the system's, is used for both files, so a difference in this loop can only
        // come from what was written. The two files need not be equal byte for byte.
        const SystemProfileStore systemReadsPortable(byPortable);
        for (const Query& q : queries) {
            SCOPED_TRACE(Escaped(c.start ? *c.start : "(no file)") + " [" + q.section + "] " + q.key);
            EXPECT_EQ(systemReadsPortable.GetString(q.section, q.key, "dflt", 32767),
                      system.GetString(q.section, q.key, "dflt", 32767));
        }
        // With the system's view of the portable file checked above, this adds the portable
        // store's own view of it.
        ExpectSameReads(byPortable, queries, "written by the portable store");
    }
}

// A UTF-16 file with text the program's code page does not have: after one key is written, by
// the system or by the portable store, that text is still in the file, unit for unit, and both
// files read alike.
TEST(ProfileDifferential, Utf16TextOutsideTheCodePageSurvivesAWrite) {
    using namespace std::string_literals;
    // "[NAMES]\r\nИмя=Вера 😀\r\n[SPEED]\r\nPlaySpeed:=7\r\n" in UTF-16, little-endian.
    const std::u16string text = u"[NAMES]\r\n\u0418\u043C\u044F=\u0412\u0435\u0440\u0430 \U0001F600\r\n[SPEED]\r\nPlaySpeed:=7\r\n";
    const std::u16string kept = u"\u0418\u043C\u044F=\u0412\u0435\u0440\u0430 \U0001F600";
    auto bytes = [](const std::u16string& units) {
        std::string out;
        // The braces make a string of exactly two characters, zero bytes included. The emoji is
        // the units D83D DE00 and comes out as 3D D8 00 DE.
        for (const char16_t u : units) out += std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        return out;
    };
    TempFolder folder;
    const std::string bySystem = folder.Write("system.ini", "\xFF\xFE"s + bytes(text));
    const std::string byPortable = folder.Write("portable.ini", "\xFF\xFE"s + bytes(text));
    // These are assertions because the checks below mean nothing if a write failed: the text would
    // still be there simply because the file was never touched.
    ASSERT_TRUE(SystemProfileStore(bySystem).WriteString("SPEED", "PlaySpeed:", "3"));
    ASSERT_TRUE(IniFileStore(byPortable).WriteString("SPEED", "PlaySpeed:", "3"));
    for (const std::string& path : {bySystem, byPortable}) {
        SCOPED_TRACE(path);
        const std::string after = TempFolder::Read(path);
        EXPECT_NE(after.find(bytes(kept)), std::string::npos);
        // A 7 here would mean the old value is still read, and a 0 that the key is no longer
        // found.
        EXPECT_EQ(SystemProfileStore(path).GetInt("SPEED", "PlaySpeed:", 0), 3);
        EXPECT_EQ(IniFileStore(path).GetInt("SPEED", "PlaySpeed:", 0), 3);
    }
}

}  // namespace
