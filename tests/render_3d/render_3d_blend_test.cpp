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
#include "tests/render_3d/Render3DTestSupport.h"

namespace render3d_blend {

using namespace framefx;
namespace fs = std::filesystem;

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

class Render3DBlendTest : public render3d::Render3DFixture<::testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        layerImage_ = WriteNoisePng(dir_ / "layer.png", 11u, 1);
        backdropImage_ = WriteNoisePng(dir_ / "backdrop.png", 977u, 129);
    }

    // A full-frame photo layer facing the camera, in 2D or 3D, with a blend mode and opacity.
    std::shared_ptr<ZRPhotoRenderLayer> Photo(const fs::path& file, bool is3D, int blendMode, float opacity) {
        render3d::PhotoSetup setup;
        setup.is3D = is3D;
        setup.blendMode = static_cast<std::int32_t>(blendMode);
        setup.opacity = opacity;
        setup.writeDefaults = true;
        return Render3DFixture::Photo(file, setup);
    }

    // The backdrop (2D, Normal) and the layer with `blendMode`, rendered as one job.
    Pixels Render(bool layerIs3D, int blendMode) {
        auto backdrop = Photo(backdropImage_, false, 0, 1.0f);
        auto layer = Photo(layerImage_, layerIs3D, blendMode, kOpacity);
        return RenderJob({backdrop, layer});
    }

    fs::path layerImage_, backdropImage_;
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
