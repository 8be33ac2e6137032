#pragma once
// Where a running Firefox keeps its profile and what the profile's preference files say, read
// from plain text: the program's command line, profiles.ini, user.js and prefs.js. Portable; the
// X11 port hands in what it read from the system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The profile folder a Firefox command line names (-profile DIR, --profile DIR, --profile=DIR);
// empty when it names none. profileName gets the name of -P NAME (--P, -p), for profiles.ini.
std::string FirefoxProfileOfCommandLine(const std::vector<std::string>& args, std::string& profileName);

// The profile folder profiles.ini (in iniFolder) names: the profile called profileName when one is
// asked for, otherwise the install's default ([Install...] Default=), otherwise the profile
// marked Default=1, otherwise the only one; empty when none fits.
std::string FirefoxProfileOfIni(std::string_view profilesIni, const std::string& iniFolder,
                                const std::string& profileName);

// The value a preference file gives the preference: the last user_pref("name", value); line
// (also pref(...)), a string's value unquoted, a number or boolean as written.
std::optional<std::string> FirefoxPreference(std::string_view prefsFile, std::string_view name);
