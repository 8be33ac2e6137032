#include "engine/template_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine_test_support.h"
#include "picture/bmp_file.h"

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

TEST(ProgramTemplatesTest, UserCutBesideTheExecutableWinsOverTheBuiltInPicture) {
    const std::string builtInFolder = TAVRO_SOURCE_DIR "/resources/templates";
    const fs::path userFolder = fs::path(ExecutableDirectory()) / "templates";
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

TEST(ProgramTemplatesTest, ExecutableDirectoryIsKnown) {
    const std::string dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
