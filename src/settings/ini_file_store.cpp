#include "settings/ini_file_store.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <filesystem>

#include "files/replace_file.h"
#include "settings/ini_document.h"
#include "settings/profile_file_encoding.h"

namespace {

// The file's bytes; empty for a missing file; nothing when it exists but cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return std::string();
    if (status.type() != std::filesystem::file_type::regular) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The system reader drops trailing spaces of the default before it is used.
std::string_view WithoutTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string IniFileStore::GetString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, size_t bufferSize) const {
    const std::string_view fallback = WithoutTrailingSpaces(defaultValue);
    const auto bytes = ReadFileBytes(path_);
    // A file that exists but cannot be read gives the default as it stands, quotes and all.
    if (!bytes) return bufferSize == 0 ? std::string() : std::string(fallback.substr(0, bufferSize - 1));
    const ProfileFileText file = DecodeProfileFile(*bytes);
    const auto value = IniDocument(file.text, file.encoding == ProfileEncoding::kBytes)
                           .Find(ProgramToFileText(file.encoding, section), ProgramToFileText(file.encoding, key));
    if (!value) return CopyProfileEntry(fallback, bufferSize);
    return CopyProfileEntry(FileToProgramText(file.encoding, *value), bufferSize);
}

int IniFileStore::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string text = GetString(section, key, "", kProfileIntBufferSize);
    if (text.empty()) return defaultValue;
    return static_cast<int>(ParseProfileInteger(text));
}

bool IniFileStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    return static_cast<bool>(WriteEntries({{section, key, value}}));
}

ProfileWriteResult IniFileStore::WriteEntries(const std::vector<ProfileEntry>& entries) {
    const auto bytes = ReadFileBytes(path_);
    if (!bytes) return {false, path_ + " cannot be read"};
    // A UTF-16 file stays UTF-16, and its lines that no entry names stay as they were.
    ProfileFileText file = DecodeProfileFile(*bytes);
    IniDocument document(file.text, file.encoding == ProfileEncoding::kBytes);
    for (const ProfileEntry& entry : entries) {
        document.Set(ProgramToFileText(file.encoding, entry.section), ProgramToFileText(file.encoding, entry.key),
                     ProgramToFileText(file.encoding, entry.value));
    }
    file.text = document.Text();
    const FileWriteResult written = ReplaceFileContents(path_, EncodeProfileFile(file));
    return {written.ok, written.error};
}
