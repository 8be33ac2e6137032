// Any bytes as a settings file: reading must not crash, the text must come back byte for byte,
// and a key just written must read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/ini_document.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniDocument document(bytes);
    Check(document.Text() == bytes);

    static const char* const sections[] = {"SPEED", "S", "s", "", " S "};
    static const char* const keys[] = {"PlaySpeed:", "K", "k", "", "K="};
    for (const char* section : sections) {
        for (const char* key : keys) {
            if (const auto value = document.Find(section, key)) {
                Check(value->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
                for (const size_t buffer : {size_t{0}, size_t{1}, size_t{4}, size_t{30}}) {
                    const std::string copied = CopyProfileEntry(*value, buffer);
                    Check(buffer == 0 ? copied.empty() : copied.size() < buffer);
                }
                ParseProfileInteger(*value);
            }
        }
    }

    document.Set("SPEED", "PlaySpeed:", "7");
    document.Set("S", "K", "a value");
    Check(document.Find("SPEED", "PlaySpeed:") == "7");
    Check(document.Find("s", "k") == "a value");
    // The edited text reads the same when parsed again.
    const IniDocument again(document.Text());
    Check(again.Find("SPEED", "PlaySpeed:") == "7");
    Check(again.Find("S", "K") == "a value");
    Check(again.Text() == document.Text());
    return 0;
}
