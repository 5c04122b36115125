// The blend modes and track mattes of a 3D layer. A 3D layer facing the default camera at depth 0
// (the first layer of its group, so no z-fighting offset) covers the 64 x 64 view one texel to one
// pixel, exactly as the same layer drawn in 2D does. So for every mode, the 3D composite of the
// layer over a 2D backdrop must equal the 2D composite of the same two layers (the 2D road, whose
// formulas tests/render_blend checks against a CPU reference), pixel for pixel within 2/255.
//
// The images are per-pixel noise with odd channel values (no formula threshold is hit exactly), the
// layer's alpha spanning 1..255 and the backdrop's 129..255, at layer opacity 0.8.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/blend/ZRBlendModeEnum.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"

using namespace framefx;
namespace fs = std::filesystem;

namespace render3d_blend {

using ZRCoreRender::ZRBlendModeEnum;
using ZRCoreRender::ZRBlendModeName;
constexpr int kSide = 64;
constexpr float kOpacity = 0.8f;
constexpr int kTolerance = 2;
constexpr int kLeastAlphaWithColour = 8;

// Deterministic odd channel values in [lo, hi].
class OddNoise {
public:
    explicit OddNoise(std::uint32_t seed) : state_(seed) {}
    int Next(int lo, int hi) {
        state_ = state_ * 1664525u + 1013904223u;
        const int span = (hi - lo) / 2 + 1;
        return lo + 2 * static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(span));
    }

private:
    std::uint32_t state_;
};

fs::path WriteNoisePng(const fs::path& file, std::uint32_t seed, int alphaLo) {
    OddNoise rng(seed);
    std::vector<std::array<int, 4>> px(static_cast<std::size_t>(kSide * kSide));
    for (auto& p : px) p = {rng.Next(1, 255), rng.Next(1, 255), rng.Next(1, 255), rng.Next(alphaLo, 255)};
    return WritePatternPng(file, kSide, [&](int x, int y) { return px[static_cast<std::size_t>(y * kSide + x)]; });
}

struct Difference {
    int worst = 0;
    int x = 0, y = 0, channel = 0;
    int got = 0, want = 0;
};
Difference Compare(const Pixels& got, const Pixels& want) {
    Difference d;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const auto g = got.AtTop(x, y), w = want.AtTop(x, y);
            // The colour of an all but transparent pixel is not defined by 8-bit values (a track
            // matte rounds its matte image to 8 bits in 2D only): there only the alpha counts.
            const bool colourCounts = g[3] >= kLeastAlphaWithColour || w[3] >= kLeastAlphaWithColour;
            for (int c = colourCounts ? 0 : 3; c < 4; ++c)
                if (std::abs(g[c] - w[c]) > d.worst) d = {std::abs(g[c] - w[c]), x, y, c, g[c], w[c]};
        }
    return d;
}

class Render3DBlendTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        orvik::gpu::GpuDevice::Instance().Initialize();
        orvik::host::HostEnvironment::InstallAll(std::make_shared<orvik::host::RecordingHost>());
    }
    static void TearDownTestSuite() { orvik::host::HostEnvironment::Reset(); }

    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orvik-3d-blend-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        layerImage_ = WriteNoisePng(dir_ / "layer.png", 11u, 1);
        backdropImage_ = WriteNoisePng(dir_ / "backdrop.png", 977u, 129);
        output_ = Await(renderer_.UpdateProjectSizeAndRenderSize({kSide, kSide}, {kSide, kSide}));
        ASSERT_NE(output_, nullptr);
    }
    void TearDown() override {
        for (auto& layer : layers_) Await(layer->Cleanup());
        layers_.clear();
        renderer_.Cleanup();
        Await(ZRRawARCCLoader::Cleanup());
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        fs::remove_all(dir_);
    }

    // A full-frame photo layer facing the camera, in 2D or 3D, with a blend mode and opacity.
    std::shared_ptr<ZRPhotoRenderLayer> Photo(const fs::path& file, bool is3D, int blendMode, float opacity) {
        auto photo = std::make_shared<ZRPhotoRenderLayer>();
        EXPECT_TRUE(Await(photo->Prepare("{\"imagePath\":\"" + file.string() + "\"}")));
        auto p = MakeParameters({kSide, kSide}, {kSide, kSide});
        p->setEnable3D(is3D);
        SetValue(*p, "Size", orvik::Vector2(kSide, kSide));
        SetValue(*p, "Translate", orvik::Vector3(0, 0, 0));
        SetValue(*p, "Rotation", orvik::Vector3(0, 0, 0));
        SetValue(*p, "BlendMode", static_cast<std::int32_t>(blendMode));
        SetValue(*p, "Opacity", opacity);
        p->setCameraMatrices(is3D ? CameraMatrices::default3DMatrices : CameraMatrices::default2DMatrices);
        photo->currentFrameParameters(p);
        photo->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(photo->PreRender());
        layers_.push_back(photo);
        return photo;
    }

    // The backdrop (2D, Normal) and the layer with `blendMode`, rendered as one job.
    Pixels Render(bool layerIs3D, int blendMode) {
        auto root = std::make_shared<ZRRootRenderLayer>();
        EXPECT_TRUE(Await(root->Prepare("{}")));
        root->currentFrameParameters(MakeIdentityRootParameters({kSide, kSide}, {kSide, kSide}));
        layers_.push_back(root);
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob job;
        job.layerQueue.push_back(Photo(backdropImage_, false, 0, 1.0f));
        job.layerQueue.push_back(Photo(layerImage_, layerIs3D, blendMode, kOpacity));
        job.output = root;
        ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(job);
        frame->PushRenderJob(std::move(job));
        EXPECT_TRUE(Await(renderer_.Render(frame, orvik::Color(0, 0, 0, 0), 0.0, false)));
        return ReadBack(output_);
    }

    ZRLayerRenderer renderer_;
    std::shared_ptr<orvik::gpu::RenderTexture> output_;
    std::vector<std::shared_ptr<ZRRenderLayerBase>> layers_;
    fs::path dir_, layerImage_, backdropImage_;
};

TEST_P(Render3DBlendTest, A3DLayerBlendsAsTheSameLayerDoesIn2D) {
    const int mode = GetParam();
    const Pixels road2D = Render(false, mode);
    const Pixels road3D = Render(true, mode);
    const Difference d = Compare(road3D, road2D);
    EXPECT_LE(d.worst, kTolerance) << ZRBlendModeName(static_cast<ZRBlendModeEnum>(mode)) << " at " << d.x << ","
                                   << d.y << " channel " << d.channel << ": 3D " << d.got << ", 2D " << d.want << " alpha 3D "
                                   << road3D.AtTop(d.x, d.y)[3] << ", 2D " << road2D.AtTop(d.x, d.y)[3];
    // The fixture tells the mode from Normal, so a 3D layer drawn as Normal cannot pass.
    if (mode != 0) {
        const Difference fromNormal = Compare(road2D, Render(false, 0));
        EXPECT_GT(fromNormal.worst, 8) << "the fixture does not tell this mode from Normal";
    }
}

std::vector<int> AllModes() {
    std::vector<int> modes;
    for (int m = 0; m <= 27; ++m) modes.push_back(m);
    for (int m = 1001; m <= 1004; ++m) modes.push_back(m);
    return modes;
}
INSTANTIATE_TEST_SUITE_P(AllModes, Render3DBlendTest, ::testing::ValuesIn(AllModes()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(ZRBlendModeName(static_cast<ZRBlendModeEnum>(info.param)));
                         });

}  // namespace render3d_blend
