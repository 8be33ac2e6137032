#pragma once
// The template pictures (anchor and button pictures cut from the game's artwork), loaded by
// resource id and kept once loaded.
//
// A library asks its sources in order and keeps the first picture found. The program's library
// asks first a "templates" folder beside the executable, so a user can drop in their own cuts as
// <id>.bmp, and then the built-in pictures: the program's bitmap resources on Windows, the BMP
// files of a folder given by the caller elsewhere.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture/image_buffer.h"
#include "recognition/template_plan.h"

class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // The picture of that id, or nothing when this source has none (or it cannot be read).
    virtual std::optional<ImageBuffer> Load(int32_t id) = 0;
};

// <folder>/<id>.bmp.
class BmpFolderTemplates : public TemplateSource {
public:
    explicit BmpFolderTemplates(std::string folder) : folder_(std::move(folder)) {}
    std::optional<ImageBuffer> Load(int32_t id) override;
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::vector<std::unique_ptr<TemplateSource>> sources);

    // The picture of that id, or nullptr when no source has it. Lookups, found or not, are kept,
    // so the files are read once per run. The pointer stays valid for the library's life.
    const ImageBuffer* Get(int32_t id);
    // The picture of that id prepared for searches at that tolerance, or nullptr when no source
    // has it. Made once per id and tolerance; the pointer stays valid for the library's life.
    const TemplatePlan* Plan(int32_t id, int32_t tolerance);

private:
    std::vector<std::unique_ptr<TemplateSource>> sources_;
    std::map<int32_t, std::optional<ImageBuffer>> cache_;
    std::map<std::pair<int32_t, int32_t>, TemplatePlan> plans_;
};

// The built-in pictures: the program's bitmap resources on Windows (nativeFolder unused there),
// the BMP files of nativeFolder elsewhere.
std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string& nativeFolder);

// The folder that holds the running executable, without a trailing separator; empty when unknown.
std::string ExecutableDirectory();

// The program's library: the user's "templates" folder beside the executable, then the built-in
// pictures.
TemplateLibrary MakeProgramTemplateLibrary(const std::string& nativeFolder);
