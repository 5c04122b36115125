// The image loader (errors, package prefixes, synchronous and asynchronous reads), render-texture
// creation, and the shared image and shader services.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "render/loaders/ZRImageARCCLoader.h"
#include "render/loaders/ZRImageLoader.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

namespace loaders_test {
namespace {

namespace fs = std::filesystem;
using orvik::gpu::FilterMode;
using orvik::gpu::TextureWrapMode;
using ZRCoreRender::ZRCoreExtension;
using ZRCoreRender::ZRImageLoader;

// A folder of image files for one test, and the error logs written meanwhile.
class LoaderTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side in separate folders. Tests within
    // one process share the path, which works because TearDown deletes the folder before the next
    // SetUp creates it again.
    fs::path dir = fs::temp_directory_path() / ("orvik_loaders_" + std::to_string(::getpid()));
    std::vector<std::string> errors;
    ZRLogger::ErrorAction::HandlerId handler = 0;

    void SetUp() override {
        // The lambda captures this, so the handler must be removed before the fixture goes away.
        // The returned id is what TearDown hands to Remove.
        fs::create_directories(dir);
        handler = ZRLogger::OnErrorAction.Add([this](const std::string& e) { errors.push_back(e); });
    }
    void TearDown() override {
        ZRLogger::OnErrorAction.Remove(handler);
        // One test points the streaming assets path at dir. The reset keeps that setting from
        // reaching the next test, as the folder itself is deleted on the next step.
        orvik::Resources::ResetToDefaults();
        fs::remove_all(dir);
    }
    // Creates or overwrites a file under dir and returns its full path. The stream is a temporary,
    // so it is flushed and closed at the end of its statement and a loader given the path sees the
    // whole file. An empty vector gives a file of zero bytes.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    // Writes an opaque picture whose row 0 is red and whose other rows are blue, so that a
    // vertical flip during loading shows up in the pixels.
    std::string WritePng(const std::string& name, int w, int h) {
        orvik::Image image(w, h, 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.at(x, y);
                p[0] = static_cast<uint8_t>(y == 0 ? 255 : 0);  // top row red
                p[1] = 0;
                p[2] = static_cast<uint8_t>(y == 0 ? 0 : 255);
                p[3] = 255;
            }
        return Write(name, orvik::EncodePNG(image));
    }
};

// Each bad file goes through the synchronous and the asynchronous load, and both must meet the
// same contract: a null texture and exactly one logged error that contains the path.
TEST_F(LoaderTest, UnreadableImagesYieldNoTextureAndOneErrorNamingThePath) {
    const std::vector<uint8_t> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> corruptPng = pngSignature;
    // The IHDR chunk announces 13 bytes of data but only three follow, so the file starts like a
    // PNG and then breaks off inside its header.
    corruptPng.insert(corruptPng.end(), {0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2, 3});
    const int maxSize = orvik::gpu::GpuDevice::Instance().MaxTextureSize();
    // One pixel wider than this device allows. Taking the limit from the device keeps the case
    // valid on any GPU, and the encoded file itself is well formed, so the size is what makes the
    // load fail.
    orvik::Image wide(maxSize + 1, 1, 1);
    struct Case {
        const char* what;
        std::string path;
    };
    const std::vector<Case> cases{
        {"missing", (dir / "missing.png").string()},
        {"corrupt png", Write("corrupt.png", corruptPng)},
        {"corrupt jpeg", Write("corrupt.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00})},
        {"zero bytes", Write("empty.png", {})},
        {"not an image", Write("notes.png", {'h', 'e', 'l', 'l', 'o'})},
        {"too large", Write("wide.png", orvik::EncodePNG(wide))},
    };
    for (const Case& c : cases) {
        for (bool async : {false, true}) {
            // Cleared before each load, since the count below has to belong to this load alone.
            errors.clear();
            const auto texture = async ? ZRImageLoader::LoadFromFileAsync(c.path, TextureWrapMode::Mirror,
                                                                          FilterMode::Bilinear)
                                             .GetResult()
                                       : ZRImageLoader::LoadFromFile(c.path, TextureWrapMode::Mirror, FilterMode::Bilinear);
            EXPECT_EQ(texture, nullptr) << c.what;
            // This has to be an ASSERT: the checks after it read errors[0], which does not exist
            // if nothing was logged.
            ASSERT_EQ(errors.size(), 1u) << c.what << (async ? " async" : "");
            EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("错误!!!"), std::string::npos) << errors[0];
            if (std::string(c.what) == "too large") {
                EXPECT_NE(errors[0].find("maximum texture size"), std::string::npos) << errors[0];
            }
        }
    }
    errors.clear();
    // An empty path counts as no request: the result is null as for a missing file, but nothing is
    // logged.
    EXPECT_EQ(ZRImageLoader::LoadFromFile("", TextureWrapMode::Clamp, FilterMode::Point), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoaderTest, DecodedImageKeepsOrientationSizeAndSampling) {
    // The sides differ, so swapped width and height would be noticed.
    const std::string path = WritePng("ok.png", 3, 2);
    auto texture = ZRImageLoader::LoadFromFile(path, TextureWrapMode::Repeat, FilterMode::Point);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);
    // The data holds four bytes per pixel, row after row. Index 2 is the blue byte of the first
    // pixel, and (3 * 1) * 4 + 0 = 12 skips one row of three pixels to reach the red byte of the
    // second row.
    const auto px = orvik::gpu::ReadPixelsBlocking(*texture);
    EXPECT_EQ(px[2], 255);                // bottom row (GPU row 0) blue
    EXPECT_EQ(px[(3 * 1) * 4 + 0], 255);  // top row red
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoaderTest, PackagePrefixesLeadToTheStreamingAssetsFolder) {
    orvik::Resources::SetStreamingAssetsPath(dir);
    const std::string folder = dir.string() + "/";
    struct Case {
        std::string path, converted;
        bool matched;
    };
    for (const Case& c : {Case{"assets://img/a.png", folder + "img/a.png", true},
                          Case{"file://b.png", folder + "b.png", true},
                          Case{"external://x/assets://y", folder + "x/assets://y", true},
                          Case{"assets://p/assets://q", folder + "p/" + folder + "q", true},
                          Case{"/abs/c.png", "/abs/c.png", false}}) {
        const auto [converted, matched] = ZRImageLoader::ConvertAndroidPath(c.path);
        EXPECT_EQ(converted, c.converted) << c.path;
        EXPECT_EQ(matched, c.matched) << c.path;
    }
    WritePng("pkg.png", 2, 2);
    // The asynchronous form converts the prefix itself before reading, and it takes an absolute
    // path equally well.
    auto viaPrefix = ZRImageLoader::LoadFromFileAsync("assets://pkg.png", TextureWrapMode::Mirror, FilterMode::Bilinear)
                         .GetResult();
    ASSERT_TRUE(viaPrefix);
    EXPECT_EQ(viaPrefix->wrapMode(), TextureWrapMode::Mirror);
    auto absolute = ZRImageLoader::LoadFromFileAsync((dir / "pkg.png").string(), TextureWrapMode::Clamp,
                                                     FilterMode::Bilinear)
                        .GetResult();
    ASSERT_TRUE(absolute);
    EXPECT_EQ(absolute->width(), 2);
    // The synchronous form reads the path as given: a prefix is not converted.
    EXPECT_EQ(ZRImageLoader::LoadFromFile("assets://pkg.png", TextureWrapMode::Clamp, FilterMode::Bilinear), nullptr);
}

// A null target makes a new texture. An existing one is returned as the same object, resized in
// place when the size differs, so pointers held elsewhere stay valid.
TEST(CreateOrResize, NewSameOrResizedTargetAndZeroSidesRefused) {
    auto created = ZRCoreExtension::CreateOrResize(nullptr, 3, 5, 1);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->width(), 3);
    EXPECT_EQ(created->height(), 5);
    EXPECT_EQ(created->wrapMode(), TextureWrapMode::Mirror);
    EXPECT_TRUE(created->IsCreated());
    EXPECT_EQ(ZRCoreExtension::CreateOrResize(created, orvik::Vector2Int{3, 5}, 1), created);
    // The floating-point overload rounds both sides: 8.5 and 4.5 become 8 and 4, where rounding
    // halves up would give 9 and 5.
    auto resized = ZRCoreExtension::CreateOrResize(created, orvik::Vector2(8.5f, 4.5f), 1);
    EXPECT_EQ(resized, created);
    EXPECT_EQ(resized->width(), 8);  // halves round to even
    EXPECT_EQ(resized->height(), 4);
    // Each side is zero once while the other is valid, so a check that needs both to be zero would
    // not pass. The message is a fixed text and does not carry the sizes passed in.
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}}) {
        try {
            ZRCoreExtension::CreateOrResize(created, w, h, 1);
            FAIL() << w << "x" << h << " accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "创建RT失败,w = 0 / h =0");
        }
    }
    // The refusal must come before any change to the target: a resize applied first would have
    // left a width of 0 or 4 here.
    EXPECT_EQ(created->width(), 8);
}

// Loads of one path share a texture and raise its count, and each plain unload lowers the count by
// one until the last one drops the entry. A failed load must leave no entry behind.
TEST_F(LoaderTest, ImageServiceSharesCountsAndForgetsFailures) {
    const std::string path = WritePng("shared.png", 2, 2);
    auto service = ZRImageARCCLoader::Instance();
    auto a = service->LoadImage(path, false).GetResult();
    // The flag differs from the first call, yet the same texture is returned and counted a second
    // time.
    auto b = service->LoadImage(path, true).GetResult();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(service->textureLoader()->RefCount(path), 2);
    service->UnloadImage(a, false).GetResult();
    EXPECT_EQ(service->textureLoader()->RefCount(path), 1);
    service->UnloadImage(a, false).GetResult();
    EXPECT_FALSE(service->textureLoader()->IsLoaded(path));

    auto c = service->LoadImage(path, false).GetResult();
    // The result is dropped but the load still counts, which brings the count to two. A plain
    // unload would therefore leave the image loaded.
    service->LoadImage(path, false).GetResult();
    service->UnloadImage(c, true).GetResult();  // forced: gone whatever the count
    EXPECT_FALSE(service->textureLoader()->IsLoaded(path));
    // Neither a null texture nor one the service does not hold may raise an error here; both calls
    // just have to complete.
    service->UnloadImage(nullptr, false).GetResult();
    service->UnloadImage(orvik::gpu::Texture2D::Create(1, 1), false).GetResult();  // not held: ignored

    const std::string missing = (dir / "none.png").string();
    EXPECT_EQ(service->LoadImage(missing, false).GetResult(), nullptr);
    EXPECT_FALSE(service->textureLoader()->IsLoaded(missing));
    // The file appears at the same path only after the failure. A remembered null result would
    // make the next load fail as well.
    WritePng("none.png", 1, 1);
    EXPECT_TRUE(service->LoadImage(missing, false).GetResult());  // tried again, now readable

    auto before = service->LoadImage(path, false).GetResult();
    ZRImageARCCLoader::Release().GetResult();
    EXPECT_FALSE(ZRImageARCCLoader::HasInstance());
    auto after = ZRImageARCCLoader::Instance()->LoadImage(path, false).GetResult();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);  // the fresh service read the file again
    // Drops the fresh service, so that a later test in this process starts without its images.
    ZRImageARCCLoader::Release().GetResult();
}

TEST(ShaderService, OneMaterialPerPathAndNoneForWhatIsNoShader) {
    auto service = ZRResourcesShaderARCCLoader::Instance();
    const std::string blend = "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_Screen";
    auto m1 = service->LoadShaderAsMaterial(blend).GetResult();
    auto m2 = service->LoadShaderAsMaterial(blend).GetResult();
    ASSERT_TRUE(m1);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(m1->name(), blend);
    EXPECT_EQ(service->loader()->RefCount(blend), 2);
    // A second valid path must give a material of its own, not the one already loaded.
    auto file = service->LoadShaderAsMaterial("Blend/LayerBlend").GetResult();
    ASSERT_TRUE(file);
    EXPECT_NE(file, m1);
    // Names that lead to no shader give null and leave nothing in the loader. The path with ".."
    // ends in the name that loaded just above, so it is the detour through the parent folder that
    // gets it refused.
    for (const std::string path : {"README", "No/Such/Shader", "../shaders/Blend/LayerBlend", "",
                                   "ZRSticker/NAndroid/ik_staticSticker_blendmode_multi_framebuffer_arm_AlphaMask",
                                   "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_Sparkle"}) {
        EXPECT_EQ(service->LoadShaderAsMaterial(path).GetResult(), nullptr) << path;
        EXPECT_FALSE(service->loader()->IsLoaded(path)) << path;
    }
    ZRResourcesShaderARCCLoader::Release().GetResult();
    // The release forgets the materials too: the same path now yields another object than m1.
    EXPECT_NE(ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(blend).GetResult(), m1);
    ZRResourcesShaderARCCLoader::Release().GetResult();
}

}  // namespace
}  // namespace loaders_test
