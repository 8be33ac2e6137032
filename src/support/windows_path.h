#pragma once
// Small rules for Windows paths held as 8-bit text, kept apart from the system calls so they can
// be tested everywhere.

#include <string>

// A path that names one place by itself: a drive and a root ("C:\dir\file") or a UNC share
// ("\\server\share\file"). Paths relative to the current directory or the current drive ("file",
// "dir\file", "\dir\file", "C:file") are not full. Either slash counts as a separator.
bool IsFullWindowsPath(const std::string& path);

// folder + "\" + name, without doubling a separator the folder already ends with.
std::string JoinWindowsPath(const std::string& folder, const std::string& name);
