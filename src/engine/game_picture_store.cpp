#include "engine/game_picture_store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "picture/bmp_file.h"

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

// A name for the copy of a file about to be replaced that no earlier copy has.
std::string CopyName(const std::string& folder, int32_t id) {
    const fs::path undo = fs::path(folder) / "undo";
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    for (int n = 0;; ++n) {
        const fs::path candidate = undo / (std::to_string(id) + "-" + std::to_string(stamp) + "-" + std::to_string(n) + ".bmp");
        if (!Exists(candidate.string())) return candidate.string();
    }
}

}  // namespace

bool IsWritableFolder(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return false;
    const fs::path probe = fs::path(folder) / ".write-test";
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out || !(out << 'x') || !out.flush()) return false;
    }
    return fs::remove(probe, error) && !error;
}

std::string GamePictureStore::FileFor(const std::string& folder, int32_t id) {
    return (fs::path(folder) / (std::to_string(id) + ".bmp")).string();
}

std::string GamePictureStore::SaveFolder(int32_t id) const {
    // The player's own folder is read first: a picture there would hide a new cut saved anywhere
    // else, so the cut replaces it there or is not saved at all.
    if (!folders_.own.empty() && Exists(FileFor(folders_.own, id))) return IsWritableFolder(folders_.own) ? folders_.own : "";
    if (IsWritableFolder(folders_.beside)) return folders_.beside;
    if (IsWritableFolder(folders_.own)) return folders_.own;
    return {};
}

GamePictureStore::Result GamePictureStore::Save(int32_t id, const ImageBuffer& picture) {
    const std::string folder = SaveFolder(id);
    if (folder.empty() && !folders_.own.empty() && Exists(FileFor(folders_.own, id)))
        return {false, {}, folders_.own + " cannot be written, and the picture " + FileFor(folders_.own, id) +
                               " in it would hide a new cut saved elsewhere: make that folder writable or remove the file."};
    if (folder.empty())
        return {false, {}, "Neither " + folders_.beside + " nor " + folders_.own + " can be written."};
    Entry entry{id, FileFor(folder, id), {}};
    if (Exists(entry.path)) {
        entry.copy = CopyName(folder, id);
        std::error_code error;
        fs::create_directories(fs::path(entry.copy).parent_path(), error);
        if (!error) fs::copy_file(entry.path, entry.copy, error);
        if (error) {
            // A copy cut off part way is no copy: it must not be mistaken for the old picture.
            std::error_code ignored;
            fs::remove(entry.copy, ignored);
            return {false, entry.path, "The old " + entry.path + " could not be copied for Undo; nothing was changed."};
        }
    }
    const FileWriteResult written = WriteBmpFile(entry.path, picture);
    if (!written) {
        // The old picture is as it was; its copy would only be a stray file in the undo folder.
        std::error_code ignored;
        if (!entry.copy.empty()) fs::remove(entry.copy, ignored);
        return {false, entry.path, "The picture was not saved (" + written.error + "); the old one is unchanged."};
    }
    history_.push_back(entry);
    return {true, entry.path, {}};
}

std::optional<int32_t> GamePictureStore::NextUndoId() const {
    if (history_.empty()) return std::nullopt;
    return history_.back().id;
}

GamePictureStore::Result GamePictureStore::Undo() {
    if (history_.empty()) return {false, {}, "Nothing to undo."};
    const Entry& entry = history_.back();
    std::error_code error;
    if (entry.copy.empty()) {
        fs::remove(entry.path, error);
    } else {
        // Moved back in one step: the picture is either the new cut or the old file, never
        // half-written. (A copy over an existing file is also unreliable with MinGW's library.)
        fs::rename(entry.copy, entry.path, error);
    }
    if (error) return {false, entry.path, "Could not restore " + entry.path + "."};
    Result result{true, entry.path, {}};
    history_.pop_back();
    return result;
}
