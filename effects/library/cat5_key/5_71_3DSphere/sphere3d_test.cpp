// The 3D sphere 5_71_0 and 5_71_1: schemas, the anti-aliasing draws, "_Size", and the silhouette
// against a CPU ray-sphere reference.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_71_3DSphere/ET3DSphereEffects.h"
#include "effects/library/cat5_key/testing/Curved3DTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace sphere3d_test {
namespace {

using namespace efftest;
using namespace curvedtest;
using ET::ETParamType;

class Sphere3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(Sphere3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Sphere3D, Sphere3DSchema,
    ::testing::Values(
        KeySpec{"5_71_0", &ET::ETEffect_5_71_0_3DSphere::GetEffectDescription, "<5_71_0>[3D 球体]", 20230417,
                SphereRows()},
        KeySpec{"5_71_1", &ET::ETEffect_5_71_1_3DSphere::GetEffectDescription, "<5_71_1>[3D 球体]", 20240814,
                Reordered(SphereRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_ScaleNext", "_Rotation", "_ColorA", "_Opacity",
                           "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC", "_Rotation2",
                           "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                          {kRepeatRow, {"_Mode", ETParamType::Int, "1", "抗锯齿", Style::List, 0, 0, kOnOff},
                           kMirror1, kIntensity0})}),
    KeySpecName);

TEST(Curved3D, SphereDrawsItsPassesIntoItsTargets) {
    ExpectDrawsItsPassesIntoItsTargets({
        // post passes: pass 0, then 1 into a same-size temporary and 2 back, unless off
        {"5_71_0", 0, -1, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_71_0", 1, -1, -1, 20, 12, {{0, 20, 12, true}, {1, 20, 12, false}, {2, 20, 12, true}}},
        // fixed supersampling: 1.25 x 101 = 126.25, 1.25 x 75 = 93.75
        {"5_71_1", 1, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
        {"5_71_1", 0, -1, -1, 101, 75, {{0, 101, 75, true}}},
    });
}

TEST(Curved3D, PostPassesStartAgainFromTheLayerOnTheNextRender) {
    auto e = MakeLoaded("5_71_0");
    SetInt(*e, "_Mode", 1);
    auto tex = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", tex);
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].Texture("_InputTex").id, tex.get());
}

TEST(Curved3D, SphereSizeVectorFollowsItsForm) {
    // three-axis from "_ScaleNext" and the Vector4 "_Scale": (2, 1, 6, min)
    ExpectSizeVectorFollowsItsForm({
        {"5_71_1", "_Scale", 2, {1, 0.5f, 3, 0}, 0, {2, 1, 6, 1}},
        {"5_71_1", "_Scale", 0.5, {4, 2, -2, 0}, 0, {2, 1, -1, -1}},
    });
}

TEST(Curved3D, SphereSilhouetteMatchesTheCpuShape) { ExpectSilhouetteMatchesTheCpuShape("5_71_0", false); }

TEST(Curved3D, TextureOnlyShowsThePictureAndDepthGrowsWithDistance) {
    const Image red = MakeImage(16, 16, [](int, int) -> std::array<int, 4> { return {255, 0, 0, 255}; });
    {
        auto e = MakeLoaded("5_71_0");
        SetInt(*e, "_Type", 0);
        const Image out = RenderRoot(*e, red, 64, 64);
        EXPECT_EQ(out.at(32, 32, 0), 255);
        EXPECT_EQ(out.at(32, 32, 1), 0);
        EXPECT_EQ(out.at(32, 32, 2), 0);
        EXPECT_EQ(out.at(0, 0, 3), 0);
    }
    {
        // Depth: the disc's centre is nearer to the camera (t = 7) than a point near its rim.
        auto e = MakeLoaded("5_71_1");
        SetInt(*e, "_Type", 3);
        SetInt(*e, "_Mode", 0);
        const Image out = RenderRoot(*e, red, 128, 128);
        const int centre = out.at(64, 64, 0), nearRim = out.at(64 + 20, 64, 0);
        EXPECT_EQ(out.at(64 + 20, 64, 3), 255);
        EXPECT_GT(nearRim, centre + 5);
    }
}

TEST(Curved3D, TransparentTilingLeavesNothingBeyondThePicture) {
    // The picture at a fifth of the front face: face coordinate f (0..1) shows the texture at
    // (f - 0.5) / 0.2 + 0.5. The pixel 14 to the right of the centre of a 128 square meets the unit
    // sphere near x = 0.54 (f = 0.77, picture coordinate 1.85): beyond the picture. "_Repeat" 2
    // leaves it transparent; tiling (1) repeats the red picture there.
    const Image red = MakeImage(8, 8, [](int, int) -> std::array<int, 4> { return {255, 0, 0, 255}; });
    for (int repeat : {2, 1}) {
        SCOPED_TRACE(repeat);
        auto e = MakeLoaded("5_71_1");
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Mode", 0);
        SetInt(*e, "_Repeat", repeat);
        SetVector(*e, "_Scale1", {0.2f, 0.2f, 0, 0});
        const Image out = RenderRoot(*e, red, 128, 128);
        EXPECT_EQ(out.at(64, 64, 3), 255);
        EXPECT_EQ(out.at(64, 64, 0), 255);
        EXPECT_EQ(out.at(64, 64, 1), 0);
        if (repeat == 2) {
            EXPECT_EQ(out.at(64 + 14, 64, 3), 0);
        } else {
            EXPECT_EQ(out.at(64 + 14, 64, 3), 255);
            EXPECT_EQ(out.at(64 + 14, 64, 0), 255);
            EXPECT_EQ(out.at(64 + 14, 64, 1), 0);
        }
    }
}

TEST(Curved3D, SphereRendersA128Fixture) {
    for (const char* key : {"5_71_0", "5_71_1"}) ExpectRendersA128Fixture(key, true);
}

}  // namespace
}  // namespace sphere3d_test
