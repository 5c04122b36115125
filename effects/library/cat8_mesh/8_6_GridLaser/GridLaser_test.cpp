// Grid laser 8_6_0: schema, the canvas grown by half, the picture on the card at zero rotation (off
// the enlarged canvas a copy, on a resource or group layer the layer in the middle), turns seen
// through the camera, the recorded draws, the laser grid lighting up as the card turns, and the
// meshes kept across DoClear and destroyed on DoRelease.
#include <gtest/gtest.h>

#include <memory>

#include "effects/library/cat8_mesh/8_6_GridLaser/ETEffect_8_6_0_GridLaser.h"
#include "effects/library/cat8_mesh/testing/RayCardTestSupport.h"

namespace grid_laser_test {
namespace {

using namespace raycardtest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_6_0_GridLaser;

class GridLaserSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GridLaserSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(GridLaser, GridLaserSchema,
                         ::testing::Values(KeySpec{"8_6_0", &Effect::GetEffectDescription, "<8_6_0>[3D GridLaser]",
                                                   20240314,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                                                    {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"}}}),
                         KeySpecName);

TEST(GridLaser, TheCanvasGrowsByHalfRoundedUp) { ExpectCanvasGrowsByHalf<Effect>("8_6_0"); }

TEST(GridLaser, OffTheEnlargedCanvasTheUnturnedCardIsThePicture) {
    ExpectZeroRotationReproducesTheInput<Effect>(
        "8_6_0", {ETClipType::AdjustmentLayer, ETClipType::VectorLayer, ETClipType::TextLayer, ETClipType::CameraLayer,
                  ETClipType::EmptyLayer});
}

TEST(GridLaser, OnResourceAndGroupLayersTheCardShowsTheLayerInTheMiddle) {
    ExpectEnlargedCanvasShowsTheLayerInTheMiddle<Effect>("8_6_0", {ETClipType::ResourceLayer, ETClipType::GroupLayer});
}

TEST(GridLaser, TurnsAreSeenThroughTheCamera) { ExpectTurnsFollowTheCamera<Effect>("8_6_0"); }

TEST(GridLaser, EveryDrawKeepsItsOwnValues) {
    ExpectEachDrawKeepsItsOwnValues<Effect>("8_6_0", "ETEffect_8_6_0_GridLaser");
}

// Turned 60 degrees about x (facing 0.5) a dark grey card (40) shows 40 x (0.6 + 0.4 x 0.5) = 32
// between the grid lines and the cyan laser (green at full) on them.
TEST(GridLaser, TheLaserGridLightsUpAsTheCardTurns) {
    auto e = MakeLoadedAs<Effect>("8_6_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {96, 96}));
    SetVector(*e, "_Rotation", orvik::Vector4(60, 0, 0, 0));
    const Image out = RenderRoot(*e, Flat(96, 96, {40, 40, 40, 255}));
    long between = 0, onLines = 0, other = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            if (out.at(x, y, 3) != 255) continue;
            const int r = out.at(x, y, 0), g = out.at(x, y, 1);
            if (std::abs(r - 32) <= 2 && std::abs(g - 32) <= 2)
                ++between;
            else if (g >= 250)
                ++onLines;
            else
                ++other;  // the soft edges of the lines
        }
    EXPECT_GT(between, 500);
    EXPECT_GT(onLines, 100);
    EXPECT_LT(other, between);
}

TEST(GridLaser, MeshesSurviveDoClearAndGoOnDoRelease) {
    auto e = MakeLoadedAs<Effect>("8_6_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {16, 16}));
    RenderRoot(*e, GradientFixture());
    std::weak_ptr<orvik::gpu::Mesh> mesh = OnlyEntry(e->CachedMeshes()).mesh;
    e->DoClear();
    EXPECT_FALSE(mesh.expired());
    EXPECT_EQ(e->CachedMeshes().Count(), 1u);
    e->DoRelease();
    EXPECT_TRUE(mesh.expired());
    EXPECT_EQ(e->CachedMeshes().Count(), 0u);
}

TEST(GridLaser, SizesSharingAKeyTextEachGetTheirOwnQuad) {
    ExpectSizesSharingAKeyTextEachGetTheirOwnQuad<Effect>("8_6_0");
}

}  // namespace
}  // namespace grid_laser_test
