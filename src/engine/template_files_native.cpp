// Outside Windows the built-in template pictures are the BMP files of a folder, and the
// executable's folder comes from the process's own link in /proc.
#if !defined(_WIN32)

#include <filesystem>
#include <system_error>

#include "engine/template_library.h"

std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string& nativeFolder) {
    return std::make_unique<BmpFolderTemplates>(nativeFolder);
}

std::string ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string();
}

#endif
