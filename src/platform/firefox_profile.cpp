#include "platform/firefox_profile.h"

#include <cctype>
#include <map>

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

struct IniSection {
    std::string name;
    std::map<std::string, std::string> values;
};

std::vector<IniSection> IniSections(std::string_view text) {
    std::vector<IniSection> sections;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos && !sections.empty()) {
            sections.back().values[std::string(Trimmed(line.substr(0, eq)))] = std::string(Trimmed(line.substr(eq + 1)));
        }
    }
    return sections;
}

std::string Value(const IniSection& section, const std::string& key) {
    const auto it = section.values.find(key);
    return it == section.values.end() ? std::string() : it->second;
}

std::string FolderOf(const IniSection& profile, const std::string& iniFolder) {
    const std::string path = Value(profile, "Path");
    if (path.empty()) return {};
    return Value(profile, "IsRelative") == "0" ? path : iniFolder + "/" + path;
}

// A JavaScript string literal at the start of text, unescaped; its length in used.
std::optional<std::string> StringLiteral(std::string_view text, std::size_t& used) {
    if (text.empty() || (text.front() != '"' && text.front() != '\'')) return std::nullopt;
    const char quote = text.front();
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            used = i + 1;
            return value;
        }
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value += text[i];
    }
    return std::nullopt;
}

}  // namespace

std::string FirefoxProfileOfCommandLine(const std::vector<std::string>& args, std::string& profileName) {
    std::string folder;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool next = i + 1 < args.size();
        if ((arg == "-profile" || arg == "--profile") && next)
            folder = args[++i];
        else if (arg.rfind("--profile=", 0) == 0)
            folder = arg.substr(10);
        else if ((arg == "-P" || arg == "--P" || arg == "-p") && next)
            profileName = args[++i];
    }
    return folder;
}

std::string FirefoxProfileOfIni(std::string_view profilesIni, const std::string& iniFolder,
                                const std::string& profileName) {
    const std::vector<IniSection> sections = IniSections(profilesIni);
    std::vector<const IniSection*> profiles;
    for (const IniSection& s : sections)
        if (s.name.rfind("Profile", 0) == 0) profiles.push_back(&s);
    if (!profileName.empty()) {
        for (const IniSection* p : profiles)
            if (Value(*p, "Name") == profileName) return FolderOf(*p, iniFolder);
        return {};
    }
    for (const IniSection& s : sections)
        if (s.name.rfind("Install", 0) == 0 && !Value(s, "Default").empty()) {
            const std::string path = Value(s, "Default");
            return path.front() == '/' ? path : iniFolder + "/" + path;
        }
    for (const IniSection* p : profiles)
        if (Value(*p, "Default") == "1") return FolderOf(*p, iniFolder);
    return profiles.size() == 1 ? FolderOf(*profiles.front(), iniFolder) : std::string();
}

std::optional<std::string> FirefoxPreference(std::string_view prefsFile, std::string_view name) {
    std::optional<std::string> found;
    while (!prefsFile.empty()) {
        const std::size_t end = prefsFile.find('\n');
        std::string_view line = Trimmed(prefsFile.substr(0, end));
        prefsFile = end == std::string_view::npos ? std::string_view() : prefsFile.substr(end + 1);
        for (const std::string_view call : {"user_pref(", "pref("}) {
            if (line.substr(0, call.size()) != call) continue;
            line = Trimmed(line.substr(call.size()));
            std::size_t used = 0;
            const auto key = StringLiteral(line, used);
            if (!key || *key != name) break;
            line = Trimmed(line.substr(used));
            if (line.empty() || line.front() != ',') break;
            line = Trimmed(line.substr(1));
            if (const auto text = StringLiteral(line, used)) {
                found = *text;
            } else {
                const std::size_t close = line.find(')');
                if (close != std::string_view::npos) found = std::string(Trimmed(line.substr(0, close)));
            }
            break;
        }
    }
    return found;
}
