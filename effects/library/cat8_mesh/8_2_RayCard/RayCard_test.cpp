// Ray card 8_2_0: schema, the canvas grown by half, the picture on the card at zero rotation (off
// the enlarged canvas a copy, on a resource or group layer the layer in the middle), turns seen
// through the camera, the recorded draws, the card's shading as it turns, and the meshes destroyed
// on DoClear.
#include <gtest/gtest.h>

#include <memory>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat8_mesh/8_2_RayCard/ETEffect_8_2_0_RayCard.h"
#include "effects/library/cat8_mesh/testing/RayCardTestSupport.h"

namespace ray_card_test {
namespace {

using namespace raycardtest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_2_0_RayCard;

class RayCardSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RayCardSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(RayCard, RayCardSchema,
                         ::testing::Values(KeySpec{"8_2_0", &Effect::GetEffectDescription, "<8_2_0>[3DRayCard]", 20240222,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                                                    {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"}}}),
                         KeySpecName);

TEST(RayCard, TheCanvasGrowsByHalfRoundedUp) { ExpectCanvasGrowsByHalf<Effect>("8_2_0"); }

TEST(RayCard, OffTheEnlargedCanvasTheUnturnedCardIsThePicture) {
    ExpectZeroRotationReproducesTheInput<Effect>(
        "8_2_0", {ETClipType::AdjustmentLayer, ETClipType::VectorLayer, ETClipType::TextLayer, ETClipType::CameraLayer,
                  ETClipType::EmptyLayer});
}

TEST(RayCard, OnResourceAndGroupLayersTheCardShowsTheLayerInTheMiddle) {
    ExpectEnlargedCanvasShowsTheLayerInTheMiddle<Effect>("8_2_0", {ETClipType::ResourceLayer, ETClipType::GroupLayer});
}

TEST(RayCard, TurnsAreSeenThroughTheCamera) { ExpectTurnsFollowTheCamera<Effect>("8_2_0"); }

TEST(RayCard, EveryDrawKeepsItsOwnValues) { ExpectEachDrawKeepsItsOwnValues<Effect>("8_2_0", "ETEffect_8_2_0_RayCard"); }

// Turned 60 degrees about x the card faces the camera at cos 60 = 0.5: the picture is shaded by
// 0.55 + 0.45 x 0.5 = 0.775 where the sheen band is far (near the corners), and the band is
// brighter than that.
TEST(RayCard, ATurnedCardIsShadedWithASheen) {
    auto e = MakeLoadedAs<Effect>("8_2_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {48, 48}));
    SetVector(*e, "_Rotation", orvik::Vector4(60, 0, 0, 0));
    const Image out = RenderRoot(*e, Flat(48, 48, {200, 100, 40, 255}));
    int lo = 255, hi = 0;
    long covered = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (out.at(x, y, 3) == 255) {
                ++covered;
                lo = std::min(lo, int(out.at(x, y, 2)));
                hi = std::max(hi, int(out.at(x, y, 2)));
            }
    ASSERT_GT(covered, 200);
    EXPECT_NEAR(lo, 0.775 * 40, 2.0);
    EXPECT_GT(hi, lo + 40);
}

TEST(RayCard, DoClearDestroysTheMeshes) {
    auto e = MakeLoadedAs<Effect>("8_2_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {16, 16}));
    RenderRoot(*e, GradientFixture());
    std::weak_ptr<orvik::gpu::Mesh> mesh = OnlyEntry(e->CachedMeshes()).mesh;
    ASSERT_FALSE(mesh.expired());
    e->DoClear();
    EXPECT_TRUE(mesh.expired());
    EXPECT_EQ(e->CachedMeshes().Count(), 0u);
    // And the next render builds it again.
    EXPECT_LE(MaxDifference(RenderRoot(*e, GradientFixture()), GradientFixture()), 2);
}

TEST(RayCard, TheResultIsRenderedWhateverThePassIndex) {
    auto e = MakeLoadedAs<Effect>("8_2_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {16, 16}));
    e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(GradientFixture()), "");
    for (const int pass : {0, 3, -1}) {
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(e->DoBlit(0, 0, out, pass), ET::ETRenderStatus::Rendered);
        EXPECT_LE(MaxDifference(ReadBack(*out), GradientFixture()), 2);
    }
}

TEST(RayCard, SizesSharingAKeyTextEachGetTheirOwnQuad) {
    ExpectSizesSharingAKeyTextEachGetTheirOwnQuad<Effect>("8_2_0");
}

// A resource layer whose host kept no expand-size record (nothing was enlarged): the card takes
// the output's size rather than failing, its coordinates still pulled in.
TEST(RayCard, WithoutAnExpandSizeRecordTheOutputSizeServes) {
    for (const ETClipType type : {ETClipType::ResourceLayer, ETClipType::GroupLayer}) {
        auto e = MakeLoadedAs<Effect>("8_2_0");
        e->SetFPSParameter(Context(type, {24, 16}));
        const Image out = RenderRoot(*e, PhotoLike(24, 16));
        std::string key;
        ExpectUvRange(*OnlyEntry(e->CachedMeshes(), &key).mesh, 1 / 6.f, 5 / 6.f);
        EXPECT_EQ(key, "2416241622");
        EXPECT_EQ(CountOpaque(out), 24 * 16);  // the quad fills the output
    }
}

}  // namespace
}  // namespace ray_card_test
