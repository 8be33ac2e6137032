#pragma once
// How a profile (INI) file's bytes become the 8-bit text the profile reader works on, and back.
//
// The system's profile functions read a file that starts with a UTF-16 byte order mark (FF FE
// little-endian, FE FF big-endian) as UTF-16 and hand its values to the program in the ANSI code
// page; every other file is taken byte for byte. When they change a UTF-16 file they write it
// back as UTF-16. The portable store does the same, so a settings file means one thing on every
// platform. The 8-bit code page is Windows-1252: a character it does not have reads as '?'.
// Files the program creates are 8-bit.

#include <string>
#include <string_view>

enum class ProfileEncoding {
    kBytes,     // 8-bit text, taken as it stands
    kUtf16Le,   // FF FE, then little-endian UTF-16
    kUtf16Be,   // FE FF, then big-endian UTF-16
};

struct ProfileFileText {
    ProfileEncoding encoding = ProfileEncoding::kBytes;
    std::string text;  // the file's text in the 8-bit code page, without the UTF-16 byte order mark
};

ProfileFileText DecodeProfileFile(std::string_view bytes);

// The file's bytes for `text` in `encoding`, with the byte order mark for UTF-16.
std::string EncodeProfileFile(ProfileEncoding encoding, std::string_view text);
