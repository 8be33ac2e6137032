#include "engine/template_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/screen_tables.h"
#include "engine_test_support.h"
#include "picture/bmp_file.h"
#include "platform/program_location.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest() {
        root = fs::temp_directory_path() / ("tavro_templates_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "user");
        fs::create_directories(root / "builtin");
    }
    ~TemplateLibraryTest() override { fs::remove_all(root); }

    fs::path root;
};

TEST_F(TemplateLibraryTest, EarlierSourcesWinAndLaterOnesFillTheGaps) {
    const ImageBuffer builtIn157 = engine_test::NoisePicture(17, 9, 1);
    const ImageBuffer builtIn176 = engine_test::NoisePicture(17, 17, 2);
    const ImageBuffer user157 = engine_test::NoisePicture(17, 9, 3);
    ASSERT_TRUE(WriteBmpFile((root / "builtin" / "157.bmp").string(), builtIn157));
    ASSERT_TRUE(WriteBmpFile((root / "builtin" / "176.bmp").string(), builtIn176));
    ASSERT_TRUE(WriteBmpFile((root / "user" / "157.bmp").string(), user157));

    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::make_unique<BmpFolderTemplates>((root / "user").string()));
    sources.push_back(std::make_unique<BmpFolderTemplates>((root / "builtin").string()));
    TemplateLibrary library(std::move(sources));

    ASSERT_NE(library.Get(157), nullptr);
    EXPECT_EQ(*library.Get(157), user157);
    ASSERT_NE(library.Get(176), nullptr);
    EXPECT_EQ(*library.Get(176), builtIn176);
    EXPECT_EQ(library.Get(999), nullptr);
}

TEST_F(TemplateLibraryTest, PicturesAreReadOncePerRun) {
    auto memory = std::make_unique<engine_test::MemoryTemplates>(
        std::map<int32_t, ImageBuffer>{{157, engine_test::NoisePicture(3, 3, 7)}});
    engine_test::MemoryTemplates* source = memory.get();
    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::move(memory));
    TemplateLibrary library(std::move(sources));
    const ImageBuffer* first = library.Get(157);
    EXPECT_EQ(library.Get(157), first);
    EXPECT_EQ(library.Get(12), nullptr);
    EXPECT_EQ(library.Get(12), nullptr);
    EXPECT_EQ(source->loads, 2);
}

TEST_F(TemplateLibraryTest, PlansAreMadeOncePerPictureAndTolerance) {
    const ImageBuffer picture = engine_test::NoisePicture(5, 4, 9);
    auto memory = std::make_unique<engine_test::MemoryTemplates>(std::map<int32_t, ImageBuffer>{{157, picture}});
    engine_test::MemoryTemplates* source = memory.get();
    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::move(memory));
    TemplateLibrary library(std::move(sources));

    const TemplatePlan* strict = library.Plan(157, 0);
    ASSERT_NE(strict, nullptr);
    EXPECT_EQ(strict->Picture(), picture);
    EXPECT_EQ(strict->Tolerance(), 0);
    EXPECT_EQ(library.Plan(157, 0), strict);
    const TemplatePlan* loose = library.Plan(157, 25);
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose, strict);
    EXPECT_EQ(loose->Tolerance(), 25);
    EXPECT_EQ(library.Plan(157, 0), strict);
    EXPECT_EQ(library.Plan(12, 0), nullptr);
    EXPECT_EQ(source->loads, 2);  // 157 once, 12 once
}

TEST_F(TemplateLibraryTest, AForgottenPictureIsReadAgainWithFreshPlansAndTheOthersKeepTheirs) {
    const ImageBuffer old157 = engine_test::NoisePicture(6, 5, 11);
    const ImageBuffer new157 = engine_test::NoisePicture(6, 5, 12);
    const ImageBuffer kept176 = engine_test::NoisePicture(6, 5, 13);
    ASSERT_TRUE(WriteBmpFile((root / "user" / "157.bmp").string(), old157));
    ASSERT_TRUE(WriteBmpFile((root / "user" / "176.bmp").string(), kept176));
    std::vector<std::unique_ptr<TemplateSource>> sources;
    sources.push_back(std::make_unique<BmpFolderTemplates>((root / "user").string()));
    TemplateLibrary library(std::move(sources));
    for (int32_t tolerance : {0, 25}) ASSERT_EQ(library.Plan(157, tolerance)->Picture(), old157);
    const TemplatePlan* other = library.Plan(176, 0);

    // The player saves a new cut of 157 and the library forgets the old one: every tolerance's
    // plan must search the new picture, not a copy of the old one kept from before.
    ASSERT_TRUE(WriteBmpFile((root / "user" / "157.bmp").string(), new157));
    library.Forget(157);
    EXPECT_EQ(*library.Get(157), new157);
    for (int32_t tolerance : {0, 25}) {
        const TemplatePlan* plan = library.Plan(157, tolerance);
        ASSERT_NE(plan, nullptr) << tolerance;
        EXPECT_EQ(plan->Picture(), new157) << tolerance;
        EXPECT_EQ(plan->Tolerance(), tolerance);
    }
    EXPECT_EQ(library.Plan(176, 0), other);

    // Removed (undone to nothing) and forgotten: no picture and no plan are left.
    fs::remove(root / "user" / "157.bmp");
    library.Forget(157);
    EXPECT_EQ(library.Get(157), nullptr);
    EXPECT_EQ(library.Plan(157, 0), nullptr);
    EXPECT_EQ(library.Plan(157, 25), nullptr);
}

TEST_F(TemplateLibraryTest, UnreadableFilesCountAsMissing) {
    std::FILE* broken = std::fopen((root / "user" / "157.bmp").string().c_str(), "wb");
    ASSERT_NE(broken, nullptr);
    std::fputs("BM not really", broken);
    std::fclose(broken);
    BmpFolderTemplates folder((root / "user").string());
    EXPECT_FALSE(folder.Load(157).has_value());
    EXPECT_FALSE(folder.Load(158).has_value());
    EXPECT_FALSE(BmpFolderTemplates("").Load(157).has_value());
}

// A player's picture stands in for the built-in one only when it is a readable 24-bit or 32-bit
// BMP of the same size; any other is refused with a note naming the file, and the built-in
// picture is used.
TEST_F(TemplateLibraryTest, PlayerPicturesMustMatchTheBuiltInOnes) {
    const ImageBuffer builtIn = engine_test::NoisePicture(17, 9, 1);
    ASSERT_TRUE(WriteBmpFile((root / "builtin" / "157.bmp").string(), builtIn));
    const auto bmpBytes = [](const ImageBuffer& image) { return EncodeBmp(image); };
    std::vector<uint8_t> eightBit = bmpBytes(engine_test::NoisePicture(17, 9, 2));
    eightBit[28] = 8;  // bits per pixel
    std::vector<uint8_t> truncated = bmpBytes(engine_test::NoisePicture(17, 9, 3));
    truncated.resize(truncated.size() / 2);
    const std::string text = "BM not really a picture";

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<std::string> noteParts;  // what the note must say; none: the picture is taken
    };
    const ImageBuffer good = engine_test::NoisePicture(17, 9, 4);
    const Case cases[] = {
        {"the same size", bmpBytes(good), {}},
        {"1 x 1", bmpBytes(engine_test::NoisePicture(1, 1, 5)), {"1 x 1 pixels", "17 x 9"}},
        {"4000 x 3000", bmpBytes(engine_test::NoisePicture(4000, 3000, 6)), {"4000 x 3000 pixels", "17 x 9"}},
        {"one row short", bmpBytes(engine_test::NoisePicture(17, 8, 7)), {"17 x 8 pixels", "17 x 9"}},
        {"8-bit", eightBit, {"not a readable 24-bit or 32-bit BMP", "17 x 9"}},
        {"truncated", truncated, {"not a readable 24-bit or 32-bit BMP"}},
        {"not a picture", std::vector<uint8_t>(text.begin(), text.end()), {"not a readable 24-bit or 32-bit BMP"}},
        {"empty", {}, {"not a readable 24-bit or 32-bit BMP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / "user" / "157.bmp";
        {
            std::FILE* out = std::fopen(file.string().c_str(), "wb");
            ASSERT_NE(out, nullptr);
            if (!c.file.empty()) std::fwrite(c.file.data(), 1, c.file.size(), out);
            std::fclose(out);
        }
        std::vector<std::unique_ptr<TemplateSource>> sources;
        sources.push_back(std::make_unique<PlayerTemplates>(
            (root / "user").string(), std::make_unique<BmpFolderTemplates>((root / "builtin").string())));
        sources.push_back(std::make_unique<BmpFolderTemplates>((root / "builtin").string()));
        TemplateLibrary library(std::move(sources));
        const ImageBuffer* picture = library.Get(157);
        ASSERT_NE(picture, nullptr);
        const std::vector<std::string> notes = library.Notes();
        if (c.noteParts.empty()) {
            EXPECT_EQ(*picture, good);
            EXPECT_TRUE(notes.empty());
            continue;
        }
        EXPECT_EQ(*picture, builtIn);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(file.string(), 0), 0u) << notes[0];
        EXPECT_EQ(notes[0].find(file.string(), 1), std::string::npos) << notes[0];  // named once
        for (const std::string& part : c.noteParts) EXPECT_NE(notes[0].find(part), std::string::npos) << notes[0];
        library.Get(157);
        EXPECT_EQ(library.Notes().size(), 1u);  // one note per file, however often it is asked for
        EXPECT_NE(TemplateNotesText(notes).find(notes[0]), std::string::npos);
    }
}

TEST_F(TemplateLibraryTest, OnlyPicturesOfKnownIdsAreTakenAndMissingOnesAreNoNews) {
    ASSERT_TRUE(WriteBmpFile((root / "user" / "999.bmp").string(), engine_test::NoisePicture(5, 5, 1)));
    PlayerTemplates player((root / "user").string(), std::make_unique<BmpFolderTemplates>((root / "builtin").string()));
    EXPECT_FALSE(player.Load(999).has_value());  // no built-in picture of that id
    EXPECT_FALSE(player.Load(157).has_value());  // no file
    EXPECT_TRUE(player.Notes().empty());
    EXPECT_EQ(TemplateNotesText({}), "");
}

TEST(ProgramTemplatesTest, UserCutBesideTheExecutableWinsOverTheBuiltInPicture) {
    const std::string builtInFolder = test_paths::SourceDir() + "/resources/templates";
    const fs::path userFolder = fs::path(ProgramFolder()) / program_files::kTemplatesFolder;
    const bool madeFolder = fs::create_directories(userFolder);
    const fs::path userFile = userFolder / "157.bmp";
    ASSERT_FALSE(fs::exists(userFile)) << "a user cut is already there";
    const ImageBuffer userCut = engine_test::NoisePicture(17, 9, 11);
    ASSERT_TRUE(WriteBmpFile(userFile.string(), userCut));

    TemplateLibrary library = MakeProgramTemplateLibrary(builtInFolder);
    const ImageBuffer* cut = library.Get(157);
    const ImageBuffer* other = library.Get(176);
    const std::optional<ImageBuffer> builtIn176 = MakeBuiltInTemplates(builtInFolder)->Load(176);
    fs::remove(userFile);
    if (madeFolder) fs::remove(userFolder);

    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(*cut, userCut);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(builtIn176.has_value());
    EXPECT_EQ(*other, *builtIn176);
}

// The pictures looked up at start-up are exactly the built-in ones.
TEST(ProgramTemplatesTest, TheGameTemplatesAreTheBuiltInPictures) {
    std::vector<int32_t> files;
    for (const auto& entry : fs::directory_iterator(test_paths::SourceDir() + "/resources/templates")) {
        if (entry.path().extension() == ".bmp") files.push_back(std::stoi(entry.path().stem().string()));
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(GameTemplateIds(), files);
}

}  // namespace
