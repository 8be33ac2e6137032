#pragma once
// The template pictures (anchor and button pictures cut from the game's artwork), loaded by
// resource id and kept once loaded.
//
// A library asks its sources in order and keeps the first picture found. The program's library
// asks first the player's own "templates" folder in the user's application data, then the
// "templates" folder beside the executable (a player's cuts as <id>.bmp in either), and then the
// built-in pictures: the program's bitmap resources on Windows, the BMP files of a folder given by
// the caller elsewhere. A setting can leave the built-in pictures out. A player's picture is taken
// only when it can stand in for the built-in one: a readable 24-bit or 32-bit BMP of the same
// size. Any other is refused with a note for the player.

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
    // Why pictures of this source were refused, one line per file, in the order they were asked for.
    virtual std::vector<std::string> Notes() const { return {}; }
    // The program's own pictures rather than a player's.
    virtual bool IsBuiltIn() const { return false; }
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

// A player's own pictures: <folder>/<id>.bmp, each checked against the picture `reference` has of
// the same id. A missing file is no news; a file that is not a readable 24-bit or 32-bit BMP, or
// whose size differs from the reference's, is refused with a note that names it (and both sizes).
class PlayerTemplates : public TemplateSource {
public:
    PlayerTemplates(std::string folder, std::unique_ptr<TemplateSource> reference);
    std::optional<ImageBuffer> Load(int32_t id) override;
    std::vector<std::string> Notes() const override { return notes_; }

private:
    // Notes why the file at `path` is not used, `why` following its name; answers "no picture".
    std::nullopt_t Refuse(const std::string& path, const std::string& why);

    std::string folder_;
    std::unique_ptr<TemplateSource> reference_;
    std::vector<std::string> notes_;
};

// Where the picture of an id comes from.
enum class PictureOrigin { BuiltIn, Yours, Missing };

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::vector<std::unique_ptr<TemplateSource>> sources);

    // The picture of that id, or nullptr when no source has it. Lookups, found or not, are kept,
    // so the files are read once per run. The pointer stays valid until that id is forgotten.
    const ImageBuffer* Get(int32_t id);
    // The picture of that id prepared for searches at that tolerance, or nullptr when no source
    // has it. Made once per id and tolerance; the pointer stays valid until that id is forgotten.
    const TemplatePlan* Plan(int32_t id, int32_t tolerance);
    PictureOrigin Origin(int32_t id);
    // Drops what was kept for that id, its picture and its plans, so the next lookup reads the
    // sources again (after a player saved a new picture). Pointers handed out for it become invalid.
    void Forget(int32_t id);

    // The notes of every source about refused pictures (see PlayerTemplates).
    std::vector<std::string> Notes() const;

private:
    struct Kept {
        std::optional<ImageBuffer> picture;
        bool builtIn = false;
    };
    const Kept& Lookup(int32_t id);

    std::vector<std::unique_ptr<TemplateSource>> sources_;
    std::map<int32_t, Kept> cache_;
    std::map<std::pair<int32_t, int32_t>, TemplatePlan> plans_;
};

// The built-in pictures: the program's bitmap resources on Windows (nativeFolder unused there),
// the BMP files of nativeFolder elsewhere.
std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string& nativeFolder);

// The player's folders: "templates" beside the executable and in the user's application data
// ("%APPDATA%\\Zorvik\\templates" on Windows, "$XDG_DATA_HOME/zorvik/templates" elsewhere); either is
// empty when it cannot be told.
std::string ExecutableTemplatesFolder();
std::string UserTemplatesFolder();

// A library of the player's folders in order (empty names skipped, each checked against the
// built-in pictures), then the built-in pictures unless hideBuiltIn.
TemplateLibrary MakePlayerTemplateLibrary(const std::vector<std::string>& playerFolders, const std::string& nativeFolder,
                                          bool hideBuiltIn);

// The program's library: the player's own folder, the folder beside the executable, then the
// built-in pictures unless hideBuiltIn.
TemplateLibrary MakeProgramTemplateLibrary(const std::string& nativeFolder, bool hideBuiltIn = false);

// What the player is told about refused pictures; empty when nothing was refused.
std::string TemplateNotesText(const std::vector<std::string>& notes);
