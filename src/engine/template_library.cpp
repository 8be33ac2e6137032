#include "engine/template_library.h"

#include "picture/bmp_file.h"

std::optional<ImageBuffer> BmpFolderTemplates::Load(int32_t id) {
    if (folder_.empty()) return std::nullopt;
    BmpReadResult read = ReadBmpFile(folder_ + "/" + std::to_string(id) + ".bmp");
    if (!read.image || read.image->Empty()) return std::nullopt;
    return std::move(read.image);
}

TemplateLibrary::TemplateLibrary(std::vector<std::unique_ptr<TemplateSource>> sources)
    : sources_(std::move(sources)) {}

const ImageBuffer* TemplateLibrary::Get(int32_t id) {
    auto it = cache_.find(id);
    if (it == cache_.end()) {
        std::optional<ImageBuffer> found;
        for (const auto& source : sources_) {
            if (!source) continue;
            found = source->Load(id);
            if (found) break;
        }
        it = cache_.emplace(id, std::move(found)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const TemplatePlan* TemplateLibrary::Plan(int32_t id, int32_t tolerance) {
    const auto key = std::make_pair(id, tolerance);
    auto it = plans_.find(key);
    if (it == plans_.end()) {
        const ImageBuffer* picture = Get(id);
        if (!picture) return nullptr;
        it = plans_.emplace(key, TemplatePlan(*picture, tolerance)).first;
    }
    return &it->second;
}

TemplateLibrary MakeProgramTemplateLibrary(const std::string& nativeFolder) {
    std::vector<std::unique_ptr<TemplateSource>> sources;
    const std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty()) sources.push_back(std::make_unique<BmpFolderTemplates>(exeDir + "/templates"));
    sources.push_back(MakeBuiltInTemplates(nativeFolder));
    return TemplateLibrary(std::move(sources));
}
