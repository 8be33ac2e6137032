// tavro --teach on the simulated desktop with the demo game's second artwork set and nothing
// built in: the player's lines (Enter, keep, skip, undo, quit) walk the 24 pictures, and what is
// kept is the game's own pixels in the player's folder.

#include "tavro/terminal_teaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../engine/demo_test_support.h"
#include "demo/second_artwork.h"
#include "demo/template_cut.h"
#include "picture/bmp_file.h"
#include "temp_folder.h"

namespace {

Point CentreOf(const Rect& r) { return {r.left + InclusiveWidth(r) / 2, r.top + InclusiveHeight(r) / 2}; }

class TerminalTeachingTest : public ::testing::Test {
protected:
    TerminalTeachingTest() : rig(engine_test::DemoSetup{.artwork = vanta::kSecondArtwork}) {}

    // The player shows the screen of the picture asked for and points at its centre, plus a
    // slip of the hand of `off` pixels.
    Point PointAt(int32_t id, int off = 0) {
        const auto source = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.id == id; });
        rig.game.ShowScene(source->scene);
        Rect outer;
        rig.sim.WindowRect(rig.window, outer);
        const Point c = CentreOf(source->rect);
        return {outer.left + rig.gameOffset.x + c.x + off, outer.top + rig.gameOffset.y + c.y};
    }

    int Teach(const std::string& lines, std::function<Point()> pointer) {
        std::istringstream in(lines);
        TeachingTerminal terminal{in, out, std::move(pointer), [this](Point) { return rig.window; }};
        return TeachPictures(teacher, terminal);
    }

    engine_test::DemoRig rig;
    TempFolder folder;
    PictureFolders folders{"", folder.File("own")};
    // Nothing built in: every cut is checked against the player's cuts before it.
    TemplateLibrary library = [this] {
        std::vector<std::unique_ptr<TemplateSource>> sources;
        sources.push_back(std::make_unique<BmpFolderTemplates>(folders.own));
        return TemplateLibrary(std::move(sources));
    }();
    GamePictureStore store{folders};
    GamePictureTeacher teacher{rig.sim, library, store};
    const std::vector<vanta::PictureSource> sources = vanta::PictureSources();
    std::ostringstream out;
};

TEST_F(TerminalTeachingTest, EnterAndKeepTeachesEveryPictureInListOrder) {
    std::string lines;
    for (std::size_t i = 0; i < GamePictures().size(); ++i) lines += "\ny\n";
    std::size_t next = 0;
    const int kept = Teach(lines, [&] { return PointAt(GamePictures()[next++].id); });
    EXPECT_EQ(kept, static_cast<int>(GamePictures().size())) << out.str();
    EXPECT_EQ(out.str().find("Check failed"), std::string::npos) << out.str();
    for (const auto& [id, drawn] : vanta::CutPictures(vanta::Renderer(vanta::kSecondArtwork))) {
        SCOPED_TRACE(id);
        const BmpReadResult file = ReadBmpFile(GamePictureStore::FileFor(folders.own, id));
        ASSERT_TRUE(file.image.has_value()) << file.error;
        EXPECT_EQ(*file.image, drawn);
    }
    EXPECT_NE(out.str().find("All 24 pictures seen; 24 kept."), std::string::npos);
}

// Undo puts the newest kept picture back; a button cut before its screen's anchor is known fails
// its check and is not kept unless the player says so; s skips, q ends at once.
TEST_F(TerminalTeachingTest, UndoAFailedCheckSkipAndQuit) {
    const int32_t first = GamePictures()[0].id, second = GamePictures()[1].id;
    std::vector<Point> points{PointAt(first), PointAt(second)};
    std::size_t next = 0;
    const int kept = Teach("\ny\nu\n\nn\ns\nq\n", [&] { return points.at(next++); });
    const std::string said = out.str();
    EXPECT_EQ(kept, 1) << said;
    EXPECT_NE(said.find("Check failed"), std::string::npos) << said;
    EXPECT_NE(said.find("Keep it anyway? [y/N]"), std::string::npos) << said;
    EXPECT_NE(said.find("Check passed"), std::string::npos) << said;
    EXPECT_NE(said.find("Kept: "), std::string::npos) << said;
    EXPECT_NE(said.find("Put back: "), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(GamePictureStore::FileFor(folders.own, first))) << "undone";
    EXPECT_NE(said.find("3 of 24"), std::string::npos) << "s skipped the second picture";
    EXPECT_EQ(said.find("All 24"), std::string::npos) << "q ended the walk";
}

}  // namespace
