// Outside Windows the built-in template pictures are the BMP files of a folder.

#include <cstdlib>

#include "engine/template_library.h"

namespace {

class BuiltInFolderTemplates : public BmpFolderTemplates {
public:
    using BmpFolderTemplates::BmpFolderTemplates;
    bool IsBuiltIn() const override { return true; }
};

}  // namespace

std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string& nativeFolder) {
    return std::make_unique<BuiltInFolderTemplates>(nativeFolder);
}

std::string UserTemplatesFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/zorvik/templates";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zorvik/templates";
    return {};
}
