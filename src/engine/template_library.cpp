#include "engine/template_library.h"

#include <filesystem>
#include <system_error>
#include <variant>

#include "picture/bmp_file.h"
#include "platform/program_location.h"

namespace {

std::string SizeText(int32_t width, int32_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The note's words for a file the BMP reader refused; the reader's reason starts with the path,
// which the note names already.
std::string Unreadable(const std::string& path, const std::string& readerReason, const ImageBuffer& builtIn) {
    const std::string prefix = path + ": ";
    const std::string reason = readerReason.rfind(prefix, 0) == 0 ? readerReason.substr(prefix.size()) : readerReason;
    return " is not a readable 24-bit or 32-bit BMP file (" + reason + "; the program's picture is " +
           SizeText(builtIn.Width(), builtIn.Height()) + "); this file is not used.";
}

}  // namespace

std::optional<ImageBuffer> BmpFolderTemplates::Load(int32_t id) {
    if (folder_.empty()) return std::nullopt;
    BmpReadResult read = ReadBmpFile(folder_ + "/" + std::to_string(id) + ".bmp");
    if (!read.image || read.image->Empty()) return std::nullopt;
    return std::move(read.image);
}

PlayerTemplates::PlayerTemplates(std::string folder, std::unique_ptr<TemplateSource> reference)
    : folder_(std::move(folder)), reference_(std::move(reference)) {}

std::optional<ImageBuffer> PlayerTemplates::Load(int32_t id) {
    if (folder_.empty() || !reference_) return std::nullopt;
    const std::string path = (std::filesystem::path(folder_) / (std::to_string(id) + ".bmp")).string();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    // Only the ids the program has a picture of can be replaced, and only by a picture of the same
    // size: the screen offsets and the search spots are laid out for that size. The size is read
    // from the file's headers first, so a huge picture is refused without reading its pixels.
    const std::optional<ImageBuffer> builtIn = reference_->Load(id);
    if (!builtIn) return std::nullopt;
    const auto size = ReadBmpFileSize(path);
    if (const auto* reason = std::get_if<std::string>(&size)) return Refuse(path, Unreadable(path, *reason, *builtIn));
    const auto [width, height] = std::get<BmpPictureSize>(size);
    if (width != builtIn->Width() || height != builtIn->Height())
        return Refuse(path, " is " + SizeText(width, height) + " pixels, the program's picture is " +
                                SizeText(builtIn->Width(), builtIn->Height()) + "; this file is not used.");
    BmpReadResult read = ReadBmpFile(path);
    if (!read.image || read.image->Empty()) return Refuse(path, Unreadable(path, read.error, *builtIn));
    return std::move(read.image);
}

std::nullopt_t PlayerTemplates::Refuse(const std::string& path, const std::string& why) {
    notes_.push_back(path + why);
    return std::nullopt;
}

TemplateLibrary::TemplateLibrary(std::vector<std::unique_ptr<TemplateSource>> sources)
    : sources_(std::move(sources)) {}

const TemplateLibrary::Kept& TemplateLibrary::Lookup(int32_t id) {
    auto it = cache_.find(id);
    if (it == cache_.end()) {
        Kept kept;
        for (const auto& source : sources_) {
            if (!source) continue;
            kept.picture = source->Load(id);
            if (kept.picture) {
                kept.builtIn = source->IsBuiltIn();
                break;
            }
        }
        it = cache_.emplace(id, std::move(kept)).first;
    }
    return it->second;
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

std::vector<std::string> TemplateLibrary::Notes() const {
    std::vector<std::string> notes;
    for (const auto& source : sources_) {
        if (!source) continue;
        for (std::string& note : source->Notes()) notes.push_back(std::move(note));
    }
    return notes;
}

const ImageBuffer* TemplateLibrary::Get(int32_t id) {
    const Kept& kept = Lookup(id);
    return kept.picture ? &*kept.picture : nullptr;
}

PictureOrigin TemplateLibrary::Origin(int32_t id) {
    const Kept& kept = Lookup(id);
    if (!kept.picture) return PictureOrigin::Missing;
    return kept.builtIn ? PictureOrigin::BuiltIn : PictureOrigin::Yours;
}

void TemplateLibrary::Forget(int32_t id) {
    cache_.erase(id);
    // A plan holds its own copy of the picture: kept, it would go on finding the old one.
    std::erase_if(plans_, [id](const auto& entry) { return entry.first.first == id; });
}

std::string ExecutableTemplatesFolder() { return BesideProgram(program_files::kTemplatesFolder); }

TemplateLibrary MakePlayerTemplateLibrary(const std::vector<std::string>& playerFolders, const std::string& nativeFolder,
                                          bool hideBuiltIn) {
    std::vector<std::unique_ptr<TemplateSource>> sources;
    for (const std::string& folder : playerFolders)
        if (!folder.empty())
            sources.push_back(std::make_unique<PlayerTemplates>(folder, MakeBuiltInTemplates(nativeFolder)));
    if (!hideBuiltIn) sources.push_back(MakeBuiltInTemplates(nativeFolder));
    return TemplateLibrary(std::move(sources));
}

TemplateLibrary MakeProgramTemplateLibrary(const std::string& nativeFolder, bool hideBuiltIn) {
    return MakePlayerTemplateLibrary({UserTemplatesFolder(), ExecutableTemplatesFolder()}, nativeFolder, hideBuiltIn);
}

std::string TemplateNotesText(const std::vector<std::string>& notes) {
    if (notes.empty()) return {};
    std::string text = "Some of your own pictures in the templates folder cannot be used:\n";
    for (const std::string& note : notes) text += "\n" + note;
    return text;
}
