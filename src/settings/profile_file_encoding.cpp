#include "settings/profile_file_encoding.h"

#include <cstdint>
#include <vector>

namespace {

// Windows-1252's characters 0x80..0x9F; the five it leaves undefined stand for themselves.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromCodePage(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) ? kHighControls[c - 0x80] : static_cast<char16_t>(c);
}

// One UTF-16 unit in the code page; '?' when it has no such character (each half of a surrogate
// pair on its own, as the system converts them).
char ToCodePage(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 units as UTF-8: a pair becomes one four-byte character, a lone half its own three bytes.
std::string UnitsToUtf8(const std::vector<char16_t>& units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// The reverse of UnitsToUtf8. The text comes from it or from the program's code page, so it is
// well formed; a byte that starts no character still gives a unit (its code page letter), so
// nothing is lost either way.
std::vector<char16_t> Utf8ToUnits(std::string_view text) {
    std::vector<char16_t> units;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            units.push_back(FromCodePage(lead));
            ++i;
            continue;
        }
        uint32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (code >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return units;
}

}  // namespace

ProfileFileText DecodeProfileFile(std::string_view bytes) {
    ProfileFileText file;
    if (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (first == 0xFF && second == 0xFE) file.encoding = ProfileEncoding::kUtf16Le;
        else if (first == 0xFE && second == 0xFF) file.encoding = ProfileEncoding::kUtf16Be;
    }
    if (file.encoding == ProfileEncoding::kBytes) {
        file.text = bytes;
        return file;
    }
    const bool little = file.encoding == ProfileEncoding::kUtf16Le;
    std::vector<char16_t> units;
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b)));
    }
    file.text = UnitsToUtf8(units);
    file.oddByte = bytes.substr(i);
    return file;
}

std::string EncodeProfileFile(const ProfileFileText& file) {
    if (file.encoding == ProfileEncoding::kBytes) return file.text;
    const bool little = file.encoding == ProfileEncoding::kUtf16Le;
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : Utf8ToUnits(file.text)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes + file.oddByte;
}

std::string ProgramToFileText(ProfileEncoding encoding, std::string_view programText) {
    if (encoding == ProfileEncoding::kBytes) return std::string(programText);
    std::vector<char16_t> units;
    for (const char c : programText) units.push_back(FromCodePage(static_cast<unsigned char>(c)));
    return UnitsToUtf8(units);
}

std::string FileToProgramText(ProfileEncoding encoding, std::string_view fileText) {
    if (encoding == ProfileEncoding::kBytes) return std::string(fileText);
    std::string out;
    for (const char16_t unit : Utf8ToUnits(fileText)) out += ToCodePage(unit);
    return out;
}
