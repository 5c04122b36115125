// 3D ray 8_0_0: schema, the canvas grown by half, where the quad's sizes come from and its
// texture coordinates (pulled in except on vector layers), the hexagonal pattern made once into a
// persistent texture of the preview or layer size and freed on DoClear, the pattern brightening the
// card, turns seen through the camera and the recorded draws.
#include <gtest/gtest.h>

#include <memory>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat8_mesh/8_0_Ray/ETEffect_8_0_0_Ray.h"
#include "effects/library/cat8_mesh/testing/RayCardTestSupport.h"

namespace ray_test {
namespace {

using namespace raycardtest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_0_0_Ray;
const char* const kShader = "ETEffect_8_0_0_Ray";
const char* const kPatternShader = "ETEffect_5_29_0_HexagonalArray";

class RaySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RaySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Ray, RaySchema,
                         ::testing::Values(KeySpec{"8_0_0", &Effect::GetEffectDescription, "<8_0_0>[3DRay]", 20240204,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                                                    {"_InputTex1", ETParamType::AutoCreateInput, "null", "底纹"},
                                                    {"_InputTexNoise", ETParamType::UrlInput, "null", "随机"},
                                                    {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "旋转"}}}),
                         KeySpecName);

void WithNoise(Effect& e) { SetTexture(e, "_InputTexNoise", MakeTexture(NoisePicture())); }

std::shared_ptr<Effect> Made(ETClipType type, Vector2Int preview) {
    auto e = MakeLoadedAs<Effect>("8_0_0");
    e->SetFPSParameter(Context(type, preview));
    SetTexture(*e, "_InputTexNoise", MakeTexture(NoisePicture()));
    return e;
}

TEST(Ray, TheCanvasGrowsByHalfRoundedUp) { ExpectCanvasGrowsByHalf<Effect>("8_0_0"); }

// The layer of 1080 x 1920 grown to 1620 x 2880: the key of both sizes and the 2 x 2 grid, the
// central 1 / 1.5 of the input, the pattern of the layer's own size.
TEST(Ray, OnAResourceLayerTheQuadHasTheLayerSizeOnTheEnlargedCanvas) {
    auto r = EnlargedRig<Effect>("8_0_0", {1080, 1920});
    ASSERT_EQ(r.E.x, 1620);
    ASSERT_EQ(r.E.y, 2880);
    SetTexture(*r.effect, "_InputTexNoise", MakeTexture(NoisePicture()));
    SetTexture(*r.effect, "_InputTex", MakeTexture(Flat(8, 8, {10, 20, 30, 255})));
    RenderInto(*r.effect, MakeTarget(r.E.x, r.E.y));
    std::string key;
    const auto& entry = OnlyEntry(r.effect->CachedMeshes(), &key);
    EXPECT_EQ(key, "108019201620288022");
    ExpectUvRange(*entry.mesh, 1.0f / 6.0f, 5.0f / 6.0f);
    EXPECT_FLOAT_EQ(entry.mesh->vertices()[1].x, 540.0f);
    EXPECT_FLOAT_EQ(entry.mesh->vertices()[1].y, 960.0f);
    ASSERT_NE(r.effect->PatternTexture(), nullptr);
    EXPECT_EQ(r.effect->PatternTexture()->width(), 1080);
    EXPECT_EQ(r.effect->PatternTexture()->height(), 1920);
}

// Elsewhere both sizes are the output's (a group layer too, its record notwithstanding); the
// coordinates span 0 to 1 on vector and text layers only.
TEST(Ray, OffResourceLayersBothSizesAreTheOutputs) {
    struct Case {
        ETClipType type;
        float lo, hi;
    };
    const Case cases[] = {{ETClipType::VectorLayer, 0, 1},
                          {ETClipType::TextLayer, 0, 1},
                          {ETClipType::AdjustmentLayer, 1 / 6.f, 5 / 6.f},
                          {ETClipType::GroupLayer, 1 / 6.f, 5 / 6.f},
                          {ETClipType::EmptyLayer, 1 / 6.f, 5 / 6.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto r = EnlargedRig<Effect>("8_0_0", {20, 12}, c.type);
        SetTexture(*r.effect, "_InputTexNoise", MakeTexture(NoisePicture()));
        RenderRoot(*r.effect, GradientFixture(), 24, 16);
        std::string key;
        ExpectUvRange(*OnlyEntry(r.effect->CachedMeshes(), &key).mesh, c.lo, c.hi);
        EXPECT_EQ(key, "2416241622");
    }
}

// The card at zero rotation on an adjustment layer shows the central 1 / 1.5 of the input; the
// pattern only brightens it, and brightens some of it.
TEST(Ray, ThePatternBrightensTheCardOnBothFixtures) {
    for (const Image& in : {GradientFixture(), PhotoLike()}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = Made(ETClipType::AdjustmentLayer, {in.w, in.h});
        const Image out = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(out, in), 10);
        long brighter = 0;
        int worst = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const auto want = SampleBilinearClamped(in, ((x + 0.5) / out.w - 0.5) / 1.5 + 0.5,
                                                        ((y + 0.5) / out.h - 0.5) / 1.5 + 0.5);
                EXPECT_NEAR(out.at(x, y, 3), want[3] * 255, 2.0);
                int gain = 0;
                for (int c = 0; c < 3; ++c) {
                    const int d = int(out.at(x, y, c)) - int(std::lround(want[static_cast<size_t>(c)] * 255));
                    worst = std::min(worst, d);
                    gain = std::max(gain, d);
                }
                brighter += gain > 8;
            }
        EXPECT_GE(worst, -2);
        EXPECT_GT(brighter, out.w * out.h / 20);
    }
}

// The pattern is drawn once per lifetime into the root's persistent texture (the preview's size
// without an expand-size record) and handed to every draw as "_InputTex1"; DoClear frees it and
// destroys the meshes, and the next render makes both again.
TEST(Ray, ThePatternIsMadeOnceAndFreedOnDoClear) {
    auto e = Made(ETClipType::AdjustmentLayer, {40, 30});
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    const auto pattern = e->PatternTexture();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->width(), 40);
    EXPECT_EQ(pattern->height(), 30);
    RenderRoot(*e, GradientFixture());
    EXPECT_EQ(e->PatternTexture(), pattern);
    const auto made = rec.DrawsOf(kPatternShader);
    ASSERT_EQ(made.size(), 1u);
    // The pattern's settings: white cells of size 0.6 at scale 0.03, radius and feather 0, drawn
    // alone (blend mode -1), smoothing 0.05, at (1, 1), no randomness.
    EXPECT_EQ(made[0].target.id, pattern.get());
    EXPECT_EQ(made[0].Int("_BlendMode"), -1);
    EXPECT_EQ(made[0].Int("_Type"), 0);
    EXPECT_FLOAT_EQ(made[0].Float("_Size"), 0.6f);
    EXPECT_FLOAT_EQ(made[0].Float("_Scale"), 0.03f);
    EXPECT_FLOAT_EQ(made[0].Float("_Radius"), 0.0f);
    EXPECT_FLOAT_EQ(made[0].Float("_Smooth"), 0.05f);
    EXPECT_FLOAT_EQ(made[0].Float("_Intensity"), 0.0f);
    EXPECT_FLOAT_EQ(made[0].Float("_RandomSize"), 0.0f);
    const orvik::Vector4 at = made[0].Vector("_Position"), colour = made[0].Vector("_Color");
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(colour.x * colour.y * colour.z * colour.w, 1.0f);
    const auto draws = rec.MeshDrawsOf(kShader);
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& d : draws) EXPECT_EQ(d.Texture("_InputTex1").id, pattern.get());

    std::weak_ptr<orvik::gpu::Mesh> mesh = OnlyEntry(e->CachedMeshes()).mesh;
    std::weak_ptr<orvik::gpu::RenderTexture> weakPattern = pattern;
    e->DoClear();
    EXPECT_EQ(e->PatternTexture(), nullptr);
    EXPECT_TRUE(mesh.expired());
    EXPECT_EQ(e->CachedMeshes().Count(), 0u);
    RenderRoot(*e, GradientFixture());
    EXPECT_EQ(rec.DrawsOf(kPatternShader).size(), 2u);
    EXPECT_NE(e->PatternTexture(), nullptr);
    EXPECT_EQ(e->CachedMeshes().Count(), 1u);
}

TEST(Ray, TurnsAreSeenThroughTheCamera) { ExpectTurnsFollowTheCamera<Effect>("8_0_0", WithNoise); }

TEST(Ray, EveryDrawKeepsItsOwnValues) { ExpectEachDrawKeepsItsOwnValues<Effect>("8_0_0", kShader, WithNoise); }

TEST(Ray, TheResultIsRenderedWhateverThePassIndex) {
    auto e = Made(ETClipType::VectorLayer, {16, 16});
    e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(GradientFixture()), "");
    for (const int pass : {0, 7, -1}) {
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(e->DoBlit(0, 0, out, pass), ET::ETRenderStatus::Rendered);
        EXPECT_GT(CountOpaque(ReadBack(*out)), 200);
    }
}

TEST(Ray, SizesSharingAKeyTextEachGetTheirOwnQuad) {
    ExpectSizesSharingAKeyTextEachGetTheirOwnQuad<Effect>("8_0_0", WithNoise);
}

}  // namespace
}  // namespace ray_test
