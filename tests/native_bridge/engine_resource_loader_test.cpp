// The application-resource loader: none for an empty, missing or refused path, each resource kind
// loaded once from the resource root, and unloading that only forgets.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TextureExtension.h"
#include "native/loaders/EngineResourceAutoCachedLoader.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Resources.h"
#include "support/ScratchFolder.h"

namespace engine_resource_loader_test {
namespace {

using ZRCoreRender::Common::EngineResourceAutoCachedLoader;

// The fixture points the resource root at a scratch folder holding one text, one four-byte file
// and one .png made of plain words, so a loader's relative paths resolve there. Each test builds
// its own loader and so starts with an empty cache. TearDown puts the default root back while the
// folder still exists, since members are destroyed after it.
class EngineResourceLoader : public ::testing::Test {
protected:
    void SetUp() override {
        orvik::Resources::SetRoot(root_.path());
        orvik::Resources::WriteFileText(root_.path() / "texts/a.txt", "first text");
        orvik::Resources::WriteFileBytes(root_.path() / "bin/b.dat", std::vector<std::uint8_t>{0, 1, 254, 255});
        orvik::Resources::WriteFileText(root_.path() / "img/not_an_image.png", "plain words");
    }
    void TearDown() override { orvik::Resources::ResetToDefaults(); }

    orvik::testing_support::ScratchFolder root_{"engine-resources"};
};

TEST_F(EngineResourceLoader, NoResourceForAnEmptyMissingOrRefusedPath) {
    EngineResourceAutoCachedLoader<std::string> texts;
    // "texts" exists, but as the folder that SetUp's write created. The last two leave the root,
    // one upward and one by an absolute path.
    for (const char* path : {"", "texts/missing.txt", "texts", "../outside.txt", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(texts.LoadResource(path), nullptr);
    }
    // A refused load leaves no entry behind, neither in the dictionary nor in the list.
    EXPECT_TRUE(texts.cacheDict()->empty());
    EXPECT_TRUE(texts.AllCachedResource()->empty());
}

TEST_F(EngineResourceLoader, TextLoadsOnceAndUnloadingOnlyForgetsIt) {
    EngineResourceAutoCachedLoader<std::string> texts;
    const auto first = texts.LoadResource("texts/a.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "first text");
    // Cached: a changed file is not read again until the entry is unloaded.
    orvik::Resources::WriteFileText(root_.path() / "texts/a.txt", "second text");
    // This compares pointers, so the cached object itself must come back, not an equal text.
    EXPECT_EQ(texts.LoadResource("texts/a.txt"), first);
    EXPECT_TRUE(texts.UnLoadResource("texts/a.txt"));
    EXPECT_EQ(*first, "first text");  // the destroy function leaves it alone
    EXPECT_EQ(*texts.LoadResource("texts/a.txt"), "second text");
    // Unloading removes the dictionary entry but not the list entry, so the list now holds the
    // first text and the reloaded one.
    EXPECT_EQ(texts.AllCachedResource()->size(), 2u);
    texts.Cleanup(true);
    EXPECT_EQ(*first, "first text");
}

TEST_F(EngineResourceLoader, BytesAndImagesLoadAsTheirKinds) {
    EngineResourceAutoCachedLoader<std::vector<std::uint8_t>> bytes;
    const auto b = bytes.LoadResource("bin/b.dat");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b, (std::vector<std::uint8_t>{0, 1, 254, 255}));

    auto picture = orvik::gpu::Texture2D::Create(2, 2);
    // Four different opaque colours, so swapped channels or a flipped row would show in the exact
    // comparison below.
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255};
    picture->LoadRawTextureData(px);
    picture->Apply();
    ASSERT_TRUE(TextureExtension::SaveToPath(picture, (root_.path() / "img/p.png").string()));

    EngineResourceAutoCachedLoader<orvik::gpu::Texture2D> images;
    const auto loaded = images.LoadResource("img/p.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 2);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*loaded), px);
    EXPECT_EQ(images.LoadResource("img/p.png"), loaded);
    // The content decides, not the file name's ending.
    EXPECT_EQ(images.LoadResource("img/not_an_image.png"), nullptr);
}

}  // namespace
}  // namespace engine_resource_loader_test
