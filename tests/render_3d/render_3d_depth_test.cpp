// Per-pixel occlusion inside one 3D group, whatever the drawing order: scenes whose answer is worked
// out by hand from the geometry of the default 3D camera.
//
// The 64 x 64 project: the camera sits at z = L = -32 / tan(23 deg) = -75.39 and sees the canvas
// plane z = 0 one unit to one pixel; a point at depth z appears scaled by |L| / (|L| + z) about the
// centre (z = -20: 1.361, z = -10: 1.153, z = +10: 0.883, z = +20: 0.790). Pixels are named from
// the top left. Colours are straight alpha; a layer at opacity a over an opaque colour C gives
// a S + (1 - a) C.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"
#include "tests/render_3d/Render3DTestSupport.h"

namespace render_3d_depth_test {

using namespace framefx;
namespace fs = std::filesystem;

namespace {

using Px = std::array<int, 4>;
constexpr float kSide = 64.0f;
constexpr int kAny = -1;  // a channel the probe does not check

struct LayerSpec {
    char colour;  // 'r', 'g', 'b'
    orvik::Vector3 translate;
    orvik::Vector3 rotation;
    orvik::Vector2 size;
    float opacity = 1.0f;
    std::int32_t blendMode = 0;
};

struct Probe {
    int x, y;
    Px expected;
};

struct Scene {
    const char* what;
    std::vector<LayerSpec> layers;
    std::vector<std::vector<int>> orders;  // drawing orders, indices into layers
    std::vector<Probe> probes;
    int tolerance = 0;
};

class Render3DDepthTest : public render3d::Render3DFixture<> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        files_['r'] = WritePatternPng(dir_ / "red.png", 8, [](int, int) { return Px{255, 0, 0, 255}; });
        files_['g'] = WritePatternPng(dir_ / "green.png", 8, [](int, int) { return Px{0, 255, 0, 255}; });
        files_['b'] = WritePatternPng(dir_ / "blue.png", 8, [](int, int) { return Px{0, 0, 255, 255}; });
    }

    std::shared_ptr<ZRPhotoRenderLayer> Photo(const LayerSpec& spec) {
        render3d::PhotoSetup setup;
        setup.size = spec.size;
        setup.translate = spec.translate;
        setup.rotation = spec.rotation;
        setup.opacity = spec.opacity;
        setup.blendMode = spec.blendMode;
        return Render3DFixture::Photo(files_[spec.colour], setup);
    }

    std::map<char, fs::path> files_;
};

const std::vector<std::vector<int>> kPairOrders = {{0, 1}, {1, 0}};
const std::vector<std::vector<int>> kTripleOrders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};

const Scene kScenes[] = {
    // Red turned +30 degrees about y, green -30: they cross along x = 0, red nearer on the left,
    // green on the right. A blue 64 x 64 layer far behind (z = +20, view x and y +-25.3) shows
    // only where neither covers: outside both quads' projections, which reach x +-32 near the
    // top and bottom edges only where the nearer half of each quad is (the far half shrinks).
    {"two crossing squares and a far one",
     {{'r', {0, 0, 0}, {0, 30, 0}, {64, 64}}, {'g', {0, 0, 0}, {0, -30, 0}, {64, 64}}, {'b', {0, 0, 20}, {0, 0, 0}, {64, 64}}},
     kTripleOrders,
     {{16, 32, {255, 0, 0, 255}}, {8, 50, {255, 0, 0, 255}}, {48, 32, {0, 255, 0, 255}}, {56, 50, {0, 255, 0, 255}}},
     0},
    // A half-transparent red at z = -10 (32 x 32: view +-18.4) in front of opaque green at z = +10:
    // the centre is 0.5 red + 0.5 green = (128, 128, 0); beyond red, green alone.
    {"a nearer layer at half opacity",
     {{'r', {0, 0, -10}, {0, 0, 0}, {32, 32}, 0.5f}, {'g', {0, 0, 10}, {0, 0, 0}, {64, 64}}},
     kPairOrders,
     {{32, 32, {128, 128, 0, 255}}, {8, 32, {0, 255, 0, 255}}},
     2},
    // Two red layers at half opacity (z = -20 and -10) in front of opaque green (z = +10): green is
    // hidden by 1 - 0.5 x 0.5 = 0.75, so the centre is 0.75 red + 0.25 green = (191, 64, 0).
    {"two nearer layers at half opacity",
     {{'r', {0, 0, -20}, {0, 0, 0}, {24, 24}, 0.5f}, {'r', {0, 0, -10}, {0, 0, 0}, {32, 32}, 0.5f},
      {'g', {0, 0, 10}, {0, 0, 0}, {64, 64}}},
     {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}},
     {{32, 32, {191, 64, 0, 255}}, {8, 32, {0, 255, 0, 255}}},
     2},
    // The same layers, green first, then the nearest red, then the middle one: the middle red goes
    // between the nearer layers (alpha hidden = 0.5, of the composite's colour (128, 128, 0)) and
    // the rest: out = d + as (k S - d behind) with as = 0.5, k = 1 - hidden = 0.5 and behind =
    // 1 - hidden / ab = 0.5, i.e. 0.75 d + 0.25 S = (160, 96, 0).
    {"a layer between a translucent nearer one and an opaque farther one",
     {{'r', {0, 0, -20}, {0, 0, 0}, {24, 24}, 0.5f}, {'r', {0, 0, -10}, {0, 0, 0}, {32, 32}, 0.5f},
      {'g', {0, 0, 10}, {0, 0, 0}, {64, 64}}},
     {{2, 0, 1}},
     {{32, 32, {160, 96, 0, 255}}, {8, 32, {0, 255, 0, 255}}},
     2},
    // Green opaque at z = +10 (view +-28.3), a red 16 x 16 alpha matte at z = 0 (view +-8) drawn
    // after it: the composite keeps its alpha inside the matte and loses it outside, also where
    // green lies but the matte does not.
    {"an alpha track matte",
     {{'g', {0, 0, 10}, {0, 0, 0}, {64, 64}}, {'r', {0, 0, 0}, {0, 0, 0}, {16, 16}, 1.0f, 1001}},
     {{0, 1}},
     {{32, 32, {0, 255, 0, 255}}, {12, 32, {kAny, kAny, kAny, 0}}, {32, 52, {kAny, kAny, kAny, 0}}},
     0},
};

void ExpectProbes(const Pixels& px, const Scene& scene) {
    for (const Probe& probe : scene.probes) {
        const Px got = px.AtTop(probe.x, probe.y);
        for (int c = 0; c < 4; ++c) {
            if (probe.expected[c] == kAny) continue;
            EXPECT_NEAR(got[c], probe.expected[c], scene.tolerance)
                << "channel " << c << " at " << probe.x << "," << probe.y;
        }
    }
}

TEST_F(Render3DDepthTest, OcclusionMatchesTheHandWorkedSceneInEveryDrawingOrder) {
    for (const Scene& scene : kScenes) {
        for (const auto& order : scene.orders) {
            std::string orderText;
            for (int i : order) orderText += std::to_string(i);
            SCOPED_TRACE(std::string(scene.what) + ", order " + orderText);
            std::vector<std::shared_ptr<ZRRenderLayerBase>> queue;
            for (int i : order) queue.push_back(Photo(scene.layers[static_cast<std::size_t>(i)]));
            ExpectProbes(RenderJob(queue), scene);
        }
    }
}

// The group depth lives beside the mask arrays: the renderer's Cleanup releases it with them, and
// the next 3D frame after a new size update makes it again and occludes as before.
TEST_F(Render3DDepthTest, CleanupReleasesTheGroupDepthAndTheNextFrameMakesItAgain) {
    const auto& device = orvik::gpu::GpuDevice::Instance();
    const bool depthUsed = device.SupportsRenderTextureFormat(orvik::gpu::RenderTextureFormat::ARGBFloat) &&
                           device.HasExtension("GL_EXT_float_blend");
    const Scene& scene = kScenes[0];
    auto render = [&] {
        std::vector<std::shared_ptr<ZRRenderLayerBase>> queue;
        for (const LayerSpec& spec : scene.layers) queue.push_back(Photo(spec));
        ExpectProbes(RenderJob(queue), scene);
    };
    render();
    EXPECT_EQ(ZRLayersCommonUtils::GroupDepthTexture3D() != nullptr, depthUsed);
    renderer_.Cleanup();
    EXPECT_EQ(ZRLayersCommonUtils::GroupDepthTexture3D(), nullptr);
    EXPECT_TRUE(ZRLayersCommonUtils::AlphaTexArrayWith3DList().empty());

    output_ = Await(renderer_.UpdateProjectSizeAndRenderSize({64, 64}, {64, 64}));
    ASSERT_NE(output_, nullptr);
    render();
    const auto& again = ZRLayersCommonUtils::GroupDepthTexture3D();
    ASSERT_EQ(again != nullptr, depthUsed);
    if (again) {
        EXPECT_EQ(again->width(), 32);
        EXPECT_EQ(again->height(), 32);
    }
}

}  // namespace
}  // namespace render_3d_depth_test
