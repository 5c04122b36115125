// The RGB split 3_40_0 in an effect-package layer, through the host's path: the layer asks the
// effect for its enlargement, renders it on the enlarged canvas and the effect rescales its
// strength to that canvas, so the displaced channels land in the added border.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "support/PackageLayerTestSupport.h"
#include "support/PixelReadback.h"
#include "support/PoolTextures.h"
#include "support/TaskAwait.h"

namespace rgb_split_host_test {

using Px = std::array<int, 4>;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;

class RGBSplitInPackageLayer : public packagelayertest::PackageLayerTest {
protected:
    RGBSplitInPackageLayer() : PackageLayerTest({64.0f, 64.0f}) {}
    // A square 2D layer of `size` pixels filling a project of that size, default 2D camera, at
    // time 0 of a one-second clip at 25 frames a second.
    static std::shared_ptr<ZRLayerParameters> Frame(int size) {
        const auto s = static_cast<float>(size);
        return LayerFrame(s, s);
    }
};

// One track, one clip, 3_40_0 reading the chain's image (MainInput), strength 0.25 at angle 0,
// red as the centre channel, the normal look.
const char* kPackage =
    R"({"pkgTracks": [{"pkgTrackGuid": "t0", "pkgClips": [{"pkgClipGuid": "c0", "pkgEffects": [)"
    R"({"pkgEffectName": "3_40_0", "pkgEffectGuid": "s", "pkgParameters": [)"
    R"({"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""},)"
    R"({"pkgParamKey": "_Strength", "pkgParamType": 0, "pkgParamValue": "0.25"},)"
    R"({"pkgParamKey": "_Angle", "pkgParamType": 0, "pkgParamValue": "0"},)"
    R"({"pkgParamKey": "_Type", "pkgParamType": 1, "pkgParamValue": "0"},)"
    R"({"pkgParamKey": "_Mode", "pkgParamType": 1, "pkgParamValue": "0"}],)"
    R"( "pkgAfterParameteres": []}]}]}]})";

TEST_F(RGBSplitInPackageLayer, TheSplitChannelsFillTheEnlargedCanvas) {
    layer_ = std::make_shared<ZRModrelEffectRenderLayer>();
    ASSERT_TRUE(Await(layer_->Prepare(kPackage)));
    layer_->currentFrameParameters(Frame(1000));
    ZRExpandSizeEntity sizes;
    sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
        sizes.privExpandedSizeInProject = {1000, 1000};
    layer_->RenderExpandSize(sizes.Copy());
    // Ratio |0.25| x 2 + 1 = 1.5.
    EXPECT_EQ(layer_->CalCurrentExpandSize(sizes), Vector2Int(1500, 1500));
    EXPECT_EQ(sizes.expandedSizeInProject, Vector2Int(1500, 1500));

    // A white 30 x 30 layer: on the enlarged canvas it fills the centre 20 x 20 (columns 5 to 24).
    // The strength becomes 0.5 - 0.5 / 1.5 = 1/6 of the canvas, 5 of its 30 pixels: green moves
    // right to columns 10 to 29, blue left to columns 0 to 19, red stays (the unrescaled 0.25
    // would move them by 7.5 pixels, turning columns 11 and 18 magenta and yellow).
    auto src = cat3test::TargetHolding(cat3test::Flat(30, 30, {255, 255, 255, 255}));
    auto target = orvik::gpu::RenderTexture::Make(30, 30);
    const auto [scale, wrote] = Await(layer_->RenderAsChildEffect(src, target, Vector2(1.0f, 1.0f), Vector2(30.0f, 30.0f)));
    EXPECT_TRUE(wrote);
    EXPECT_EQ(scale, Vector2(1.5f, 1.5f));
    const auto px = ReadBack(target);
    struct Probe {
        int x;
        Px want;
    };
    const std::vector<Probe> probes = {
        {2, {0, 0, 255, 255}},      {7, {255, 0, 255, 255}},  {8, {255, 0, 255, 255}},  {11, {255, 255, 255, 255}},
        {15, {255, 255, 255, 255}}, {18, {255, 255, 255, 255}}, {21, {255, 255, 0, 255}}, {22, {255, 255, 0, 255}},
        {27, {0, 255, 0, 255}},
    };
    for (const Probe& p : probes) {
        const std::array<int, 4> got = px.AtTop(p.x, 15);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], p.want[k], 3) << "column " << p.x << " channel " << k;
    }
    // Above and below the layer nothing is displaced into the border.
    const std::array<int, 4> above = px.AtTop(15, 2);
    EXPECT_EQ(above[3], 0);
    EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
}

}  // namespace rgb_split_host_test
