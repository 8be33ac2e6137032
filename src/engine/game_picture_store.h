#pragma once
// Where the player's own template pictures are kept, and saving them with an undo.
//
// Two folders hold them: the "templates" folder beside the executable and the player's own one in
// the user's application data. The program loads a picture from the player's own folder first,
// then from the one beside the executable, then from the built-in pictures. A new cut goes beside
// the executable when that folder can be written, and into the player's own folder otherwise, or
// when the player's own folder already holds that picture (a file there would hide the new one);
// then it goes there or nowhere, and a folder that cannot be written is named in the error.
// A save writes the whole file or nothing: a failed one leaves the old picture as it was.
//
// Nothing is overwritten without a copy: before a file is replaced, the old one is copied into an
// "undo" folder next to it, and Undo puts the newest saved picture's previous state back (the old
// file, or no file when there was none). The undo history lives as long as the store.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture/image_buffer.h"

// A folder that exists (or was just made) and takes a new file.
bool IsWritableFolder(const std::string& folder);

struct PictureFolders {
    std::string beside;  // "<executable folder>/templates"
    std::string own;     // "<application data>/Zorvik/templates"
};

class GamePictureStore {
public:
    explicit GamePictureStore(PictureFolders folders) : folders_(std::move(folders)) {}

    // The folder a new cut of that picture would be written to; empty when neither can be written.
    std::string SaveFolder(int32_t id) const;

    struct Result {
        bool ok = false;
        std::string path;   // the file written or restored
        std::string error;  // why not, in words
    };
    // Writes the picture as <folder>/<id>.bmp, after copying a file already there for Undo.
    Result Save(int32_t id, const ImageBuffer& picture);
    // Puts the newest save back; false with an error when there is nothing to undo or it fails.
    Result Undo();
    bool CanUndo() const { return !history_.empty(); }
    std::optional<int32_t> NextUndoId() const;

    const PictureFolders& Folders() const { return folders_; }
    static std::string FileFor(const std::string& folder, int32_t id);

private:
    struct Entry {
        int32_t id;
        std::string path;
        std::string copy;  // the previous file's copy; empty when there was no file
    };

    PictureFolders folders_;
    std::vector<Entry> history_;
};
