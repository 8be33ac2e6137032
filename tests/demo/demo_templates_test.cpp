// The template pictures under resources/templates are exactly what the demo game's renders give
// when cut again, at the documented sizes, and nothing else lives in that folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "demo/template_cut.h"
#include "demo_reference.h"
#include "picture/bmp_file.h"
#include "test_paths.h"

namespace {

namespace ref = demo_reference;

const std::string kFolder = test_paths::SourceDir() + "/resources/templates";

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DemoTemplates, CommittedFilesMatchAFreshCutAtTheDocumentedSizes) {
    const std::map<int, ImageBuffer> cut = vanta::CutPictures(vanta::Renderer());
    ASSERT_EQ(cut.size(), std::size(ref::kPictureSizes));
    for (const ref::PictureSize& size : ref::kPictureSizes) {
        SCOPED_TRACE("picture " + std::to_string(size.id));
        ASSERT_EQ(cut.count(size.id), 1u);
        const ImageBuffer& fresh = cut.at(size.id);
        EXPECT_EQ(fresh.Width(), size.width);
        EXPECT_EQ(fresh.Height(), size.height);

        const std::string path = vanta::PictureFileName(kFolder, size.id);
        const BmpReadResult file = ReadBmpFile(path);
        ASSERT_TRUE(file.image.has_value()) << path << ": " << file.error;
        EXPECT_EQ(*file.image, fresh) << "regenerate with demo_templates --templates resources/templates";
        EXPECT_EQ(FileBytes(path), EncodeBmp(fresh));
    }
}

TEST(DemoTemplates, FolderHoldsOnlyTheGamesPictures) {
    std::set<std::string> expected, present;
    for (const ref::PictureSize& size : ref::kPictureSizes) expected.insert(std::to_string(size.id) + ".bmp");
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected);
}

}  // namespace
