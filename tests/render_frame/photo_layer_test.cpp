#include "render/layers/ZRPhotoRenderLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"

namespace photo_layer_test {

using namespace framefx;
namespace fs = std::filesystem;

namespace {

using Px = std::array<int, 4>;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0};

// A 16x16 picture in four quadrants: red top left, green top right, blue bottom left, white
// bottom right (rows top-down as the file stores them).
fs::path WriteQuadrantPng(const fs::path& dir) {
    return WritePatternPng(dir / "quadrants.png", 16, [](int x, int y) {
        return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
    });
}

class PhotoLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        orvik::gpu::GpuDevice::Instance().Initialize();
        // The blend shader family is chosen by the host's GL extension answer.
        orvik::host::HostEnvironment::InstallAll(std::make_shared<orvik::host::RecordingHost>());
    }
    static void TearDownTestSuite() { orvik::host::HostEnvironment::Reset(); }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orvik-photo-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = WriteQuadrantPng(dir_);
    }
    void TearDown() override {
        Await(ZRRawARCCLoader::Cleanup());
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        fs::remove_all(dir_);
    }

    // One frame of a 64x64 project: the photo alone in the root's job.
    Pixels RenderPhoto(const std::shared_ptr<ZRLayerParameters>& photoParameters) {
        return RenderPhoto(photoParameters, file_);
    }
    Pixels RenderPhoto(const std::shared_ptr<ZRLayerParameters>& photoParameters, const fs::path& file) {
        const orvik::Vector2 size(64.0f, 64.0f);
        ZRLayerRenderer renderer;
        auto output = Await(renderer.UpdateProjectSizeAndRenderSize({64, 64}, {64, 64}));
        auto photo = std::make_shared<ZRPhotoRenderLayer>();
        EXPECT_TRUE(Await(photo->Prepare("{\"imagePath\":\"" + file.string() + "\"}")));
        // The frame preload gives every 2D layer the default 2D camera of the project size.
        photoParameters->setCameraMatrices(CameraMatrices::default2DMatrices);
        photo->currentFrameParameters(photoParameters);
        photo->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(photo->PreRender());
        auto root = std::make_shared<ZRRootRenderLayer>();
        EXPECT_TRUE(Await(root->Prepare("{}")));
        root->currentFrameParameters(MakeIdentityRootParameters(size, size));
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob job;
        job.layerQueue.push_back(photo);
        job.output = root;
        frame->PushRenderJob(std::move(job));
        EXPECT_TRUE(Await(renderer.Render(frame, orvik::Color(0, 0, 0, 0), 0.0, false)));
        auto pixels = ReadBack(output);
        Await(photo->Cleanup());
        Await(root->Cleanup());
        return pixels;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PhotoLayerTest, PrepareAnswersWhetherTheFileExists) {
    ZRPhotoRenderLayer present;
    EXPECT_TRUE(Await(present.Prepare("{\"imagePath\":\"" + file_.string() + "\"}")));
    EXPECT_EQ(present.imagePath(), file_.string());
    ZRPhotoRenderLayer missing;
    EXPECT_FALSE(Await(missing.Prepare("{\"imagePath\":\"" + (dir_ / "nope.png").string() + "\"}")));
    ZRPhotoRenderLayer broken;
    EXPECT_THROW(Await(broken.Prepare("not json")), std::invalid_argument);
}

TEST_F(PhotoLayerTest, ThePhotoRendersWhereItsTransformPlacesIt) {
    struct Case {
        const char* what;
        orvik::Vector3 translate;  // host convention: y grows downwards
        orvik::Vector3 scale;
        // Probes (x from the left, y from the top) and the colour expected there.
        std::vector<std::pair<std::pair<int, int>, Px>> probes;
    };
    const Case cases[] = {
        {"centred",
         {0, 0, 0},
         {1, 1, 1},
         {{{26, 26}, kRed}, {{37, 26}, kGreen}, {{26, 37}, kBlue}, {{37, 37}, kWhite}, {{20, 32}, kClear}, {{44, 32}, kClear}}},
        {"moved left and up",
         {-16, -16, 0},
         {1, 1, 1},
         {{{10, 10}, kRed}, {{21, 10}, kGreen}, {{10, 21}, kBlue}, {{21, 21}, kWhite}, {{32, 32}, kClear}}},
        {"moved right and down, scaled twice",
         {8, 8, 0},
         {2, 2, 1},
         {{{26, 26}, kRed}, {{52, 26}, kGreen}, {{26, 52}, kBlue}, {{52, 52}, kWhite}, {{20, 32}, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = MakeParameters({64, 64}, {64, 64});
        SetValue(*p, "Size", orvik::Vector2(16.0f, 16.0f));
        SetValue(*p, "Translate", c.translate);
        SetValue(*p, "Scale", c.scale);
        const Pixels px = RenderPhoto(p);
        for (const auto& [at, colour] : c.probes)
            EXPECT_EQ(px.AtTop(at.first, at.second), colour) << "at " << at.first << "," << at.second;
    }
}

TEST_F(PhotoLayerTest, OpacityScalesTheCoverage) {
    auto p = MakeParameters({64, 64}, {64, 64});
    SetValue(*p, "Size", orvik::Vector2(16.0f, 16.0f));
    SetValue(*p, "Opacity", 0.5f);
    const Pixels px = RenderPhoto(p);
    const Px inside = px.AtTop(26, 26);
    EXPECT_NEAR(inside[3], 128, 2);
    EXPECT_EQ(px.AtTop(5, 5), kClear);
}

TEST_F(PhotoLayerTest, AnImageThatDoesNotDecodeDrawsNothing) {
    // The 16x16 photo would cover 24..39 of the cleared 64x64 frame; a file that exists but does
    // not decode must leave every pixel of it cleared, not cover it with an opaque fallback.
    std::ifstream in(file_, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 64u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"corrupt.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(200, '\x5A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        auto p = MakeParameters({64, 64}, {64, 64});
        SetValue(*p, "Size", orvik::Vector2(16.0f, 16.0f));
        const Pixels px = RenderPhoto(p, file);
        int covered = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) covered += px.AtTop(x, y) != kClear;
        EXPECT_EQ(covered, 0);
    }
}

TEST_F(PhotoLayerTest, PreviewScaleFitsPhotosIntoTheRenderSize) {
    struct Case {
        orvik::Vector2 photo;
        float ratio;
        orvik::Vector2 maxSize;
        orvik::Vector2Int expected;
    };
    const Case cases[] = {
        {{4000, 3000}, 0.5f, {540, 960}, {960, 720}},
        {{1001, 777}, 0.5f, {540, 960}, {500, 388}},
        {{101, 51}, 0.25f, {540, 960}, {24, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRRawARCCLoaderPolicy::FittedSize(c.photo, c.ratio, c.maxSize), c.expected)
            << c.photo.x << "x" << c.photo.y;
}

TEST_F(PhotoLayerTest, TwoLayersOfOnePathShareOneTextureAndSurviveTheOthersRecycling) {
    auto a = std::make_shared<ZRPhotoRenderLayer>();
    auto b = std::make_shared<ZRPhotoRenderLayer>();
    const std::string json = "{\"imagePath\":\"" + file_.string() + "\"}";
    ASSERT_TRUE(Await(a->Prepare(json)));
    ASSERT_TRUE(Await(b->Prepare(json)));
    a->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
    b->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
    Await(a->LayerResourceRestore());
    Await(b->LayerResourceRestore());
    ASSERT_NE(a->sourceTexture(), nullptr);
    EXPECT_EQ(a->sourceTexture(), b->sourceTexture());
    EXPECT_EQ(a->sourceTexture()->name(), "photo_org");  // full scale keeps the decoded image
    EXPECT_EQ(ZRRawARCCLoader::loader()->RefCount(file_.string()), 2);
    Await(a->LayerResourceRecyclingAfterRender());
    EXPECT_EQ(a->sourceTexture(), nullptr);
    EXPECT_EQ(ZRRawARCCLoader::loader()->RefCount(file_.string()), 1);
    EXPECT_EQ(b->sourceTexture()->width(), 16);
    Await(b->Cleanup());
    EXPECT_FALSE(ZRRawARCCLoader::loader()->RefCount(file_.string()).has_value());
}

TEST_F(PhotoLayerTest, AHeldPhotoKeepsItsPixelsOnTheGpuOnly) {
    // A full-scale photo is held once, as the GPU texture; its CPU copy is read back only when
    // something asks for it, and gives the file's pixels (rows bottom-up: blue and white first).
    auto layer = std::make_shared<ZRPhotoRenderLayer>();
    ASSERT_TRUE(Await(layer->Prepare("{\"imagePath\":\"" + file_.string() + "\"}")));
    layer->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
    Await(layer->LayerResourceRestore());
    auto texture = std::dynamic_pointer_cast<orvik::gpu::Texture2D>(layer->sourceTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->HasCpuCopy());
    const std::vector<uint8_t>& bytes = texture->GetRawTextureData();
    ASSERT_EQ(bytes.size(), 16u * 16u * 4u);
    const auto at = [&bytes](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * 4;
        return Px{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    };
    EXPECT_EQ(at(0, 0), kBlue);
    EXPECT_EQ(at(15, 0), kWhite);
    EXPECT_EQ(at(0, 15), kRed);
    EXPECT_EQ(at(15, 15), kGreen);
    Await(layer->Cleanup());
}

TEST_F(PhotoLayerTest, AnEngineShutdownForgetsTheCachedPhotosAndTheirPixels) {
    // The photo cache outlives no engine: after the shutdown's reset, a later engine in the same
    // process starts with an empty cache and the whole budget.
    auto layer = std::make_shared<ZRPhotoRenderLayer>();
    ASSERT_TRUE(Await(layer->Prepare("{\"imagePath\":\"" + file_.string() + "\"}")));
    layer->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
    Await(layer->LayerResourceRestore());
    ASSERT_NE(ZRRawARCCLoader::policy(), nullptr);
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 16u * 16u);
    ZRRawARCCLoader::ResetForShutdown();
    EXPECT_EQ(ZRRawARCCLoader::loader(), nullptr);
    EXPECT_EQ(ZRRawARCCLoader::policy(), nullptr);

    auto next = std::make_shared<ZRPhotoRenderLayer>();
    ASSERT_TRUE(Await(next->Prepare("{\"imagePath\":\"" + file_.string() + "\"}")));
    next->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
    Await(next->LayerResourceRestore());
    ASSERT_NE(next->sourceTexture(), nullptr);
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 16u * 16u);
    EXPECT_EQ(ZRRawARCCLoader::loader()->RefCount(file_.string()), 1);
    Await(next->Cleanup());
}

TEST_F(PhotoLayerTest, PhotosPastTheDecodedPixelBudgetAreRefusedFromTheirHeader) {
    // Three 16x16 photos (256 pixels each) under a budget of 600 pixels: two fit, the third would
    // bring the sum to 768. Its file is cut after the header, so only a refusal made from the
    // header (before decoding) gives the budget's text rather than the decoder's truncation.
    const fs::path second = dir_ / "second.png";
    fs::copy_file(file_, second);
    std::ifstream in(file_, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path third = dir_ / "third.png";
    std::ofstream(third, std::ios::binary) << png.substr(0, 33);  // signature and IHDR only

    std::vector<std::string> errors;
    const auto handler = ZRLogger::OnErrorAction.Add([&errors](const std::string& e) { errors.push_back(e); });
    ZRRawARCCLoader::Init();
    ZRRawARCCLoader::policy()->PixelBudget = 600;
    auto layer = [](const fs::path& file, const char* guid) {
        auto l = std::make_shared<ZRPhotoRenderLayer>();
        l->entityGuid(guid);
        EXPECT_TRUE(Await(l->Prepare("{\"imagePath\":\"" + file.string() + "\"}")));
        l->currentFrameParameters(MakeParameters({64, 64}, {64, 64}));
        return l;
    };
    auto a = layer(file_, "photo-a");
    auto b = layer(second, "photo-b");
    auto c = layer(third, "photo-c");
    auto sameAsA = layer(file_, "photo-a2");
    Await(a->LayerResourceRestore());
    Await(b->LayerResourceRestore());
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 512u);
    Await(c->LayerResourceRestore());
    EXPECT_EQ(c->sourceTexture(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "\n loadFromFileAsync: " + third.string() +
                             " 错误!!!\n error layer 'photo-c': the image is 16x16 (held at 256 pixels); with the 512 "
                             "pixels of images already loaded that is more than the project's budget of 600 decoded pixels");
    // A photo the cache holds already costs nothing more.
    Await(sameAsA->LayerResourceRestore());
    EXPECT_EQ(sameAsA->sourceTexture(), a->sourceTexture());
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 512u);
    // Giving the second photo back makes room: the third is tried and now fails in the decoder.
    Await(b->LayerResourceRecyclingAfterRender());
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 256u);
    errors.clear();
    Await(c->LayerResourceRestore());
    EXPECT_EQ(c->sourceTexture(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("budget"), std::string::npos) << errors[0];
    for (auto& l : {a, b, c, sameAsA}) Await(l->Cleanup());
    EXPECT_EQ(ZRRawARCCLoader::policy()->HeldPixels(), 0u);
    ZRLogger::OnErrorAction.Remove(handler);
}

TEST_F(PhotoLayerTest, TheFactoryMakesPhotoAndRootLayers) {
    EXPECT_NE(std::dynamic_pointer_cast<ZRPhotoRenderLayer>(ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Photo)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ZRRootRenderLayer>(ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Root)),
              nullptr);
}

}  // namespace

namespace {

TEST_F(PhotoLayerTest, ARootWithABlendModeOtherThanNormalMustBeDrawn) {
    const orvik::Vector2 size(64.0f, 64.0f);
    struct Case {
        std::int32_t blendMode;
        bool changed;
    };
    for (const Case c : {Case{0, false}, Case{2, true}, Case{1, true}}) {
        SCOPED_TRACE(c.blendMode);
        ZRRootRenderLayer root;
        ASSERT_TRUE(Await(root.Prepare("{}")));
        auto p = MakeIdentityRootParameters(size, size);
        SetValue(*p, "BlendMode", c.blendMode);
        root.currentFrameParameters(p);
        // Before the first pre-render no blend mode is known: the identity placement alone counts.
        EXPECT_FALSE(root.ParameterChanged());
        Await(root.PreRender());
        EXPECT_EQ(root.ParameterChanged(), c.changed);
        Await(root.Cleanup());
    }
}

}  // namespace
}  // namespace photo_layer_test
