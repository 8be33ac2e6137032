#pragma once
// How a profile (INI) file's bytes become the text the profile reader works on, and back.
//
// The system's profile functions read a file that starts with a UTF-16 byte order mark (FF FE
// little-endian, FE FF big-endian) as UTF-16 and hand its values to the program in the ANSI code
// page; every other file is taken byte for byte. When they change a UTF-16 file they write it
// back as UTF-16 and leave its other lines as they were. The portable store does the same: the
// text of a UTF-16 file is held as UTF-8 (a lone surrogate in its own three-byte form), so every
// code unit of it comes back when the file is written, and only the names and values the program
// reads or writes are converted to and from its 8-bit code page, Windows-1252 (a character that
// code page does not have reads as '?'). Files the program creates are 8-bit.

#include <string>
#include <string_view>

enum class ProfileEncoding {
    kBytes,     // 8-bit text, taken as it stands
    kUtf16Le,   // FF FE, then little-endian UTF-16
    kUtf16Be,   // FE FF, then big-endian UTF-16
};

struct ProfileFileText {
    ProfileEncoding encoding = ProfileEncoding::kBytes;
    // 8-bit files: the bytes as they stand. UTF-16 files: the text after the byte order mark, in
    // UTF-8.
    std::string text;
    // UTF-16 files: a last odd byte, which is no character but is written back as it was.
    std::string oddByte;
};

ProfileFileText DecodeProfileFile(std::string_view bytes);

// The file's bytes for the text, with the byte order mark (and the odd last byte) of UTF-16.
std::string EncodeProfileFile(const ProfileFileText& file);

// A name or value of the program (8-bit, Windows-1252) as the file's text holds it, and back.
std::string ProgramToFileText(ProfileEncoding encoding, std::string_view programText);
std::string FileToProgramText(ProfileEncoding encoding, std::string_view fileText);
