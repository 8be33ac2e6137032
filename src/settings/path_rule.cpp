#include "settings/path_rule.h"

#include <algorithm>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// \\server\share\...: two separators, then a name.
bool IsNetworkPath(std::string_view path) {
    return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

// Slashes become backslashes, one backslash is appended and runs of backslashes become one.
// A network path keeps its two leading backslashes: without them it would name a folder on the
// current drive.
std::string NormalizeBaseDirectory(std::string_view base) {
    std::string in(base);
    std::replace(in.begin(), in.end(), '/', '\\');
    in += '\\';
    std::string out;
    size_t i = 0;
    if (IsNetworkPath(in)) {
        out = "\\\\";
        i = 2;
    }
    for (; i < in.size(); ++i) {
        if (in[i] == '\\' && !out.empty() && out.back() == '\\') continue;
        out += in[i];
    }
    return out;
}

}  // namespace

SplitPathParts SplitPath(std::string_view path) {
    SplitPathParts parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    const size_t lastSeparator = path.find_last_of("/\\");
    if (lastSeparator != std::string_view::npos) {
        parts.directory = path.substr(0, lastSeparator + 1);
        path.remove_prefix(lastSeparator + 1);
    }
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        parts.name = path;
    } else {
        parts.name = path.substr(0, dot);
        parts.extension = path.substr(dot);
    }
    return parts;
}

std::string MakePath(const SplitPathParts& parts) {
    std::string out;
    if (!parts.drive.empty()) {
        out += parts.drive[0];
        out += ':';
    }
    if (!parts.directory.empty()) {
        out += parts.directory;
        if (!IsSeparator(out.back())) out += '\\';
    }
    out += parts.name;
    if (!parts.extension.empty()) {
        if (parts.extension[0] != '.') out += '.';
        out += parts.extension;
    }
    return out;
}

std::string ResolvePath(std::string_view baseDirectory, std::string_view fileName) {
    const SplitPathParts name = SplitPath(fileName);
    if (!name.drive.empty() || IsNetworkPath(fileName)) return std::string(fileName);
    const SplitPathParts base = SplitPath(NormalizeBaseDirectory(baseDirectory));
    return MakePath({base.drive, base.directory + name.directory, name.name, name.extension});
}
