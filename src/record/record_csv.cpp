#include "record/record_csv.h"

namespace {

std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string JoinCsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += CsvField(fields[i]);
    }
    return line + '\n';
}

void CsvFieldValue(std::string_view raw, std::string& into) {
    into.clear();
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '"') {
            into += c;
        } else if (quoted && i + 1 < raw.size() && raw[i + 1] == '"') {
            into += '"';
            ++i;
        } else {
            quoted = !quoted;
        }
    }
}

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> fields;
    const bool closed = ForEachCsvField(line, [&](size_t, std::string_view raw) {
        fields.emplace_back();
        CsvFieldValue(raw, fields.back());
    });
    if (!closed) return std::nullopt;
    return fields;
}
