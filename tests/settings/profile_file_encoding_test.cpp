// Profile files in UTF-16: read as the system reads them, written back in the file's own form.
#include "settings/profile_file_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/ini_file_store.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

// `text` (ASCII) as UTF-16 of the given byte order, with or without the byte order mark.
std::string Utf16(const std::string& text, bool little, bool mark = true) {
    std::string bytes = mark ? (little ? "\xFF\xFE"s : "\xFE\xFF"s) : ""s;
    // The braces matter: std::string{c, '\0'} is two characters, while parentheses would make c
    // copies of a NUL. The zero high byte is right only for ASCII, so texts with other letters are
    // spelled out in bytes below.
    for (const char c : text) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

TEST(ProfileFileEncoding, ByteOrderMarksChooseTheForm) {
    // The expected text can be worked out by hand: units D83D DE00 join to U+1F600, which is F0 9F
    // 98 80 in UTF-8, while D83D alone becomes ED A0 BD. That literal is split before "A" because
    // the A would otherwise be read as part of the hex escape.
    struct Case {
        const char* name;
        std::string bytes;
        ProfileEncoding encoding;
        std::string text;
    } cases[] = {
        {"8-bit", "[S]\r\nK=\xE9\r\n", ProfileEncoding::kBytes, "[S]\r\nK=\xE9\r\n"},
        {"UTF-8 mark stays for the reader", "\xEF\xBB\xBF[S]", ProfileEncoding::kBytes, "\xEF\xBB\xBF[S]"},
        {"little-endian", Utf16("[S]\r\nK=1\r\n", true), ProfileEncoding::kUtf16Le, "[S]\r\nK=1\r\n"},
        {"big-endian", Utf16("[S]\r\nK=1\r\n", false), ProfileEncoding::kUtf16Be, "[S]\r\nK=1\r\n"},
        {"without a mark it is 8-bit", Utf16("[S]", true, false), ProfileEncoding::kBytes, "[\0S\0]\0"s},
        {"only the mark", "\xFF\xFE", ProfileEncoding::kUtf16Le, ""},
        {"an odd last byte is no character", Utf16("K=1", true) + "7", ProfileEncoding::kUtf16Le, "K=1"},
        {"letters become UTF-8", "\xFF\xFE\xE9\x00\xAC\x20\x78\x01"s, ProfileEncoding::kUtf16Le,
         "\xC3\xA9\xE2\x82\xAC\xC5\xB8"},
        {"a surrogate pair is one character", "\xFF\xFE\x3B\x04\x3D\xD8\x00\xDE\x00\x01"s, ProfileEncoding::kUtf16Le,
         "\xD0\xBB\xF0\x9F\x98\x80\xC4\x80"},
        {"a lone half keeps its own three bytes", "\xFF\xFE\x3D\xD8\x41\x00"s, ProfileEncoding::kUtf16Le, "\xED\xA0\xBD" "A"},
        {"a NUL character", Utf16("K=a"s + '\0' + "b", true), ProfileEncoding::kUtf16Le, "K=a\0b"s},
        {"one byte", "\xFF", ProfileEncoding::kBytes, "\xFF"},
        {"empty", "", ProfileEncoding::kBytes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileFileText file = DecodeProfileFile(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.text, c.text);
    }
}

TEST(ProfileFileEncoding, EveryFileComesBackByteForByte) {
    // The decoded text alone can't give these files back. The mark, the byte order and an odd last
    // byte are not in it, so ProfileFileText has to carry them for EncodeProfileFile. The lone
    // halves and the second mark must survive as characters of the text.
    const std::string files[] = {
        "[SOUND]\r\nSoundFile:=C:\\Kl\xE4nge\\\x80 \x81.wav\r\n",
        Utf16("[S]\r\nK=1\r\n", true),
        Utf16("[S]\r\nK=1\r\n", false),
        "\xFF\xFE\x3B\x04\x3D\xD8\x00\xDE\x00\x01\x00\xD8\x00\xDC\x00\xDC\x3D\xD8"s,  // pairs and lone halves
        "\xFF\xFE\xFF\xFE\x00\x00\x81\x00"s,                                                  // a second mark, a NUL
        Utf16("K=1", true) + "7",                                                                // an odd last byte
        Utf16("K=1", false) + "\0"s,
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_EQ(EncodeProfileFile(DecodeProfileFile(bytes)), bytes);
    }
}

TEST(ProfileFileEncoding, NamesAndValuesMeetTheProgramInItsCodePage) {
    // The '?' stands for a UTF-16 unit and not for a character: the Cyrillic letter gives one, the
    // emoji with its two units gives two.
    struct Case {
        const char* name;
        std::string fileText;  // UTF-8, as a UTF-16 file's text is held
        std::string program;   // what the program reads (Windows-1252)
    } cases[] = {
        {"ASCII", "PlaySpeed:=3", "PlaySpeed:=3"},
        {"Latin letters and the euro", "Kl\xC3\xA4nge \xE2\x82\xAC", "Kl\xE4nge \x80"},
        {"undefined code page places stand for themselves", "\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"letters the code page lacks", "\xD0\xBB \xF0\x9F\x98\x80", "? ??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileToProgramText(ProfileEncoding::kUtf16Le, c.fileText), c.program);
        // In an 8-bit file the same bytes pass through unchanged, even where they happen to be
        // valid UTF-8.
        EXPECT_EQ(FileToProgramText(ProfileEncoding::kBytes, c.fileText), c.fileText);
    }
    // The way back gives UTF-8 for a big-endian file too: 0x80 becomes U+20AC, so E2 82 AC. Byte
    // order plays no part until the file is encoded.
    EXPECT_EQ(ProgramToFileText(ProfileEncoding::kUtf16Be, "Kl\xE4nge \x80"), "Kl\xC3\xA4nge \xE2\x82\xAC");
    EXPECT_EQ(ProgramToFileText(ProfileEncoding::kBytes, "Kl\xE4nge"), "Kl\xE4nge");
}

TEST(ProfileFileEncoding, TheStoreReadsAndKeepsUtf16Files) {
    TempFolder folder;
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const std::string path = folder.Write("Zorvik.ini", Utf16("[SPEED]\r\nPlaySpeed:=7\r\n", little));
        IniFileStore store(path);
        EXPECT_EQ(store.GetInt("SPEED", "PlaySpeed:", 2), 7);
        // The new section is added first and the older key changed after it, so the second write
        // also has to keep what the first one added.
        EXPECT_TRUE(store.WriteString("SOUND", "SoundFile:", "bell.wav"));
        EXPECT_TRUE(store.WriteString("SPEED", "PlaySpeed:", "3"));
        // The whole file is compared: the old value is replaced in place, and the new section
        // follows at the end after one blank line, all in the byte order the file started with.
        EXPECT_EQ(TempFolder::Read(path), Utf16("[SPEED]\r\nPlaySpeed:=3\r\n\r\n[SOUND]\r\nSoundFile:=bell.wav\r\n", little));
        EXPECT_EQ(store.GetString("SOUND", "SoundFile:", "x", 100), "bell.wav");
    }
}

}  // namespace
