#include <windows.h>
#include <shlobj.h>

#include "record/round_log.h"

std::string RoundLogPath() {
    char path[MAX_PATH + 1] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return std::string(path) + "\\Zorvik\\rounds.csv";
}
