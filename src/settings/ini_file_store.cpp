#include "settings/ini_file_store.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <filesystem>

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
    const auto value = IniDocument(file.text, file.encoding == ProfileEncoding::kBytes).Find(section, key);
    return CopyProfileEntry(value ? std::string_view(*value) : fallback, bufferSize);
}

int IniFileStore::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string text = GetString(section, key, "", kProfileIntBufferSize);
    if (text.empty()) return defaultValue;
    return static_cast<int>(ParseProfileInteger(text));
}

bool IniFileStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    const auto bytes = ReadFileBytes(path_);
    if (!bytes) return false;
    // A UTF-16 file stays UTF-16.
    const ProfileFileText file = DecodeProfileFile(*bytes);
    IniDocument document(file.text, file.encoding == ProfileEncoding::kBytes);
    document.Set(section, key, value);
    const std::string text = EncodeProfileFile(file.encoding, document.Text());
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return static_cast<bool>(out);
}
