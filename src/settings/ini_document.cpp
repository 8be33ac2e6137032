#include "settings/ini_document.h"

#include <algorithm>

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsProfileBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsProfileBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The system's strings end at NUL: a name or value with a NUL byte is cut there.
std::string_view CutAtNul(std::string_view s) {
    const size_t nul = s.find('\0');
    return nul == std::string_view::npos ? s : s.substr(0, nul);
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

bool IsBlankLine(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

bool IsProfileBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

IniDocument::IniDocument(std::string_view fileBytes, bool skipUtf8Mark) {
    if (skipUtf8Mark && fileBytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bom_ = kUtf8Bom;
        fileBytes.remove_prefix(kUtf8Bom.size());
    }
    // A line ends at CR, LF or CR LF; a run of them leaves empty lines, which read as nothing.
    while (!fileBytes.empty()) {
        Line line;
        const size_t end = fileBytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line.text = fileBytes;
            fileBytes = {};
        } else {
            const bool crlf = fileBytes[end] == '\r' && end + 1 < fileBytes.size() && fileBytes[end + 1] == '\n';
            line.text = fileBytes.substr(0, end);
            line.end = fileBytes.substr(end, crlf ? 2 : 1);
            fileBytes.remove_prefix(end + line.end.size());
        }
        Classify(line);
        lines_.push_back(std::move(line));
    }
}

IniDocument::Line IniDocument::MakeLine(std::string text, std::string end) {
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    Classify(line);
    return line;
}

void IniDocument::Classify(Line& line) {
    line.isSection = false;
    line.name.clear();
    line.value.reset();
    const std::string_view content = TrimBlanks(line.text);
    if (content.empty()) return;
    if (content.front() == '[') {
        const size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.isSection = true;
            line.name = CutAtNul(TrimBlanks(content.substr(1, close - 1)));
            return;
        }
    }
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) {
        line.name = CutAtNul(content);
        return;
    }
    line.name = CutAtNul(TrimBlanks(content.substr(0, eq)));
    line.value = std::string(CutAtNul(TrimBlanks(content.substr(eq + 1))));
}

std::optional<size_t> IniDocument::FindSection(std::string_view section) const {
    section = TrimBlanks(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // A header with an empty name names no section.
        if (lines_[i].isSection && !lines_[i].name.empty() && SameName(lines_[i].name, section)) return i;
    }
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !lines_[i].isSection) ++i;
    return i;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    // The empty name stands for the lines before the first header, as the system reads them.
    size_t begin = 0;
    size_t end = 0;
    if (TrimBlanks(section).empty()) {
        while (end < lines_.size() && !lines_[end].isSection) ++end;
    } else {
        const auto header = FindSection(section);
        if (!header) return std::nullopt;
        begin = *header + 1;
        end = SectionEnd(*header);
    }
    key = TrimBlanks(key);
    for (size_t i = begin; i < end; ++i) {
        const Line& line = lines_[i];
        if (!line.name.empty() && SameName(line.name, key)) return line.value;
    }
    return std::nullopt;
}

std::string IniDocument::NewLineEnd() const {
    // The file's own line end; CR LF for a new file.
    for (const Line& line : lines_) {
        if (!line.end.empty()) return line.end;
    }
    return "\r\n";
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string lineEnd = NewLineEnd();
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const auto header = FindSection(section);
    if (!header) {
        if (!lines_.empty()) {
            if (lines_.back().end.empty()) lines_.back().end = lineEnd;
            if (!IsBlankLine(lines_.back().text)) lines_.push_back(MakeLine("", lineEnd));
        }
        lines_.push_back(MakeLine("[" + std::string(section) + "]", lineEnd));
        lines_.push_back(MakeLine(keyLine, lineEnd));
        return;
    }

    const std::string_view wanted = TrimBlanks(key);
    const size_t end = SectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        Line& line = lines_[i];
        if (line.name.empty() || !SameName(line.name, wanted)) continue;
        // Keep everything up to the first '=' as the user wrote it; replace what follows.
        const size_t eq = line.value ? line.text.find('=') : std::string::npos;
        if (eq != std::string::npos) {
            line.text = line.text.substr(0, eq + 1) + std::string(value);
        } else {
            std::string_view kept = line.text;
            while (!kept.empty() && IsProfileBlank(static_cast<unsigned char>(kept.back()))) kept.remove_suffix(1);
            line.text = std::string(kept) + "=" + std::string(value);
        }
        Classify(line);
        return;
    }

    // A new key goes after the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    size_t insertAt = end;
    while (insertAt > *header + 1 && IsBlankLine(lines_[insertAt - 1].text)) --insertAt;
    if (lines_[insertAt - 1].end.empty()) lines_[insertAt - 1].end = lineEnd;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), MakeLine(keyLine, lineEnd));
}

std::string IniDocument::Text() const {
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

std::string CopyProfileEntry(std::string_view value, size_t bufferSize) {
    if (bufferSize == 0) return {};
    value = CutAtNul(value);
    bool quoted = false;
    if (!value.empty() && (value.front() == '\'' || value.front() == '"') && value.size() > 1 &&
        value.back() == value.front()) {
        quoted = true;
        value.remove_prefix(1);
    }
    std::string out(value.substr(0, bufferSize - 1));
    // The closing quote is dropped only when the buffer could take the rest of the value; the
    // system drops the last character copied then, which is the quote unless the buffer was one
    // character short.
    if (quoted && bufferSize >= value.size() && !out.empty()) out.pop_back();
    return out;
}

uint32_t ParseProfileInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t base = 10;
    if (text.size() - i >= 2 && text[i] == '0') {
        const char prefix = text[i + 1];
        if (prefix == 'x') base = 16;
        else if (prefix == 'o') base = 8;
        else if (prefix == 'b') base = 2;
        if (base != 10) i += 2;
    }
    uint32_t total = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit = 99;
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'Z') digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'z') digit = static_cast<uint32_t>(c - 'a' + 10);
        if (digit >= base) break;
        total = total * base + digit;  // unsigned: wraps modulo 2^32 like the system's reader
    }
    return negative ? 0u - total : total;
}
