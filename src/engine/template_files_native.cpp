// Outside Windows the built-in template pictures are the BMP files of a folder.
#if !defined(_WIN32)

#include "engine/template_library.h"

std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string& nativeFolder) {
    return std::make_unique<BmpFolderTemplates>(nativeFolder);
}

#endif
