// The particle image loader: loader keys with the "##" flip marker, the vertical flip itself, and
// the reference counting that keeps flipped and unflipped loads of one file apart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "particles/ZRParticleImageLoader.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/ScratchFolder.h"
#include "support/TaskAwait.h"

namespace particle_image_loader_test {
namespace {

using orvik::testing_support::Await;
using Loader = ZRParticleImageARCLoader;
using Policy = ZRParticleImageARCLoader::ZRParticleImageARCCLoaderPolicy;

// Row colours of the test pictures, top row first.
const std::vector<std::uint8_t> kRowRed = {255, 0, 0, 255};
const std::vector<std::uint8_t> kRowGreen = {0, 255, 0, 255};
const std::vector<std::uint8_t> kRowBlue = {0, 0, 255, 255};

// A width-2 picture whose rows, from the top, have the given colours.
void WritePicture(const std::string& path, const std::vector<std::vector<std::uint8_t>>& rowsTopDown) {
    const int h = static_cast<int>(rowsTopDown.size());
    // Two pixels wide with four channels, so each row colour must supply at least four bytes.
    orvik::Image image(2, h, 4);
    // Image row 0 is the top of the picture while texture row 0 is the bottom. Rows written here
    // as red, green, blue are therefore read back from a plain load as blue, green, red.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c) image.at(x, y)[c] = rowsTopDown[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)];
    orvik::WritePNG(path, image);
}

// The RGBA of the first pixel of texture row r (row 0 = bottom).
std::vector<std::uint8_t> Row(const orvik::gpu::Texture2D& t, int r) {
    const auto& data = t.GetRawTextureData();
    // Rows are packed without padding at four bytes a pixel: for width 2, row 2 starts at byte 2 *
    // 2 * 4 = 16.
    const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(t.width()) * 4;
    return {data[at], data[at + 1], data[at + 2], data[at + 3]};
}

class ParticleImageLoaderTest : public ::testing::Test {
protected:
    orvik::testing_support::ScratchFolder dir{"particle_images"};

    // The loader is shared through Instance(), so entries left by one test would upset the exact
    // counts of the next. TearDown runs before the members are destroyed, so the scratch folder
    // still exists during the release.
    void TearDown() override { Await(Loader::Release()); }
};

// The split is at the first marker and drops what follows it: "a.png####" gives "a.png", where a
// split at the last marker would leave "a.png##". A marker at position 0 leaves no path, so the
// key stays whole.
TEST(ParticleImageKeys, TheMarkerFlipsOnlyWhenAPathStandsBeforeIt) {
    struct Case {
        std::string key;
        std::string path;
        bool flip;
    };
    const Case cases[] = {
        {"a.png", "a.png", false},       {"a.png##", "a.png", true},  {"/x/a.png##", "/x/a.png", true},
        {"##a.png", "##a.png", false},   {"a##b.png", "a", true},     {"a.png####", "a.png", true},
        {"##", "##", false},             {"", "", false},             {"a#b.png", "a#b.png", false},
    };
    for (const auto& c : cases) {
        const auto [path, flip] = Policy::SplitKey(c.key);
        EXPECT_EQ(path, c.path) << c.key;
        EXPECT_EQ(flip, c.flip) << c.key;
    }
}

TEST(ParticleImageKeys, FlipSwapsRowsAroundTheMiddle) {
    struct Case {
        int height;
        std::vector<int> rowsAfter;  // the original row each row holds after the flip
    };
    // Row r ends up holding row height - 1 - r. With an odd height the middle row stays put, such
    // as row 1 of 3.
    const Case cases[] = {{1, {0}}, {2, {1, 0}}, {3, {2, 1, 0}}, {4, {3, 2, 1, 0}}, {5, {4, 3, 2, 1, 0}}};
    for (const auto& c : cases) {
        auto t = orvik::gpu::Texture2D::Create(3, c.height);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * c.height * 4));
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i / 12);  // row number
        t->LoadRawTextureData(bytes);
        Policy::FlipVertical(*t);
        const auto& after = t->GetRawTextureData();
        for (int r = 0; r < c.height; ++r) {
            // All 12 bytes of a row are compared, so a flip that moved only some of its pixels or
            // channels would fail.
            for (int b = 0; b < 12; ++b) {
                EXPECT_EQ(after[static_cast<std::size_t>(r * 12 + b)], c.rowsAfter[static_cast<std::size_t>(r)])
                    << "height " << c.height << " row " << r;
            }
        }
    }
}

TEST_F(ParticleImageLoaderTest, FlippedAndPlainLoadsAreTwoEntriesCountedApart) {
    const std::string path = dir / "rows.png";
    WritePicture(path, {kRowRed, kRowGreen, kRowBlue});
    auto loader = Loader::Instance();

    const auto plain = Await(loader->LoadImage(path, false));
    const auto flipped = Await(loader->LoadImageAndFlipVertical(path, true));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(flipped, nullptr);
    EXPECT_NE(plain, flipped);
    // Texture rows run bottom-up: the plain picture has its top (red) row last.
    EXPECT_EQ(Row(*plain, 0), kRowBlue);
    EXPECT_EQ(Row(*plain, 2), kRowRed);
    EXPECT_EQ(Row(*flipped, 0), kRowRed);
    EXPECT_EQ(Row(*flipped, 1), kRowGreen);
    EXPECT_EQ(Row(*flipped, 2), kRowBlue);
    EXPECT_EQ(plain->wrapMode(), orvik::gpu::TextureWrapMode::Mirror);
    EXPECT_EQ(plain->filterMode(), orvik::gpu::FilterMode::Bilinear);

    auto* cache = loader->textureLoader();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LoadedCount(), 2u);
    // The flag differs from the first load of this path, yet the same texture comes back: it does
    // not take part in the cache key.
    EXPECT_EQ(Await(loader->LoadImage(path, true)), plain);  // shared, one more reference
    EXPECT_EQ(cache->RefCount(path), 2);
    EXPECT_EQ(cache->RefCount(path + "##"), 1);

    // Unloading takes the texture, not the key. The count goes from 2 to 1 here and the entry
    // stays; the next call takes it to 0 and removes it.
    Await(loader->UnloadImage(plain, false));
    EXPECT_EQ(cache->RefCount(path), 1);
    Await(loader->UnloadImage(plain, false));
    EXPECT_FALSE(cache->IsLoaded(path));
    EXPECT_TRUE(cache->IsLoaded(path + "##"));  // unloading one leaves the other

    // This second load raises the flipped entry above one reference, so an ordinary unload would
    // not be enough to remove it.
    EXPECT_EQ(Await(loader->LoadImageAndFlipVertical(path, false)), flipped);
    Await(loader->UnloadImage(flipped, true));  // forced: gone whatever the count
    EXPECT_EQ(cache->LoadedCount(), 0u);
    Await(loader->UnloadImage(nullptr, false));  // ignored
}

// A failed load yields null and leaves no entry. If the null were kept under the key, the file
// written afterwards would not be picked up.
TEST_F(ParticleImageLoaderTest, AnUnreadableImageIsNotCachedAndIsTriedAgain) {
    const std::string path = dir / "late.png";
    auto loader = Loader::Instance();
    EXPECT_EQ(Await(loader->LoadImageAndFlipVertical(path, false)), nullptr);
    EXPECT_EQ(loader->textureLoader()->LoadedCount(), 0u);
    WritePicture(path, {kRowRed, kRowBlue});
    const auto t = Await(loader->LoadImageAndFlipVertical(path, false));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Row(*t, 0), kRowRed);
}

TEST_F(ParticleImageLoaderTest, AKeyStartingWithTheMarkerIsTheFileOfThatWholeName) {
    WritePicture(dir / "##rows.png", {kRowRed, kRowBlue});
    const auto cwd = std::filesystem::current_path();
    // The key has to be a bare name for the marker to come first. With the folder in front,
    // SplitKey would find a path before the marker and cut the file name off.
    std::filesystem::current_path(dir.path());
    const auto t = Await(Loader::Instance()->LoadImage("##rows.png", false));
    // The working directory belongs to the whole process. It is restored before the assertion,
    // because a failing ASSERT returns from the test at once.
    std::filesystem::current_path(cwd);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Row(*t, 0), kRowBlue);  // not flipped
    EXPECT_EQ(Row(*t, 1), kRowRed);
}

TEST_F(ParticleImageLoaderTest, CleanupUnloadsEverythingAndDropsTheCache) {
    const std::string path = dir / "rows.png";
    WritePicture(path, {kRowRed, kRowBlue});
    auto loader = Loader::Instance();
    ASSERT_NE(Await(loader->LoadImage(path, false)), nullptr);
    ASSERT_NE(Await(loader->LoadImageAndFlipVertical(path, false)), nullptr);
    Await(loader->Cleanup());
    // Cleanup leaves no cache object, so a pointer taken from textureLoader() earlier must be
    // fetched again.
    EXPECT_EQ(loader->textureLoader(), nullptr);
    // Usable again afterwards: a new cache is made on the next load.
    ASSERT_NE(Await(loader->LoadImage(path, false)), nullptr);
    // One entry, not three: the new cache starts empty.
    EXPECT_EQ(loader->textureLoader()->LoadedCount(), 1u);
}

}  // namespace
}  // namespace particle_image_loader_test
