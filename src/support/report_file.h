#pragma once
// Where a bug report is saved: a new file in the user's documents folder, never over a file that
// is there already. Windows builds only (report_file_win32.cpp).

#include <functional>
#include <optional>
#include <string>

// The user's documents folder (created when it does not exist yet); nothing when the system
// cannot say where it is.
std::optional<std::string> DocumentsFolder();

// Writes content to a new file in folder. nameForAttempt(1) is the name tried first; when a file of
// that name exists, nameForAttempt(2), (3), ... are tried, up to 99 names. An existing file is never
// opened for writing. Returns the full path of the written file; nothing when no new file could be
// made or the content could not be written completely (a partly written file is removed).
std::optional<std::string> WriteNewFile(const std::string& folder,
                                        const std::function<std::string(int)>& nameForAttempt,
                                        const std::string& content);
