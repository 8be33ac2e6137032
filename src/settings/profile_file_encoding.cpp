#include "settings/profile_file_encoding.h"

#include <cstdint>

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

}  // namespace

ProfileFileText DecodeProfileFile(std::string_view bytes) {
    ProfileFileText file;
    if (bytes.size() < 2) {
        file.text = bytes;
        return file;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE) file.encoding = ProfileEncoding::kUtf16Le;
    else if (first == 0xFE && second == 0xFF) file.encoding = ProfileEncoding::kUtf16Be;
    if (file.encoding == ProfileEncoding::kBytes) {
        file.text = bytes;
        return file;
    }
    const bool little = file.encoding == ProfileEncoding::kUtf16Le;
    // A last odd byte is no character.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        file.text += ToCodePage(static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b)));
    }
    return file;
}

std::string EncodeProfileFile(ProfileEncoding encoding, std::string_view text) {
    if (encoding == ProfileEncoding::kBytes) return std::string(text);
    const bool little = encoding == ProfileEncoding::kUtf16Le;
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : text) {
        const char16_t unit = FromCodePage(static_cast<unsigned char>(c));
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}
