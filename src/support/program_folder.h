#pragma once
// The folder of the running program's executable. Windows builds only (program_folder_win32.cpp).

#include <string>

// The full path of the folder, without a trailing separator; empty when it cannot be read.
std::string ProgramFolder();
