#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct FindCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniDocument, FindsKeysTheWayTheProfileReaderDoes) {
    using namespace std::string_literals;
    const FindCase cases[] = {
        {"plain LF", "[SPEED]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"CRLF", "[SPEED]\r\nPlaySpeed:=7\r\n", "SPEED", "PlaySpeed:", "7"},
        {"no final line end", "[SPEED]\r\nPlaySpeed:=7", "SPEED", "PlaySpeed:", "7"},
        {"value with inner spaces, outer blanks dropped", "[SOUND]\nSoundFile:=  My Sounds\\a b.wav \t\r\n",
         "SOUND", "SoundFile:", "My Sounds\\a b.wav"},
        {"blanks around name and '='", "  [SPEED]  \n  PlaySpeed:  =  7  \n", "SPEED", "PlaySpeed:", "7"},
        {"names ignore case", "[speed]\nplayspeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"missing key", "[SPEED]\nOther:=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"missing section", "[GENERAL]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"key without the colon is another key", "[SPEED]\nPlaySpeed=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"line without '=' is a key without value", "[SPEED]\nPlaySpeed:\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"first key of a name wins, even without value", "[SPEED]\nPlaySpeed:\nPlaySpeed:=7\n", "SPEED",
         "PlaySpeed:", std::nullopt},
        {"first of two equal keys", "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "3"},
        {"only the first of duplicate sections is searched", "[SPEED]\nA=1\n[SPEED]\nPlaySpeed:=7\n", "SPEED",
         "PlaySpeed:", std::nullopt},
        {"duplicate section, key in first", "[SPEED]\nPlaySpeed:=3\n[SPEED]\nPlaySpeed:=7\n", "SPEED",
         "PlaySpeed:", "3"},
        {"empty value", "[SPEED]\nPlaySpeed:=\n", "SPEED", "PlaySpeed:", ""},
        {"value keeps '=' after the first", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"text after ']' ignored", "[SPEED] ; note\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"name runs to the last ']'", "[A]B]\nK=1\n", "A]B", "K", "1"},
        {"'[' without ']' is a key line", "[SPEED\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"keys before any section belong to none", "PlaySpeed:=7\n[SPEED]\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"empty section name names no '[]' header", "[]\nK=1\n", "", "K", std::nullopt},
        {"empty section name finds the keys before any header", "K=1\n[]\nK=2\n[S]\nK=3\n", "", "K", "1"},
        {"blank section name too", "\nK=1\n[S]\n", " ", "K", "1"},
        {"blanks inside the brackets do not count", "[ SPEED\t]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"comment line is a key of its own", "[S]\n;K=1\nK=2\n", "S", "K", "2"},
        {"value ends at NUL", "[S]\nK=ab\0cd\n"s, "S", "K", "ab"},
        {"name ends at NUL", "[S]\nK\0x=5\n"s, "S", "K", "5"},
        {"UTF-8 byte order mark skipped", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "1"},
        {"Ctrl-Z counts as blank", "[S]\nK=1\x1A\n", "S", "K", "1"},
        {"blank lines inside a section", "[S]\n\n\r\nK=1\n", "S", "K", "1"},
        {"lone CR ends a line", "[S]\rK=1\r", "S", "K", "1"},
        {"CR splits a value", "[S]\nK=1\r2\n", "S", "K", "1"},
        {"query names are trimmed", "[S]\nK=1\n", " S ", "\tK ", "1"},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(IniDocument(c.file).Find(c.section, c.key), c.expected) << c.what;
    }
}

TEST(IniDocument, CopyEntryDropsMatchingQuotesAndHonoursTheBuffer) {
    struct Case {
        const char* value;
        size_t buffer;
        const char* expected;
    } cases[] = {
        {"\"a b\"", 100, "a b"},
        {"'a b'", 100, "a b"},
        {"\"a b'", 100, "\"a b'"},  // quotes must match
        {"\"", 100, "\""},          // a lone quote stays
        {"\"\"", 100, ""},
        {"abcdef", 4, "abc"},       // buffer of 4 holds 3 characters
        {"abcdef", 0, ""},
        {"'abcdef'", 5, "abcd"},    // cut before the closing quote: nothing more is dropped
        {"'abcdef'", 7, "abcde"},   // the reader drops the last copied character when the buffer
                                    // could take the rest but not its terminator
        {"'abcdef'", 8, "abcdef"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyProfileEntry(c.value, c.buffer), c.expected) << c.value << " / " << c.buffer;
    }
}

TEST(IniDocument, IntegersReadLikeTheSystemReader) {
    struct Case {
        const char* text;
        uint32_t expected;
    } cases[] = {
        {"7", 7},          {"  7", 7},       {"+7", 7},           {"-1", 0xFFFFFFFFu},
        {"12abc", 12},     {"abc", 0},       {"fast", 0},         {"0x1F", 31},
        {"0X1F", 0},       {"0o17", 15},     {"0b101", 5},        {"0x", 0},
        {"4294967297", 1}, {"-", 0},         {"\x01\x1F" "5", 5}, {"3.9", 3},
        {"08", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.expected) << c.text;
}

TEST(IniDocument, SetReplacesInPlaceAndKeepsEveryOtherByte) {
    IniDocument doc("; my notes\r\n[SPEED]\r\nPlaySpeed: = 3\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
    doc.Set("speed", "playspeed:", "9");
    EXPECT_EQ(doc.Text(), "; my notes\r\n[SPEED]\r\nPlaySpeed: =9\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
}

TEST(IniDocument, SetAddsKeysAfterTheSectionsLastLine) {
    IniDocument doc("[SPEED]\r\nPlaySpeed:=3\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
    doc.Set("SPEED", "Other:", "x");
    doc.Set("GENERAL", "AlwaysOnTop:", "0");
    EXPECT_EQ(doc.Text(),
              "[SPEED]\r\nPlaySpeed:=3\r\nOther:=x\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\nAlwaysOnTop:=0\r\n");
}

TEST(IniDocument, SetAddsSectionsAtTheEndInTheFilesLineEnding) {
    IniDocument lf("[A]\nK=1");  // LF, and no line end after the last line
    lf.Set("B", "L", "2");
    EXPECT_EQ(lf.Text(), "[A]\nK=1\n\n[B]\nL=2\n");

    IniDocument empty;
    empty.Set("SPEED", "PlaySpeed:", "2");
    empty.Set("GENERAL", "AlwaysHint:", "1");
    EXPECT_EQ(empty.Text(), "[SPEED]\r\nPlaySpeed:=2\r\n\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
}

TEST(IniDocument, SetKeepsBlankLinesBeforeTheNextSection) {
    IniDocument doc("[A]\nK=1\n\n\n[B]\n");
    doc.Set("A", "L", "2");
    EXPECT_EQ(doc.Text(), "[A]\nK=1\nL=2\n\n\n[B]\n");
    IniDocument cr("[A]\rK=1\r");
    cr.Set("A", "L", "2");
    EXPECT_EQ(cr.Text(), "[A]\rK=1\rL=2\r");
}

TEST(IniDocument, SetOnOddLines) {
    IniDocument noValue("[S]\nK\n");
    noValue.Set("S", "K", "5");
    EXPECT_EQ(noValue.Text(), "[S]\nK=5\n");

    IniDocument duplicate("[S]\nA=1\n[S]\nK=2\n");
    duplicate.Set("S", "K", "3");  // goes to the first section, where readers look
    EXPECT_EQ(duplicate.Find("S", "K"), "3");

    IniDocument bom("\xEF\xBB\xBF[S]\r\nK=1\r\n");
    bom.Set("S", "K", "2");
    EXPECT_EQ(bom.Text(), "\xEF\xBB\xBF[S]\r\nK=2\r\n");
}

TEST(IniDocument, TextRoundTripsUnchanged) {
    const std::string files[] = {
        "", "\n", "\r\n\r\n", "[A]\r\nK=1\r\n", "x\ny\r\nz", "\xEF\xBB\xBF", "[A]\n\x1A\r\r\n", "\r\r\n\n\r",
    };
    for (const std::string& f : files) EXPECT_EQ(IniDocument(f).Text(), f);
}

}  // namespace
