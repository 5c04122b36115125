// A 3D group sharing its render job with 2D layers: the 2D layers composite in queue order and the
// group still resolves its occlusion per pixel; a group of its own lands in the same place whether
// or not it has 2D siblings.
//
// Geometry (64 x 64 project, default 3D camera at z = -75.39): two 32 x 32 quads turned 30 degrees
// about y in opposite senses cross along x = 0; the red one's left half is nearer the camera, the
// green one's right half. On the view red spans x -15.5 .. 12.5 and green -12.5 .. 15.5, both about
// y +-18, so the sides and the top and bottom of the view show what lies below the group.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"
#include "tests/render_3d/Render3DTestSupport.h"

namespace render3d_beside_2d {

using namespace framefx;
namespace fs = std::filesystem;

using Px = std::array<int, 4>;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr float kSide = 64.0f;

fs::path WriteSolidPng(const fs::path& file, const Px& colour) {
    return WritePatternPng(file, 8, [&](int, int) { return colour; });
}

class Render3DBeside2DTest : public render3d::Render3DFixture<> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        red_ = WriteSolidPng(dir_ / "red.png", kRed);
        green_ = WriteSolidPng(dir_ / "green.png", kGreen);
        blue_ = WriteSolidPng(dir_ / "blue.png", kBlue);
        white_ = WriteSolidPng(dir_ / "white.png", kWhite);
    }

    // A photo layer of `size` centred on the view; 3D ones turned by `yaw` degrees about y.
    std::shared_ptr<ZRPhotoRenderLayer> Photo(const fs::path& file, orvik::Vector2 size, bool is3D, float yaw = 0.0f) {
        render3d::PhotoSetup setup;
        setup.size = size;
        setup.rotation = orvik::Vector3(0, yaw, 0);
        setup.is3D = is3D;
        return Render3DFixture::Photo(file, setup);
    }

    fs::path red_, green_, blue_, white_;
};

// A full-frame 2D backdrop below the crossing pair: the pair shows over it, each quad where it is
// nearer, and the backdrop everywhere the pair does not cover. Both drawing orders of the pair.
TEST_F(Render3DBeside2DTest, ACrossingPairAboveA2DBackdropStillShowsAndOccludes) {
    for (const bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red drawn first" : "green drawn first");
        auto backdrop = Photo(blue_, {kSide, kSide}, false);
        auto red = Photo(red_, {32, 32}, true, 30.0f);
        auto green = Photo(green_, {32, 32}, true, -30.0f);
        const Pixels px = redFirst ? RenderJob({backdrop, red, green}) : RenderJob({backdrop, green, red});
        EXPECT_EQ(px.AtTop(20, 32), kRed);
        EXPECT_EQ(px.AtTop(26, 40), kRed);
        EXPECT_EQ(px.AtTop(44, 32), kGreen);
        EXPECT_EQ(px.AtTop(38, 24), kGreen);
        EXPECT_EQ(px.AtTop(2, 32), kBlue);
        EXPECT_EQ(px.AtTop(32, 2), kBlue);
        EXPECT_EQ(px.AtTop(61, 60), kBlue);
    }
}

// 2D layers on both sides of the group, and a second group after a 2D layer: each group starts
// afresh, and a 2D layer drawn after a group covers it.
TEST_F(Render3DBeside2DTest, TwoDLayersBetweenAndAfterGroupsCompositeInQueueOrder) {
    auto backdrop = Photo(blue_, {kSide, kSide}, false);
    auto red = Photo(red_, {32, 32}, true, 30.0f);
    auto green = Photo(green_, {32, 32}, true, -30.0f);
    auto strip = Photo(white_, {kSide, 8}, false);  // 2D, over the first group: rows 28 .. 35
    auto red2 = Photo(red_, {8, 8}, true, 0.0f);     // a second group of one, centred: about 29 .. 34
    const Pixels px = RenderJob({backdrop, red, green, strip, red2});
    EXPECT_EQ(px.AtTop(20, 24), kRed);
    EXPECT_EQ(px.AtTop(44, 24), kGreen);
    EXPECT_EQ(px.AtTop(20, 32), kWhite);
    EXPECT_EQ(px.AtTop(44, 32), kWhite);
    EXPECT_EQ(px.AtTop(32, 32), kRed);
    EXPECT_EQ(px.AtTop(2, 32), kWhite);
    EXPECT_EQ(px.AtTop(2, 10), kBlue);
}

// The pair in a group of its own whose placement is unchanged (the identity a group reports as
// no parameter change), beside a 2D backdrop in the enclosing job: the group's composite lands
// where it lands when the group is the enclosing job's only layer and passes straight through.
TEST_F(Render3DBeside2DTest, AnUnchangedGroupOfThePairBesideA2DLayerKeepsItsPlacement) {
    for (const bool withBackdrop : {false, true}) {
        SCOPED_TRACE(withBackdrop ? "beside a 2D backdrop" : "the enclosing job's only layer");
        auto red = Photo(red_, {32, 32}, true, 30.0f);
        auto green = Photo(green_, {32, 32}, true, -30.0f);
        auto group = std::make_shared<ZRRootRenderLayer>();
        ASSERT_TRUE(Await(group->Prepare("{}")));
        auto groupParameters = MakeIdentityRootParameters({kSide, kSide}, {kSide, kSide});
        groupParameters->setCameraMatrices(CameraMatrices::default2DMatrices);
        group->currentFrameParameters(groupParameters);
        group->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(group->PreRender());
        layers_.push_back(group);
        ASSERT_FALSE(group->ParameterChanged());

        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob outer;
        if (withBackdrop) outer.layerQueue.push_back(Photo(blue_, {kSide, kSide}, false));
        outer.layerQueue.push_back(group);
        outer.output = MakeRoot();
        ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(outer);
        frame->PushRenderJob(std::move(outer));
        ZRRenderJob inner;  // top of the stack: drawn first
        inner.layerQueue.push_back(red);
        inner.layerQueue.push_back(green);
        inner.output = group;
        ZREntityResolverPreloadPolicyV3::ReBuild3DGroup(inner);
        frame->PushRenderJob(std::move(inner));
        ASSERT_TRUE(Await(renderer_.Render(frame, orvik::Color(0, 0, 0, 0), 0.0, false)));
        const Pixels px = ReadBack(output_);

        const Px below = withBackdrop ? kBlue : Px{0, 0, 0, 0};
        EXPECT_EQ(px.AtTop(20, 32), kRed);
        EXPECT_EQ(px.AtTop(26, 40), kRed);
        EXPECT_EQ(px.AtTop(44, 32), kGreen);
        EXPECT_EQ(px.AtTop(38, 24), kGreen);
        EXPECT_EQ(px.AtTop(2, 32), below);
        EXPECT_EQ(px.AtTop(32, 2), below);
        EXPECT_EQ(px.AtTop(61, 60), below);
    }
}

}  // namespace render3d_beside_2d
