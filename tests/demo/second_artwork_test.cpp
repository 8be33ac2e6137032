// The demo game's second artwork set: the same pictures in the same places, but none of them is a
// picture of the first set, so the assistant's built-in pictures find nothing on its screens.

#include "demo/second_artwork.h"

#include <gtest/gtest.h>

#include "demo/program_options.h"
#include "demo/template_art.h"
#include "demo/template_cut.h"
#include "picture/bmp_file.h"
#include "recognition/pixel_search.h"

namespace {

using namespace vanta;

constexpr int32_t kLoosest = 35;  // the loosest tolerance the assistant searches with

// The play table shows its PLAY AGAIN picture only once the round is over there.
bool Shows(const Scene& scene, int id) {
    if (scene.anchorPicture == id) return true;
    return scene.buttonPicture == id && (scene.kind != kPlayScene || scene.roundOver);
}

TEST(SecondArtwork, EveryPictureKeepsItsSizeAndPlaceButNotItsPixels) {
    const std::map<int, ImageBuffer> first = CutPictures(Renderer(kFirstArtwork));
    const std::map<int, ImageBuffer> second = CutPictures(Renderer(kSecondArtwork));
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [id, picture] : second) {
        SCOPED_TRACE(id);
        EXPECT_EQ(picture.Width(), first.at(id).Width());
        EXPECT_EQ(picture.Height(), first.at(id).Height());
        EXPECT_NE(picture, first.at(id));
    }
}

TEST(SecondArtwork, ItsScreensShowEachOfItsPicturesOnlyWhereDrawnAndNoneOfTheFirstSet) {
    const Renderer renderer(kSecondArtwork);
    const std::map<int, ImageBuffer> second = CutPictures(renderer);
    const std::map<int, ImageBuffer> first = CutPictures(Renderer(kFirstArtwork));
    for (const PictureSource& source : PictureSources()) {
        SCOPED_TRACE(source.id);
        ImageBuffer game(kGameWidth, kGameHeight);
        renderer.DrawGame(source.scene, game);
        for (const auto& [id, picture] : second) {
            Point found;
            const bool seen = FindBitmapInBitmap(game, picture, kLoosest, found);
            EXPECT_EQ(seen, Shows(source.scene, id)) << "picture " << id;
            if (id == source.id) {
                EXPECT_EQ(found.x, source.rect.left + picture.Width() / 2);
                EXPECT_EQ(found.y, source.rect.top + picture.Height() / 2);
            }
        }
        for (const auto& [id, picture] : first) {
            Point found;
            EXPECT_FALSE(FindBitmapInBitmap(game, picture, kLoosest, found)) << "first-set picture " << id;
        }
    }
}

TEST(SecondArtwork, IsChosenOnTheCommandLine) {
    std::string error;
    EXPECT_EQ(ParseProgramOptions({}, error)->game.artwork, kFirstArtwork);
    const auto second = ParseProgramOptions({"--artwork", "2"}, error);
    ASSERT_TRUE(second.has_value()) << error;
    EXPECT_EQ(second->game.artwork, kSecondArtwork);
    for (const char* bad : {"0", "3", "two"}) {
        error.clear();
        EXPECT_FALSE(ParseProgramOptions({"--artwork", bad}, error).has_value()) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
