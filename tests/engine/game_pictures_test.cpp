// Teaching the program the game's pictures, on the simulated desktop with the demo game: cuts at
// the right centre pass their check and hold the game's pixels, wrong cuts fail with words that
// say what is wrong, and saving keeps a copy to undo to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "../posix_child.h"
#include "demo/second_artwork.h"
#include "demo/template_art.h"
#include "demo/template_cut.h"
#include "demo_test_support.h"
#include "engine_test_support.h"
#include "engine/game_picture_teacher.h"
#include "picture/bmp_file.h"

namespace {

namespace fs = std::filesystem;
using engine_test::DemoRig;

// A fresh pair of picture folders under the temporary folder, removed afterwards.
class PictureFolderFixture : public ::testing::Test {
protected:
    PictureFolderFixture() {
        std::random_device random;
        for (;;) {
            root_ = fs::temp_directory_path() / ("tavro-pictures-" + std::to_string(random()));
            if (fs::create_directory(root_)) break;
        }
        folders_ = {(root_ / "beside" / "templates").string(), (root_ / "own" / "templates").string()};
    }
    ~PictureFolderFixture() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The program's order: the player's own folder, the one beside the executable, the built-in
    // pictures (the demo's, unless left out).
    TemplateLibrary MakeLibrary(bool builtIn = true) const {
        std::vector<std::unique_ptr<TemplateSource>> sources;
        sources.push_back(std::make_unique<BmpFolderTemplates>(folders_.own));
        sources.push_back(std::make_unique<BmpFolderTemplates>(folders_.beside));
        if (builtIn) sources.push_back(MakeBuiltInTemplates(engine_test::DemoTemplateFolder()));
        return TemplateLibrary(std::move(sources));
    }

    fs::path root_;
    PictureFolders folders_;
};

// The rig's game showing a scene, and the screen point of a game-area point.
struct Shown {
    DemoRig rig;
    explicit Shown(const vanta::Scene& scene, int artwork = 1) : rig(engine_test::DemoSetup{.artwork = artwork}) {
        rig.game.ShowScene(scene);
    }
    Point OnScreen(Point game) const {
        Rect outer;
        const_cast<DemoRig&>(rig).sim.WindowRect(rig.window, outer);
        return {outer.left + rig.gameOffset.x + game.x, outer.top + rig.gameOffset.y + game.y};
    }
};

Point CentreOf(const Rect& r) { return {r.left + InclusiveWidth(r) / 2, r.top + InclusiveHeight(r) / 2}; }

TEST(GamePictureCatalogueTest, ListsEveryPictureOnceWithTheSizesOfTheBuiltInFiles) {
    std::set<int32_t> ids;
    for (const GamePicture& picture : GamePictures()) {
        SCOPED_TRACE(picture.id);
        EXPECT_TRUE(ids.insert(picture.id).second);
        EXPECT_NE(std::string(picture.description), "");
        const BmpReadResult file = ReadBmpFile(engine_test::DemoTemplateFolder() + "/" + std::to_string(picture.id) + ".bmp");
        ASSERT_TRUE(file.image.has_value()) << file.error;
        EXPECT_EQ(file.image->Width(), picture.width);
        EXPECT_EQ(file.image->Height(), picture.height);
        EXPECT_EQ(FindGamePicture(picture.id), &picture);
    }
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(FindGamePicture(185), nullptr);
}

TEST_F(PictureFolderFixture, EveryPictureCutAtItsCentrePassesAndHoldsTheGamesPixels) {
    const vanta::Renderer renderer;
    const std::map<int, ImageBuffer> drawn = vanta::CutPictures(renderer);
    for (const vanta::PictureSource& source : vanta::PictureSources()) {
        SCOPED_TRACE(source.id);
        Shown shown(source.scene);
        TemplateLibrary library = MakeLibrary();
        GamePictureStore store(folders_);
        GamePictureTeacher teacher(shown.rig.sim, library, store);
        std::string error;
        const std::optional<CutAttempt> attempt =
            teacher.Cut(shown.rig.window, source.id, shown.OnScreen(CentreOf(source.rect)), error);
        ASSERT_TRUE(attempt.has_value()) << error;
        EXPECT_TRUE(attempt->check.Passed()) << attempt->check.message;
        EXPECT_EQ(attempt->cut, drawn.at(source.id));
        EXPECT_EQ(attempt->check.screen.kind, FindGamePicture(source.id)->screenKind);
    }
}

TEST_F(PictureFolderFixture, AGameWithoutBuiltInPicturesIsTaughtAllOfThemInListOrder) {
    // The second artwork set with nothing built in: every cut is checked against the cuts before.
    TemplateLibrary library = MakeLibrary(false);
    GamePictureStore store(folders_);
    const std::vector<vanta::PictureSource> sources = vanta::PictureSources();
    for (const GamePicture& picture : GamePictures()) {
        SCOPED_TRACE(picture.id);
        const auto source = std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.id == picture.id; });
        ASSERT_NE(source, sources.end());
        Shown shown(source->scene, vanta::kSecondArtwork);
        GamePictureTeacher teacher(shown.rig.sim, library, store);
        std::string error;
        const auto attempt = teacher.Cut(shown.rig.window, picture.id, shown.OnScreen(CentreOf(source->rect)), error);
        ASSERT_TRUE(attempt.has_value()) << error;
        EXPECT_TRUE(attempt->check.Passed()) << attempt->check.message;
        ASSERT_TRUE(teacher.Keep(*attempt).ok);
        EXPECT_EQ(library.Origin(picture.id), PictureOrigin::Yours);
    }
    for (const auto& [id, drawn] : vanta::CutPictures(vanta::Renderer(vanta::kSecondArtwork))) {
        SCOPED_TRACE(id);
        const BmpReadResult file = ReadBmpFile(GamePictureStore::FileFor(folders_.beside, id));
        ASSERT_TRUE(file.image.has_value()) << file.error;
        EXPECT_EQ(*file.image, drawn);
    }
}

TEST_F(PictureFolderFixture, PlayTableAnchorOnePixelOffFailsAndSaysWhereItFits) {
    const vanta::PictureSource table = vanta::PictureSources().front();
    ASSERT_EQ(table.id, 157);
    Shown shown(table.scene);
    TemplateLibrary library = MakeLibrary();
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    const Point centre = CentreOf(table.rect);
    const Point window = {centre.x + shown.rig.gameOffset.x, centre.y + shown.rig.gameOffset.y};

    const struct {
        Point off;
    } cases[] = {{{1, 0}}, {{0, -1}}, {{-1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off.x << "," << c.off.y);
        std::string error;
        const auto attempt = teacher.Cut(shown.rig.window, 157, shown.OnScreen({centre.x + c.off.x, centre.y + c.off.y}), error);
        ASSERT_TRUE(attempt.has_value()) << error;
        EXPECT_EQ(attempt->check.verdict, CutVerdict::OffCentre);
        EXPECT_EQ(attempt->check.message, "Off centre: the play table's marks fit an anchor at " + std::to_string(window.x) +
                                              ", " + std::to_string(window.y) + ", not at " +
                                              std::to_string(window.x + c.off.x) + ", " + std::to_string(window.y + c.off.y) +
                                              ". Point at that pixel and cut again.");
    }
}

TEST_F(PictureFolderFixture, AnchorDrawnTwiceIsFoundElsewhereFirst) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    // A second start-screen emblem above and left of the real one: the first match in row order.
    const Point copyTopLeft{30, 20};
    shown.rig.sim.SetRenderer(shown.rig.window, [&](ImageBuffer& pixels) {
        shown.rig.game.Render(pixels);
        vanta::DrawPicture(pixels, 994, {shown.rig.gameOffset.x + copyTopLeft.x, shown.rig.gameOffset.y + copyTopLeft.y});
    });
    TemplateLibrary library = MakeLibrary();
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    const Point anchor = vanta::ScreenLayout(vanta::kTitleScreen).anchor;
    std::string error;
    const auto attempt = teacher.Cut(shown.rig.window, 994, shown.OnScreen(anchor), error);
    ASSERT_TRUE(attempt.has_value()) << error;
    EXPECT_EQ(attempt->check.verdict, CutVerdict::FoundElsewhere);
    const Point copy{shown.rig.gameOffset.x + copyTopLeft.x + 11, shown.rig.gameOffset.y + copyTopLeft.y + 11};
    EXPECT_EQ(attempt->check.foundAt, copy);
    EXPECT_EQ(attempt->check.message.rfind("Found elsewhere first, at " + std::to_string(copy.x) + ", " +
                                               std::to_string(copy.y) + " ", 0),
              0u)
        << attempt->check.message;
}

TEST_F(PictureFolderFixture, ButtonAwayFromItsAnchorIsNotInsideItsSpot) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    // Another start-screen emblem far from the button becomes the anchor the program finds.
    shown.rig.sim.SetRenderer(shown.rig.window, [&](ImageBuffer& pixels) {
        shown.rig.game.Render(pixels);
        vanta::DrawPicture(pixels, 994, {shown.rig.gameOffset.x + 10, shown.rig.gameOffset.y + 10});
    });
    TemplateLibrary library = MakeLibrary();
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    const vanta::PictureSource* button = nullptr;
    const auto sources = vanta::PictureSources();
    for (const auto& s : sources)
        if (s.id == 995) button = &s;
    ASSERT_NE(button, nullptr);
    std::string error;
    const auto attempt = teacher.Cut(shown.rig.window, 995, shown.OnScreen(CentreOf(button->rect)), error);
    ASSERT_TRUE(attempt.has_value()) << error;
    EXPECT_EQ(attempt->check.verdict, CutVerdict::NotInSpot);
    EXPECT_EQ(attempt->check.message.rfind("Not inside its spot: the button is searched in ", 0), 0u) << attempt->check.message;
    const Point copy{shown.rig.gameOffset.x + 10 + 11, shown.rig.gameOffset.y + 10 + 11};
    EXPECT_NE(attempt->check.message.find("around the anchor at " + std::to_string(copy.x) + ", " + std::to_string(copy.y)),
              std::string::npos)
        << attempt->check.message;
}

TEST_F(PictureFolderFixture, ButtonBeforeItsAnchorIsKnownSaysSo) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    TemplateLibrary library = MakeLibrary(false);  // nothing built in, nothing cut yet
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    for (const auto& s : vanta::PictureSources()) {
        if (s.id != 995) continue;
        std::string error;
        const auto attempt = teacher.Cut(shown.rig.window, 995, shown.OnScreen(CentreOf(s.rect)), error);
        ASSERT_TRUE(attempt.has_value()) << error;
        EXPECT_EQ(attempt->check.verdict, CutVerdict::AnchorUnknown);
        EXPECT_EQ(attempt->check.message.rfind("The anchor of this screen is not known yet", 0), 0u);
    }
}

TEST_F(PictureFolderFixture, CutsBeyondTheWindowOrWithoutAGameAreRefused) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    TemplateLibrary library = MakeLibrary();
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    Rect outer;
    shown.rig.sim.WindowRect(shown.rig.window, outer);
    std::string error;
    const auto corner = teacher.Cut(shown.rig.window, 994, {outer.left + 3, outer.top + 3}, error);
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->check.verdict, CutVerdict::BeyondWindow);
    EXPECT_FALSE(teacher.Cut(kNoWindow, 994, {500, 500}, error).has_value());
    EXPECT_NE(error, "");
    EXPECT_FALSE(teacher.Cut(shown.rig.window, 185, {500, 500}, error).has_value());
}

TEST_F(PictureFolderFixture, KeepingSavesBesideTheExecutableAndUndoRestoresThePreviousFile) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    TemplateLibrary library = MakeLibrary(false);
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    const std::string file = GamePictureStore::FileFor(folders_.beside, 994);
    EXPECT_EQ(library.Origin(994), PictureOrigin::Missing);
    EXPECT_FALSE(store.CanUndo());

    CutAttempt first{994, {}, engine_test::NoisePicture(23, 23, 1), {}};
    CutAttempt second{994, {}, engine_test::NoisePicture(23, 23, 2), {}};
    ASSERT_TRUE(teacher.Keep(first).ok);
    EXPECT_EQ(library.Origin(994), PictureOrigin::Yours);
    ASSERT_TRUE(teacher.Keep(second).ok);
    ASSERT_NE(library.Get(994), nullptr);
    EXPECT_EQ(*library.Get(994), second.cut);
    EXPECT_EQ(*ReadBmpFile(file).image, second.cut);

    EXPECT_EQ(store.NextUndoId(), 994);
    ASSERT_TRUE(teacher.Undo().ok);
    EXPECT_EQ(*ReadBmpFile(file).image, first.cut);
    EXPECT_EQ(*library.Get(994), first.cut);
    ASSERT_TRUE(teacher.Undo().ok);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(library.Origin(994), PictureOrigin::Missing);
    const GamePictureStore::Result nothing = teacher.Undo();
    EXPECT_FALSE(nothing.ok);
    EXPECT_EQ(nothing.error, "Nothing to undo.");
}

TEST_F(PictureFolderFixture, AFileAlreadyThereIsCopiedBeforeItIsReplaced) {
    fs::create_directories(folders_.beside);
    const ImageBuffer old = engine_test::NoisePicture(17, 9, 5);
    const std::string file = GamePictureStore::FileFor(folders_.beside, 157);
    ASSERT_TRUE(WriteBmpFile(file, old));
    GamePictureStore store(folders_);
    ASSERT_TRUE(store.Save(157, engine_test::NoisePicture(17, 9, 6)).ok);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(folders_.beside) / "undo")) {
        ++copies;
        EXPECT_EQ(*ReadBmpFile(entry.path().string()).image, old);
    }
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(store.Undo().ok);
    EXPECT_EQ(*ReadBmpFile(file).image, old);
}

TEST_F(PictureFolderFixture, UnwritableFolderBesideTheExecutableFallsBackToThePlayersOwn) {
    // A file where the folder's parent should be: the folder can be neither made nor written.
    fs::create_directories(root_ / "locked");
    std::ofstream(root_ / "locked" / "program") << "not a folder";
    const PictureFolders folders{(root_ / "locked" / "program" / "templates").string(), folders_.own};
    GamePictureStore store(folders);
    EXPECT_FALSE(IsWritableFolder(folders.beside));
    EXPECT_EQ(store.SaveFolder(994), folders.own);
    const ImageBuffer cut = engine_test::NoisePicture(23, 23, 7);
    const GamePictureStore::Result saved = store.Save(994, cut);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, GamePictureStore::FileFor(folders.own, 994));

    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::make_unique<BmpFolderTemplates>(folders.own));
    sources.push_back(std::make_unique<BmpFolderTemplates>(folders.beside));
    TemplateLibrary library(std::move(sources));
    ASSERT_NE(library.Get(994), nullptr);
    EXPECT_EQ(*library.Get(994), cut);

    const PictureFolders neither{folders.beside, (root_ / "locked" / "program" / "own").string()};
    const GamePictureStore::Result refused = GamePictureStore(neither).Save(994, cut);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("can be written"), std::string::npos);
}

TEST_F(PictureFolderFixture, ThePlayersOwnFolderIsReadFirstAndKeepsTakingThatPicture) {
    const ImageBuffer own = engine_test::NoisePicture(23, 23, 8);
    const ImageBuffer beside = engine_test::NoisePicture(23, 23, 9);
    fs::create_directories(folders_.own);
    fs::create_directories(folders_.beside);
    ASSERT_TRUE(WriteBmpFile(GamePictureStore::FileFor(folders_.own, 994), own));
    ASSERT_TRUE(WriteBmpFile(GamePictureStore::FileFor(folders_.beside, 994), beside));
    TemplateLibrary library = MakeLibrary();
    ASSERT_NE(library.Get(994), nullptr);
    EXPECT_EQ(*library.Get(994), own);
    EXPECT_EQ(library.Origin(994), PictureOrigin::Yours);
    EXPECT_EQ(library.Origin(995), PictureOrigin::BuiltIn);
    // A new cut would be hidden by the player's own file if it went beside the executable.
    EXPECT_EQ(GamePictureStore(folders_).SaveFolder(994), folders_.own);
    EXPECT_EQ(GamePictureStore(folders_).SaveFolder(995), folders_.beside);
}

#ifndef _WIN32
// The player's own folder holds the picture and cannot be written (as a user without the right to
// write it, since the test runner may be root): a cut saved beside the program would be hidden by
// the old one, so the save fails, names the folder, and nothing changes.
TEST_F(PictureFolderFixture, APictureThePlayersFolderHoldsIsReplacedThereOrNotAtAll) {
    const ImageBuffer old = engine_test::NoisePicture(23, 23, 8);
    const std::string ownFile = GamePictureStore::FileFor(folders_.own, 994);
    fs::create_directories(folders_.own);
    fs::create_directories(folders_.beside);
    ASSERT_TRUE(WriteBmpFile(ownFile, old));
    fs::permissions(root_, fs::perms(0755));
    fs::permissions(folders_.beside, fs::perms(0777));
    fs::permissions(folders_.own, fs::perms(0555));
    const int saved = posix_child::RunUnprivileged([&] {
        GamePictureStore store(folders_);
        if (!store.SaveFolder(994).empty()) return 2;
        const GamePictureStore::Result result = store.Save(994, engine_test::NoisePicture(23, 23, 9));
        return !result.ok && result.error.find(folders_.own + " cannot be written") != std::string::npos ? 1 : 3;
    });
    fs::permissions(folders_.own, fs::perms(0777));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(*ReadBmpFile(ownFile).image, old);
    EXPECT_FALSE(fs::exists(GamePictureStore::FileFor(folders_.beside, 994)));
    EXPECT_EQ(*MakeLibrary().Get(994), old);
}

// A save cut off part way (a file-size limit), while copying the old picture for Undo or while
// writing the new one, leaves the old picture, no stray copy and nothing to undo.
TEST_F(PictureFolderFixture, AFailedSaveLeavesTheOldPictureAndNoUndoCopy) {
    const ImageBuffer old = engine_test::NoisePicture(17, 9, 5);
    const ImageBuffer cut = engine_test::NoisePicture(17, 12, 6);  // larger: its write fails first
    const std::string file = GamePictureStore::FileFor(folders_.beside, 157);
    fs::create_directories(folders_.beside);
    ASSERT_TRUE(WriteBmpFile(file, old));
    const auto oldSize = static_cast<rlim_t>(fs::file_size(file));
    for (const rlim_t limit : {oldSize - 1, oldSize}) {
        SCOPED_TRACE(limit == oldSize ? "the new picture's write fails" : "the undo copy fails");
        const int saved = posix_child::RunWithFileSizeLimit(limit, [&] {
            GamePictureStore store(folders_);
            const GamePictureStore::Result result = store.Save(157, cut);
            return !result.ok && !store.CanUndo() ? 1 : 2;
        });
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(*ReadBmpFile(file).image, old);
        const fs::path undo = fs::path(folders_.beside) / "undo";
        EXPECT_TRUE(!fs::exists(undo) || fs::is_empty(undo));
        EXPECT_EQ(std::distance(fs::directory_iterator(folders_.beside), {}), fs::exists(undo) ? 2 : 1);
    }
}
#endif

TEST_F(PictureFolderFixture, StatusesTellOriginAndWhatTheGameShowsNow) {
    Shown shown(vanta::ButtonScene(vanta::kTitleScreen));
    TemplateLibrary library = MakeLibrary();
    GamePictureStore store(folders_);
    GamePictureTeacher teacher(shown.rig.sim, library, store);
    ImageBuffer window;
    ASSERT_TRUE(teacher.CaptureGameWindow(shown.rig.window, window));
    const std::vector<PictureStatus> rows = teacher.Statuses(window);
    ASSERT_EQ(rows.size(), 24u);
    for (const PictureStatus& row : rows) {
        SCOPED_TRACE(row.picture->id);
        EXPECT_EQ(row.origin, PictureOrigin::BuiltIn);
        EXPECT_EQ(row.foundNow, row.picture->id == 994 || row.picture->id == 995);
    }
}

TEST(GamePictureCapture, TheGameWindowIsCopiedExactlyAndOnlyWhereItIsOnTheScreen) {
    struct Case {
        const char* name;
        Rect window;  // outer rectangle, right and bottom exclusive
    };
    const Rect screen{0, 0, 1600, 1200};
    const Case cases[] = {
        {"inside", {100, 50, 900, 650}},
        {"touching the right and bottom edges", {800, 600, 1600, 1200}},
        {"across the right edge", {1000, 100, 1800, 700}},
        {"across the left and top edges", {-200, -100, 600, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop sim(1600, 1200);
        sim.SetVirtualScreen(screen);
        sim.SetEdgeCopiesBlack(true);  // as a real screen copy that crosses the screen's edge may
        const WindowHandle w = sim.AddWindow({"Game - Browser", "Chrome_WidgetWin_1", c.window});
        sim.SetRenderer(w, [](ImageBuffer& pixels) { pixels.Fill(MakeColor(10, 200, 30)); });
        TemplateLibrary library({});
        GamePictureStore store(PictureFolders{});
        GamePictureTeacher teacher(sim, library, store);
        ImageBuffer window;
        ASSERT_TRUE(teacher.CaptureGameWindow(w, window));
        EXPECT_EQ(window.Width(), c.window.right - c.window.left);
        EXPECT_EQ(window.Height(), c.window.bottom - c.window.top);
        // What shows on the screen is the window's own; beyond the screen it is black.
        const int32_t inX = std::max(0, -c.window.left), inY = std::max(0, -c.window.top);
        EXPECT_EQ(window.PixelAt(inX, inY), MakeColor(10, 200, 30));
        if (c.window.right > 1600) {
            EXPECT_EQ(window.PixelAt(window.Width() - 1, inY), MakeColor(0, 0, 0));
        }
    }
}

}  // namespace
