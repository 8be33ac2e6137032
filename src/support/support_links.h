#pragma once
// Where the support library's commands lead: our web pages. Every address the support library
// opens is here; the instructions file is program_files::kInstructions (platform/program_location.h).

namespace support_links {

inline constexpr char kFeatureRequestUrl[] = "https://www.flerintavro.com/request-a-feature/";
inline constexpr char kForumUrl[] = "https://www.flerintavro.com/forum/";

}  // namespace support_links
