#pragma once
// Where the support library's commands lead: our web pages and the instructions file. Every
// address the support library opens is here.

namespace support_links {

inline constexpr char kFeatureRequestUrl[] = "https://www.flerintavro.com/request-a-feature/";
inline constexpr char kForumUrl[] = "https://www.flerintavro.com/forum/";

// The instructions, a page that ships in the program's folder.
inline constexpr char kInstructionsFileName[] = "Zorvik.html";

}  // namespace support_links
