// The committed artwork and the resource script agree: every picture the program loads exists,
// has exactly the size the program draws it at, and the ids match the program's constants; each
// set for a larger display scale holds the same pictures at the 100 % sizes times the scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/bitmap_button_model.h"
#include "presentation/display_scale.h"
#include "presentation/skin_layout.h"
#include "picture/bmp_file.h"
#include "resource_ids.h"
#include "zorvik/main_window_layout.h"
#include "test_paths.h"

namespace {

const std::string kResources = test_paths::SourceDir() + "/resources/";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Resource id -> file name of every `<ID> BITMAP|ICON "file"` line of a resource script.
std::map<int, std::string> ScriptedFiles(const std::string& kind, const std::string& scriptName = "zorvik.rc") {
    std::map<std::string, int> ids;
    std::istringstream header(ReadText(kResources + "resource_ids.h"));
    for (std::string line; std::getline(header, line);) {
        const auto w = Words(line);
        if (w.size() == 3 && w[0] == "#define" && std::isdigit(static_cast<unsigned char>(w[2][0]))) {
            ids[w[1]] = std::stoi(w[2]);
        }
    }
    std::map<int, std::string> files;
    std::istringstream script(ReadText(kResources + scriptName));
    for (std::string line; std::getline(script, line);) {
        const auto w = Words(line);
        if (w.size() != 3 || w[1] != kind || w[2].size() < 2 || w[2].front() != '"') continue;
        const int id = ids.count(w[0]) ? ids[w[0]] : std::stoi(w[0]);
        EXPECT_TRUE(files.emplace(id, w[2].substr(1, w[2].size() - 2)).second) << "id " << id << " listed twice";
    }
    return files;
}

// The sizes of the entries of an icon file.
std::vector<int> IconSizes(const std::string& path) {
    const std::string bytes = ReadText(path);
    std::vector<int> sizes;
    if (bytes.size() < 6) return sizes;
    const int count = static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8);
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= static_cast<int>(bytes.size()); ++i) {
        const int w = static_cast<uint8_t>(bytes[6 + 16 * i]);
        sizes.push_back(w == 0 ? 256 : w);
    }
    return sizes;
}

}  // namespace

TEST(Artwork, EveryButtonPictureIsThereAt104By31) {
    const auto files = ScriptedFiles("BITMAP");
    using namespace button_pictures;
    for (const ButtonPictureSet& set :
         {kAutoPlayIdle, kAutoPlayRunning, kPlayHint, kShowHint, kCollapseExpanded, kCollapseCollapsed}) {
        for (int id : {set.normal, set.hover, set.pressed, set.disabled}) {
            ASSERT_TRUE(files.count(id)) << "bitmap " << id << " is not in the resource script";
            const BmpReadResult bmp = ReadBmpFile(kResources + files.at(id));
            ASSERT_TRUE(bmp.image) << files.at(id) << ": " << bmp.error;
            EXPECT_EQ(bmp.image->Width(), kWidth) << id;
            EXPECT_EQ(bmp.image->Height(), kHeight) << id;
        }
    }
}

TEST(Artwork, SkinAndMarker) {
    const auto files = ScriptedFiles("BITMAP");
    const BmpReadResult skin = ReadBmpFile(kResources + files.at(IDB_SKIN));
    ASSERT_TRUE(skin.image) << skin.error;
    EXPECT_EQ(skin.image->Width(), skin::kSkinWidth);
    EXPECT_EQ(skin.image->Height(), skin::kSkinHeight);
    // The pane texts are white; the skin keeps clear of pure white so they always stand out.
    int white = 0;
    for (int y = 0; y < skin.image->Height(); ++y)
        for (int x = 0; x < skin.image->Width(); ++x) white += skin.image->PixelAt(x, y) == kWhite;
    EXPECT_EQ(white, 0);

    const BmpReadResult marker = ReadBmpFile(kResources + files.at(IDB_MARKER));
    ASSERT_TRUE(marker.image) << marker.error;
    EXPECT_EQ(marker.image->Width(), 23);
    EXPECT_EQ(marker.image->Height(), 23);
    // White is drawn transparent: the corners are see-through, the centre is not.
    EXPECT_EQ(marker.image->PixelAt(0, 0), kWhite);
    EXPECT_EQ(marker.image->PixelAt(22, 22), kWhite);
    EXPECT_NE(marker.image->PixelAt(11, 11), kWhite);
}

TEST(Artwork, IconsCarryTheSizesTheProgramLoads) {
    const auto icons = ScriptedFiles("ICON");
    ASSERT_EQ(icons.size(), 3u);
    const std::vector<int> program = IconSizes(kResources + icons.at(IDR_MAINFRAME));
    for (int size : {16, 32}) EXPECT_NE(std::find(program.begin(), program.end(), size), program.end()) << size;
    for (int id : {IDI_PLAY_SOUND, IDI_BROWSE}) {
        const std::vector<int> sizes = IconSizes(kResources + icons.at(id));
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), 16), sizes.end()) << id;
    }
}

TEST(Artwork, ResourceIdsMatchTheProgramsConstants) {
    EXPECT_EQ(IDC_AUTOPLAY, main_window::kAutoPlayButton);
    EXPECT_EQ(IDC_SHOW_HINT, main_window::kShowHintButton);
    EXPECT_EQ(IDC_PLAY_HINT, main_window::kPlayHintButton);
    EXPECT_EQ(IDC_COLLAPSE, main_window::kCollapseButton);
    EXPECT_EQ(IDC_HINT_DISPLAY, main_window::kHintDisplay);
    EXPECT_EQ(IDC_TICKER_ANCHOR, main_window::kTickerAnchor);
    EXPECT_EQ(button_pictures::kAutoPlayRunning,
              (ButtonPictureSet{IDB_AUTOPLAY_RUNNING_NORMAL, IDB_AUTOPLAY_RUNNING_HOVER, IDB_AUTOPLAY_RUNNING_PRESSED,
                                IDB_AUTOPLAY_RUNNING_DISABLED}));
    EXPECT_EQ(button_pictures::kCollapseCollapsed,
              (ButtonPictureSet{IDB_EXPAND_NORMAL, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED}));
}

TEST(Artwork, TemplatePicturesAreListedWhenTheirFilesExist) {
    const std::string script = ReadText(kResources + "zorvik.rc");
    std::vector<int> ids{157};
    for (int id = 171; id <= 184; ++id) ids.push_back(id);
    for (int id = 186; id <= 189; ++id) ids.push_back(id);
    for (int id = 994; id <= 998; ++id) ids.push_back(id);
    for (int id : ids) {
        const std::string name = "templates/" + std::to_string(id) + ".bmp";
        EXPECT_NE(script.find("__has_include(\"" + name + "\")\nTEMPLATE_PICTURE(" + std::to_string(id) + ")"),
                  std::string::npos)
            << id;
    }
}

// The main window's pictures: the skin, the marker and the buttons (the game's template pictures
// are pictures of the game and come at one size only).
std::map<int, std::string> WindowPictures() {
    std::map<int, std::string> pictures;
    for (const auto& [id, file] : ScriptedFiles("BITMAP")) {
        if (file.rfind("artwork/", 0) == 0) pictures.emplace(id, file);
    }
    return pictures;
}

TEST(Artwork, EveryScaleHasEachPictureAtItsSizeTimesTheScale) {
    const auto scaledBitmaps = ScriptedFiles("BITMAP", "artwork/scaled_artwork.rc");
    const auto scaledIcons = ScriptedFiles("ICON", "artwork/scaled_artwork.rc");
    const auto pictures = WindowPictures();
    ASSERT_EQ(pictures.size(), 26u);
    const auto icons = ScriptedFiles("ICON");
    using display_scale::kArtworkDpis;
    EXPECT_EQ(scaledBitmaps.size(), pictures.size() * (kArtworkDpis.size() - 1));
    EXPECT_EQ(scaledIcons.size(), icons.size() * (kArtworkDpis.size() - 1));
    for (const int32_t dpi : kArtworkDpis) {
        if (dpi == display_scale::kBaseDpi) continue;
        for (const auto& [id, file] : pictures) {
            const int scaledId = display_scale::ArtworkId(id, dpi);
            ASSERT_TRUE(scaledBitmaps.count(scaledId)) << "bitmap " << id << " at " << dpi << " dpi is not listed";
            const BmpReadResult base = ReadBmpFile(kResources + file);
            const BmpReadResult scaled = ReadBmpFile(kResources + scaledBitmaps.at(scaledId));
            ASSERT_TRUE(base.image && scaled.image) << scaledBitmaps.at(scaledId) << ": " << scaled.error;
            EXPECT_EQ(scaled.image->Width(), display_scale::Scaled(base.image->Width(), dpi)) << scaledId;
            EXPECT_EQ(scaled.image->Height(), display_scale::Scaled(base.image->Height(), dpi)) << scaledId;
        }
        for (const auto& [id, file] : icons) {
            const int scaledId = display_scale::ArtworkId(id, dpi);
            ASSERT_TRUE(scaledIcons.count(scaledId)) << "icon " << id << " at " << dpi << " dpi is not listed";
            std::vector<int> expected;
            for (int size : IconSizes(kResources + file)) expected.push_back(display_scale::Scaled(size, dpi));
            EXPECT_EQ(IconSizes(kResources + scaledIcons.at(scaledId)), expected) << scaledId;
        }
    }
}

// What makes the pictures work on the skin holds in every set: no pure white on the skin (the
// pane texts are white), the marker's corners transparent and its centre not.
TEST(Artwork, EverySetKeepsTheSkinFreeOfWhiteAndTheMarkerSeeThrough) {
    const auto scaledBitmaps = ScriptedFiles("BITMAP", "artwork/scaled_artwork.rc");
    for (const int32_t dpi : display_scale::kArtworkDpis) {
        if (dpi == display_scale::kBaseDpi) continue;
        const BmpReadResult skin = ReadBmpFile(kResources + scaledBitmaps.at(display_scale::ArtworkId(IDB_SKIN, dpi)));
        ASSERT_TRUE(skin.image) << dpi;
        int white = 0;
        for (int y = 0; y < skin.image->Height(); ++y)
            for (int x = 0; x < skin.image->Width(); ++x) white += skin.image->PixelAt(x, y) == kWhite;
        EXPECT_EQ(white, 0) << dpi;
        const BmpReadResult marker =
            ReadBmpFile(kResources + scaledBitmaps.at(display_scale::ArtworkId(IDB_MARKER, dpi)));
        ASSERT_TRUE(marker.image) << dpi;
        const int last = marker.image->Width() - 1;
        EXPECT_EQ(marker.image->PixelAt(0, 0), kWhite) << dpi;
        EXPECT_EQ(marker.image->PixelAt(last, last), kWhite) << dpi;
        EXPECT_NE(marker.image->PixelAt(last / 2, last / 2), kWhite) << dpi;
    }
}
