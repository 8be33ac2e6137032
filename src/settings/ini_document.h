#pragma once
// The text of a profile (INI) file, read and edited the way the Windows profile functions treat
// it, so that a file means the same thing to the program on every platform:
//
// - lines end at CR LF, LF or CR; empty lines and leading and trailing blanks (space, tab, VT,
//   FF, Ctrl-Z) do not count; a UTF-8 byte order mark at the start is skipped;
// - "[name]" starts a section (the name runs to the last ']' of the line, blanks around it do not
//   count); a line starting with '[' without ']' is an ordinary line;
// - any other line is a key: the name before the first '=' and the value after it, both without
//   surrounding blanks; a line without '=' is a key without a value, which reads as missing;
// - names compare without regard to ASCII case; only the first section of a name is searched and
//   the first key of a name in it wins, with or without a value; the empty section name finds
//   the lines before the first section header (and never a "[]" header);
// - every name and value ends at a NUL byte, as the system's strings do.
//
// Writing edits the text in place: the first matching key gets the new value, a new key goes
// after the last line of the first matching section, a new section goes at the end of the file,
// new lines ending as the file's first line does. Every other byte of the file stays as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    IniDocument() = default;
    // `skipUtf8Mark` false reads a leading UTF-8 byte order mark as text (the text of a UTF-16
    // file, where those three characters are no mark).
    explicit IniDocument(std::string_view fileBytes, bool skipUtf8Mark = true);

    // The value of key in section; nothing when the section or the key is missing or the key's
    // line has no '='. The value is as written, quotes included.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    struct Line {
        std::string text;        // without its line end
        std::string end;         // "\r\n", "\n", "\r", or "" for a last line without one
        bool isSection = false;
        std::string name;        // the section's or the key's name, as the reader sees it
        std::optional<std::string> value;  // keys only; nothing without '='
    };

    static Line MakeLine(std::string text, std::string end);
    static void Classify(Line& line);
    // Index of the first section header with this name, or nothing.
    std::optional<size_t> FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;  // one past the last line of the section
    std::string NewLineEnd() const;

    std::string bom_;
    std::vector<Line> lines_;
};

// The characters the profile reader takes as blanks around names, values and lines.
bool IsProfileBlank(unsigned char c);

// What the system reader copies into a buffer of bufferSize characters for a found value (or for
// the default): matching single or double quotes around the value are dropped, and the copy
// holds at most bufferSize - 1 characters.
std::string CopyProfileEntry(std::string_view value, size_t bufferSize);

// A profile value read as an integer the way the system reader does: leading control characters
// and spaces skipped, an optional sign, a base prefix 0x, 0o or 0b (else decimal), then digits up
// to the first character that is not one; no digits give 0; the value wraps modulo 2^32.
uint32_t ParseProfileInteger(std::string_view text);
