// Debug dumps: written only while capture is on, numbered, under the reset capture folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/debug/IOExtension.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/ScratchFolder.h"

namespace io_extension_test {

namespace fs = std::filesystem;
using namespace orvik::gpu;

namespace {

// Every regular file under folder, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> files;
    // A missing folder gives an empty list, because recursive_directory_iterator would throw on
    // it. So a check that nothing was written holds whether or not the folder was ever made.
    if (!fs::exists(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), folder).string());
    // The iteration order of a folder is unspecified, so the list is sorted before tests compare
    // it with literal vectors.
    std::sort(files.begin(), files.end());
    return files;
}

// Red follows the column and green the row, so a swapped or flipped axis changes the colour: (1,
// 1) gives 40, 60, 190. The casts wrap modulo 256, so x = 7 gives red 280 - 256 = 24.
orvik::Color32 Pattern(int x, int y) {
    return {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), static_cast<uint8_t>(200 - x * 10), 255};
}

// Fills the pixels row by row with x running fastest, starting at y = 0, which is the bottom row.
std::shared_ptr<Texture2D> PatternTexture(int w, int h, TextureFormat format = TextureFormat::RGBA32) {
    auto t = Texture2D::Create(w, h, format, "pattern");
    std::vector<orvik::Color> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const orvik::Color32 c = Pattern(x, y);
            px.emplace_back(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        }
    t->SetPixels(px);
    t->Apply();
    // Point filtering keeps a same-size blit from mixing neighbouring texels, so exact colour
    // checks stay possible.
    t->setFilterMode(FilterMode::Point);
    return t;
}

// The capture settings are statics shared by the whole process. The fixture points them at a
// scratch folder for one test and puts them back afterwards.
class IOExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedBase_ = IOExtension::BasePath;
        // BasePath has to change before Reset runs, because Reset empties the folder that BasePath
        // names.
        IOExtension::BasePath = base_.string();
        IOExtension::EnableSave = true;
        IOExtension::Reset();
    }
    void TearDown() override {
        IOExtension::EnableSave = false;
        IOExtension::BasePath = savedBase_;
        // The counter is set directly instead of through Reset, which would empty the folder that
        // has just been restored.
        IOExtension::saveIndex = IOExtension::START_INDEX;
    }
    fs::path Root() const { return base_ / std::string(IOExtension::IO_ROOT); }

    orvik::testing_support::ScratchFolder scratch_{"io"};
    // Members are initialised in declaration order, so scratch_ must stay declared above this
    // reference to its path.
    const fs::path& base_ = scratch_.path();
    std::string savedBase_;
};

TEST_F(IOExtensionTest, NothingIsWrittenWhileCaptureIsOff) {
    IOExtension::EnableSave = false;
    const auto tex = PatternTexture(4, 4);
    IOExtension::SaveToDocument(tex, "a/in.png");
    IOExtension::SaveToDocument(std::string_view("text"), "a/t.txt");
    // An explicit target path does not get round the switch either: the result is nullopt and no
    // file appears.
    EXPECT_EQ(IOExtension::SaveTexture(tex, (Root() / "x.png").string(), true, 0), std::nullopt);
    EXPECT_TRUE(FilesUnder(base_).empty());
    EXPECT_EQ(IOExtension::saveIndex, 1) << "no dump, no number taken";
}

TEST_F(IOExtensionTest, ResetEmptiesTheFolderAndRestartsNumbering) {
    const auto tex = PatternTexture(4, 2);
    IOExtension::SaveToDocument(tex, "pass/in.png");
    IOExtension::SaveToDocument(tex, "pass/in.png");
    // This file lies directly in the base folder, outside IO_ROOT, so its removal shows that Reset
    // clears the whole base and not just the dumps.
    std::ofstream(base_ / "stale.txt") << "left over from an earlier capture";
    // The counter holds the next free number: two dumps took 1 and 2, which leaves 3.
    ASSERT_EQ(IOExtension::saveIndex, 3);
    IOExtension::Reset();
    EXPECT_TRUE(fs::is_directory(base_));
    EXPECT_TRUE(FilesUnder(base_).empty());
    IOExtension::SaveToDocument(tex, "pass/in.png");
    const std::string root = std::string(IOExtension::IO_ROOT);
    // The folder part of the requested path is kept, and the file name gains the number and the
    // width*height in front.
    EXPECT_EQ(FilesUnder(base_), (std::vector<std::string>{root + "/pass/1-[4*2]-in.png"}));
}

TEST_F(IOExtensionTest, ConsecutiveDumpsOfOnePathGetConsecutiveNumbers) {
    const auto tex = PatternTexture(3, 5);
    const auto first = IOExtension::SaveTextureToDocument(tex, "fx/blur.png");
    const auto second = IOExtension::SaveTextureToDocument(tex, "fx/blur.png");
    // Both results are optionals, so they are asserted before being dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(fs::path(*first).filename(), "1-[3*5]-blur.png");
    EXPECT_EQ(fs::path(*second).filename(), "2-[3*5]-blur.png");
    EXPECT_EQ(fs::path(*first).parent_path(), Root() / "fx");
}

TEST_F(IOExtensionTest, RenderTargetDumpHoldsItsPixelsTopRowFirst) {
    // Unequal sides make a mix-up of width and height visible in the file name and in the decoded
    // size.
    const int w = 5, h = 3;
    auto rt = RenderTexture::Make(w, h, 0, RenderTextureFormat::ARGB32, 1, "target");
    Graphics::Blit(PatternTexture(w, h), rt);
    const auto file = IOExtension::SaveTextureToDocument(rt, "rt.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(*file).filename(), "1-[5*3]-rt.png");
    const orvik::Image image = orvik::DecodeImageFile(*file);
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    ASSERT_EQ(image.channels, 4);
    // File row 0 is compared with texture row 2, so the first pixel must be Pattern(0, 2) = 0,
    // 120, 200. Alpha is not compared.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const orvik::Color32 e = Pattern(x, h - 1 - y);  // the file is top-down, textures bottom-up
            const uint8_t* p = image.at(x, y);
            ASSERT_EQ(p[0], e.r) << x << "," << y;
            ASSERT_EQ(p[1], e.g) << x << "," << y;
            ASSERT_EQ(p[2], e.b) << x << "," << y;
        }
}

TEST_F(IOExtensionTest, FloatTexturesAreRetriedThroughATemporaryTarget) {
    const auto tex = PatternTexture(2, 2, TextureFormat::RGBAFloat);
    const auto file = IOExtension::SaveTextureToDocument(tex, "f/hdr.png");
    ASSERT_TRUE(file);
    // The first attempt took number 1; the retry uses the counter as it stands and keeps it.
    EXPECT_EQ(fs::path(*file).filename(), "2r-[2*2]-hdr.png");
    EXPECT_EQ(IOExtension::saveIndex, 2);
    const orvik::Image image = orvik::DecodeImageFile(*file);
    // The top row of the two-row file is texture row 1, and red there is 1 * 40 = 40.
    EXPECT_EQ(image.at(1, 0)[0], Pattern(1, 1).r);
}

TEST_F(IOExtensionTest, SaveBlitReducesWideTextures) {
    // No pixels are set, since this test looks only at names and sizes.
    const auto wide = Texture2D::Create(4000, 3000, TextureFormat::RGBA32, "wide");
    IOExtension::SaveBlit(wide, "frame.png");
    const std::string root = std::string(IOExtension::IO_ROOT);
    const auto files = FilesUnder(base_);
    // Width 4000 comes down to 2560 and the height keeps the ratio: 3000 * 2560 / 4000 = 1920. The
    // source width is appended after the extension, yet the file still decodes as an image.
    ASSERT_EQ(files, (std::vector<std::string>{root + "/blit/1-[2560*1920]-mini-frame.png-4000"}));
    const orvik::Image image = orvik::DecodeImageFile(base_ / files[0]);
    EXPECT_EQ(image.width, 2560);
    EXPECT_EQ(image.height, 1920);
    // Narrow enough: written as it is.
    IOExtension::SaveBlit(PatternTexture(8, 4), "small.png");
    EXPECT_TRUE(fs::exists(Root() / "blit" / "2-[8*4]-small.png"));
    IOExtension::EnableSave = false;
    IOExtension::SaveBlit(PatternTexture(8, 4), "off.png");
    // The count stays at the two earlier files, so SaveBlit obeys the switch as well.
    EXPECT_EQ(FilesUnder(base_).size(), 2u);
}

TEST_F(IOExtensionTest, ForcedDumpWritesOnceAndRestoresTheSwitch) {
    IOExtension::EnableSave = false;
    // The third argument forces this one dump although capture is off; the switch must read off
    // again afterwards.
    IOExtension::SaveToDocument(PatternTexture(2, 2), "forced.png", true);
    EXPECT_FALSE(IOExtension::EnableSave);
    EXPECT_TRUE(fs::exists(Root() / "1-[2*2]-forced.png"));
}

TEST_F(IOExtensionTest, OtherTextureKindsAreRefusedAndNullIsSkipped) {
    auto array = Texture2DArray::Create(2, 2, 2, RenderTextureFormat::ARGB32, "slices");
    // An unsupported texture kind throws, while a null texture in the next check just yields
    // nullopt.
    EXPECT_THROW(IOExtension::SaveTextureToDocument(array, "a.png"), std::invalid_argument);
    EXPECT_EQ(IOExtension::SaveTextureToDocument(nullptr, "n.png"), std::nullopt);
}

TEST_F(IOExtensionTest, TextDumpsAreUtf8WithByteOrderMark) {
    IOExtension::SaveToDocument(std::string_view("参数 = 1"), "log/params.txt");
    // Text dumps keep the requested name, with no number or size in front.
    const fs::path file = Root() / "log" / "params.txt";
    const std::vector<uint8_t> bytes = orvik::Resources::ReadFileBytes(file);
    const std::string expected = "\xEF\xBB\xBF参数 = 1";
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    // SaveString ignores the switch; an absolute path is used as it is.
    IOExtension::EnableSave = false;
    const std::string absolute = (base_ / "abs" / "x.txt").string();
    EXPECT_EQ(IOExtension::SaveString("x", absolute), absolute);
    EXPECT_TRUE(fs::exists(absolute));
    EXPECT_EQ(IOExtension::SaveToPath("y", (base_ / "p" / "y.txt").string()), (base_ / "p" / "y.txt").string());
}

TEST_F(IOExtensionTest, DesktopDumpsGoUnderHome) {
    const char* home = std::getenv("HOME");
    // The value is copied, because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", base_.c_str(), 1);
    const std::string written = IOExtension::SaveStringToDesktop("d", "notes/d.txt");
    // HOME is put back before the checks, or removed if it was not set, so later tests see the
    // environment unchanged.
    if (home) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
    EXPECT_EQ(fs::path(written), base_ / "Desktop" / std::string(IOExtension::IO_ROOT) / "notes" / "d.txt");
    EXPECT_TRUE(fs::exists(written));
}

TEST(IOExtensionDirs, PathsWithoutFolderAreInvalidData) {
    // "/" belongs here too: it names a root but no folder that holds a file.
    for (const char* path : {"file.png", "", "/"}) {
        try {
            IOExtension::CheckAndCreateDir(path);
            // Reached only when no exception came. ADD_FAILURE does not end the test, so the
            // remaining paths are still tried.
            ADD_FAILURE() << path;
        } catch (const InvalidDataError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("IOExtension ") + path + "不是一个目录");
        }
    }
}

TEST(IOExtensionDirs, ResetRefusesTheStreamingAssetsFolder) {
    // The process id in the name keeps test processes running side by side from sharing the
    // folder.
    const fs::path assets = fs::temp_directory_path() / ("orvik-io-assets-" + std::to_string(::getpid()));
    fs::create_directories(assets);
    std::ofstream(assets / "keep.bin") << "asset";
    orvik::Resources::SetStreamingAssetsPath(assets);
    const std::string saved = IOExtension::BasePath;
    IOExtension::BasePath = assets.string();
    // EXPECT rather than ASSERT, so that the lines restoring BasePath and the resource path still
    // run after a failure.
    EXPECT_THROW(IOExtension::Reset(), std::logic_error);
    IOExtension::BasePath = saved;
    orvik::Resources::ResetToDefaults();
    // The surviving file shows that Reset refuses before it deletes anything.
    EXPECT_TRUE(fs::exists(assets / "keep.bin"));
    fs::remove_all(assets);
}

}  // namespace
}  // namespace io_extension_test
