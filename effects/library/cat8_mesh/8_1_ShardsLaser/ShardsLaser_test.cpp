// Shards laser 8_1_2: schema, the canvas grown by half, the ambient-sample transform and the
// stretch kept away from zero, "_Mode" 0 against "_Mode" 1 with a neutral clip transform, where
// the quad's sizes and texture coordinates come from, the lighting of pass 0 through the finish of
// pass 2 against hand-computed colours, the finish's roll-off, the glow or pass 2 by "_Type", and
// every temporary released.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat8_mesh/8_1_ShardsLaser/ETEffect_8_1_2_ShardsLaser.h"
#include "effects/library/cat8_mesh/testing/RayCardTestSupport.h"

namespace shards_laser_test {
namespace {

using namespace raycardtest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_1_2_ShardsLaser;
using orvik::Vector4;
const char* const kShader = "ETEffect_8_1_2_ShardsLaser";

ParamSpec IntSlider(const char* key, const char* value, const char* label, double min, double max) {
    return {key, ETParamType::Int, value, label, Style::Slider, min, max};
}

class ShardsLaserSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ShardsLaserSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ShardsLaser, ShardsLaserSchema,
    ::testing::Values(KeySpec{"8_1_2",
                              &Effect::GetEffectDescription,
                              "<8_1_2>[shadergraph2shader]",
                              20240220,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                               {"_InputTexNoise", ETParamType::UrlInput, "null", "随机"},
                               {"_InputTexG", ETParamType::UrlInput, "null", "渐变杂色"},
                               IntSlider("_Mode", "0", "3D开关", 0, 1),
                               {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
                               {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "角度"},
                               DoubleSlider("_Scale", "1", "大小", 0.01, 10),
                               {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                               {"_Rotation1", ETParamType::Vector4, "(0, -30, 0, 0)", "光源方向"},
                               DoubleSlider("_Intensity", "0.3", "漫反射影响", 0, 1),
                               DoubleSlider("_Strength", "1", "反光强度", 0, 1),
                               DoubleSlider("_Smooth", "0.3", "材质粗糙程度", 0.01, 1),
                               DoubleSlider("_Depth", "0.2", "法线深度", 0, 10),
                               DoubleSlider("_Scale2", "0.03", "法线缩放", 0.001, 10),
                               {"_Stretch2", ETParamType::Vector4, "(1, 1, 1, 1)", "法线拉伸"},
                               DoubleSlider("_Diffusion", "3", "分散", 0, 3),
                               DoubleSlider("_Offset", "0", "颜色偏移", 0, 10),
                               DoubleSlider("_Warp", "0", "颜色扭曲", 0, 10),
                               DoubleSlider("_Angle", "45", "颜色旋转", 0, 360),
                               DoubleSlider("_Size", "2", "大小", 0, 10),
                               DoubleSlider("_TileSize", "2", "扭曲缩放", 0.01, 10),
                               IntSlider("_Type", "1", "后处理开关", 0, 1),
                               DoubleSlider("_BlurSize", "15", "发光程度", 0, 100)}}),
    KeySpecName);

void WithTextures(Effect& e) {
    SetTexture(e, "_InputTexNoise", MakeTexture(NoisePicture()));
    SetTexture(e, "_InputTexG", MakeTexture(NoisePicture()));
}

std::shared_ptr<Effect> Made(ETClipType type, Vector2Int preview) {
    auto e = MakeLoadedAs<Effect>("8_1_2");
    e->SetFPSParameter(Context(type, preview));
    WithTextures(*e);
    return e;
}

void ExpectVector(const Vector4& got, const Vector4& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
    EXPECT_NEAR(got.w, want.w, tol);
}

TEST(ShardsLaser, TheCanvasGrowsByHalfRoundedUp) { ExpectCanvasGrowsByHalf<Effect>("8_1_2"); }

TEST(ShardsLaser, TheAmbientSampleMovesScalesAndTurnsByHand) {
    // w 100, posM (50, -20, 100): posA (0.5, -0.2); scalA.x = 2 (100 / 100 + 1) cos 60 x 5 = 10;
    // scalA.y = 3 cos 60 x 5 = 7.5; rotA = -30; z and w untouched.
    Vector4 posA(9, 9, 9, 9), scalA(8, 8, 8, 8);
    float rotA = 0;
    Effect::CalculateAmbientSample(100, {50, -20, 100, 0}, {2, 3, 0, 0}, {60, 60, 30, 0}, posA, scalA, rotA);
    ExpectVector(posA, {0.5f, -0.2f, 9, 9});
    ExpectVector(scalA, {10, 7.5f, 8, 8}, 1e-4f);
    EXPECT_FLOAT_EQ(rotA, -30);
    // A turn of 90 degrees about y flattens the x scale (cos 90 = 0 up to the float of pi).
    Effect::CalculateAmbientSample(10, {0, 0, 0, 0}, {1, 1, 0, 0}, {0, 90, 0, 0}, posA, scalA, rotA);
    EXPECT_NEAR(scalA.x, 0, 1e-5);
    EXPECT_NEAR(scalA.y, 5, 1e-5);
}

TEST(ShardsLaser, StretchTimesScaleIsKeptAwayFromZeroWithItsSign) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0, 1e-5f}, {-0.0f, 1e-5f}, {2e-6f, 1e-5f}, {-2e-6f, -1e-5f}, {-3, -3}, {0.5f, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Effect::AwayFromZero(c.in), c.out) << c.in;
}

// "_Mode" 1 with a clip transform of zero position and rotation and unit scale: the ambient sample's
// position and scale are those of "_Mode" 0, its rotation the opposite; the quad is drawn
// untransformed where "_Mode" 0 moves, turns and stretches it; the light is compensated by the
// rotation in "_Mode" 1 only.
TEST(ShardsLaser, FollowingTheLayerWithANeutralTransformOnlyFlipsTheAmbientTurn) {
    const Vector4 pos(5, 6, 7, 0), rot(10, 20, 30, 0);
    const int w = 32;
    orvik::gpu::DrawRecorder rec;
    for (const int mode : {0, 1}) {
        auto e = Made(ETClipType::AdjustmentLayer, {w, 16});
        auto ctx = Context(ETClipType::AdjustmentLayer, {w, 16});
        ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(1, 1, 1, 1);
        e->SetFPSParameter(ctx);
        SetInt(*e, "_Mode", mode);
        SetVector(*e, "_Position", pos);
        SetVector(*e, "_Rotation", rot);
        SetVector(*e, "_Stretch", {2, 3, 4, 1});
        SetDouble(*e, "_Scale", 0.5);
        SetInt(*e, "_Type", 0);
        RenderRoot(*e, Flat(w, 16, {100, 100, 100, 255}));
    }
    const auto draws = rec.MeshDrawsOf(kShader);
    ASSERT_EQ(draws.size(), 2u);
    const double k = 3.14159265358979 / 180.0;
    // scalM = (1, 1.5): scalA.x = 1 (7 / 32 + 1) cos(20) x 5, scalA.y = 1.5 cos(10) x 5.
    const Vector4 scal3(float((7.0 / w + 1) * std::cos(20 * k) * 5), float(1.5 * std::cos(10 * k) * 5), 1, 1);
    for (const auto& d : draws) {
        ExpectVector(d.Vector("_Position3"), {0.05f, 0.06f, 0, 0});
        ExpectVector(d.Vector("_Scale3"), scal3, 1e-4f);
        ExpectVector(d.Vector("_Direction"), {0, 0, 1, 0});
        ExpectVector(d.Vector("_Color"), {1, 1, 1, 1});
        ExpectCardCamera(d, {w, 16}, {w, 16});
    }
    EXPECT_FLOAT_EQ(draws[0].Float("_Rotation3"), 30);
    EXPECT_FLOAT_EQ(draws[1].Float("_Rotation3"), -30);
    ExpectVector(draws[0].Vector("_Rotation1"), {0, -30, 0, 0});
    ExpectVector(draws[1].Vector("_Rotation1"), {-10, -50, -30, 0});

    // Mode 0: the model is T(pos) E(-rot) S(1, 1.5, 2); mode 1: the identity.
    const Vector4 p(1, 1, 1, 1);
    const orvik::Vector3 turned = EulerApplied({-10, -20, -30}, {1, 1.5f, 2});
    const Vector4 m0 = draws[0].model * p, m1 = draws[1].model * p;
    ExpectVector(m0, {turned.x + 5, turned.y + 6, turned.z + 7, 1}, 1e-4f);
    ExpectVector(m1, {1, 1, 1, 1});
}

// A clip transform in "_Mode" 1 adds its position and rotation and multiplies the scale.
TEST(ShardsLaser, FollowingTheLayerTakesTheClipTransform) {
    orvik::gpu::DrawRecorder rec;
    auto e = MakeLoadedAs<Effect>("8_1_2");
    auto ctx = Context(ETClipType::AdjustmentLayer, {40, 20});
    ctx.SPTR.currentPosition.pkgValue_Vector4 = ET::ETVector4Entity(100, -50, 40, 0);
    ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 60, 15, 0);
    ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(2, 4, 1, 1);
    e->SetFPSParameter(ctx);
    WithTextures(*e);
    SetInt(*e, "_Mode", 1);
    SetVector(*e, "_Rotation", {0, 0, 5, 0});
    SetInt(*e, "_Type", 0);
    RenderRoot(*e, Flat(40, 20, {100, 100, 100, 255}));
    const auto draws = rec.MeshDrawsOf(kShader);
    ASSERT_EQ(draws.size(), 1u);
    // posM (100, -50, 40); scalM (2, 4); rotM (0, 60, 20).
    ExpectVector(draws[0].Vector("_Position3"), {1, -0.5f, 0, 0});
    ExpectVector(draws[0].Vector("_Scale3"), {float(2 * (40.0 / 40 + 1) * 0.5 * 5), 20, 1, 1}, 1e-4f);
    EXPECT_FLOAT_EQ(draws[0].Float("_Rotation3"), -20);
    ExpectVector(draws[0].Vector("_Rotation1"), {0, -90, -20, 0});
}

// A zero scale reaches neither the model nor the ambient sample as zero.
TEST(ShardsLaser, AZeroScaleBecomesATinyOne) {
    orvik::gpu::DrawRecorder rec;
    auto e = Made(ETClipType::AdjustmentLayer, {16, 16});
    SetDouble(*e, "_Scale", 0);
    SetInt(*e, "_Type", 0);
    RenderRoot(*e, GradientFixture());
    const auto draws = rec.MeshDrawsOf(kShader);
    ASSERT_EQ(draws.size(), 1u);
    const Vector4 x = draws[0].model * Vector4(1, 0, 0, 0), y = draws[0].model * Vector4(0, 1, 0, 0);
    EXPECT_NEAR(x.x, 1e-5, 1e-9);
    EXPECT_NEAR(y.y, 1e-5, 1e-9);
    EXPECT_NEAR(draws[0].Vector("_Scale3").x, 5e-5, 1e-9);
}

// Sizes from the record on a resource layer only; the coordinates pulled in by 1.5 on resource and
// group layers, not on others.
TEST(ShardsLaser, SizesAndTextureCoordinatesByLayer) {
    struct Case {
        ETClipType type;
        const char* key;
        float lo, hi;
    };
    const Case cases[] = {{ETClipType::ResourceLayer, "2012301822", 1 / 6.f, 5 / 6.f},
                          {ETClipType::GroupLayer, "3018301822", 1 / 6.f, 5 / 6.f},
                          {ETClipType::AdjustmentLayer, "3018301822", 0, 1},
                          {ETClipType::VectorLayer, "3018301822", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto r = EnlargedRig<Effect>("8_1_2", {20, 12}, c.type);
        WithTextures(*r.effect);
        RenderRoot(*r.effect, EnlargedInput(r.O, r.E));
        std::string key;
        ExpectUvRange(*OnlyEntry(r.effect->CachedMeshes(), &key).mesh, c.lo, c.hi);
        EXPECT_EQ(key, c.key);
    }
}

// With "_Depth" 0 the relief is flat (normal (0, 0, 1)) and with "_Strength" 0 there is no
// highlight: pass 0 shades the picture by 1 - _Intensity (1 - cos of the light's angle from the
// normal), and pass 2 passes values up to 0.8 unchanged. The light is (0, 0, 1) turned by the
// Euler angles of "_Rotation1": cos 60 = 0.5 for (0, -60, 0). In "_Mode" 1 the card's own
// rotation is taken off the light: rotation (0, 30, 0) with light (0, -30, 0) lights as -60.
TEST(ShardsLaser, TheFlatReliefIsLitByTheLightDirection) {
    struct Case {
        int mode;
        Vector4 light, rot;
        double intensity, factor;
    };
    const Case cases[] = {{0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1.0, 1.0},
                          {0, {0, -60, 0, 0}, {0, 0, 0, 0}, 1.0, 0.5},
                          {0, {0, -60, 0, 0}, {0, 0, 0, 0}, 0.3, 0.85},
                          {0, {60, 0, 0, 0}, {0, 0, 0, 0}, 1.0, 0.5},
                          {1, {0, -30, 0, 0}, {0, 30, 0, 0}, 1.0, 0.5}};
    const Image in = Flat(24, 16, {160, 120, 80, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.light.x) + " " + std::to_string(c.light.y));
        auto e = Made(ETClipType::AdjustmentLayer, {24, 16});
        SetInt(*e, "_Type", 0);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Depth", 0);
        SetDouble(*e, "_Strength", 0);
        SetDouble(*e, "_Intensity", c.intensity);
        SetVector(*e, "_Rotation1", c.light);
        SetVector(*e, "_Rotation", c.rot);
        const Image out = RenderRoot(*e, in);
        Image want = Flat(24, 16, {int(std::lround(160 * c.factor)), int(std::lround(120 * c.factor)),
                                   int(std::lround(80 * c.factor)), 255});
        // In "_Mode" 1 the quad itself stays unturned and still fills the output.
        EXPECT_LE(MaxDifference(out, want), 2);
    }
}

// Pass 2 over an 8-bit picture: up to 0.8 unchanged, above rolled off to
// 0.8 + 0.2 (1 - exp(-(v - 0.8) / 0.2)): 1.0 gives 0.9264 (236), 0.9 gives 0.8787 (224).
TEST(ShardsLaser, TheFinishRollsOffAboveFourFifths) {
    auto e = Made(ETClipType::AdjustmentLayer, {4, 1});
    const Image in = MakeImage(4, 1, [](int x, int) -> std::array<int, 4> {
        const int v[4] = {51, 204, 230, 255};
        return {v[x], v[3 - x], 0, 255};
    });
    e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(in), "");
    auto out = MakeTarget(4, 1);
    EXPECT_EQ(e->ET::ETEffect::DoBlit(0, 0, out, 2), ET::ETRenderStatus::Rendered);
    const Image got = ReadBack(*out);
    const auto finish = [](int byte) {
        const double v = byte / 255.0;
        return v <= 0.8 ? v * 255 : (0.8 + 0.2 * (1 - std::exp(-(v - 0.8) / 0.2))) * 255;
    };
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR(got.at(x, 0, 0), finish(in.at(x, 0, 0)), 1.0) << x;
        EXPECT_NEAR(got.at(x, 0, 1), finish(in.at(x, 0, 1)), 1.0) << x;
        EXPECT_EQ(got.at(x, 0, 3), 255);
    }
    EXPECT_NEAR(got.at(3, 0, 0), 236, 1.0);
}

// "_Type" 0: the quad goes into a float temporary, which pass 2 brings into the output; "_Type" 1:
// the HDR post glow does, and pass 2 is not drawn. Two fixtures each, every temporary released.
TEST(ShardsLaser, TheFinishOrTheGlowByType) {
    for (const int type : {0, 1})
        for (const Image& in : {GradientFixture(), PhotoLike()}) {
            SCOPED_TRACE(std::to_string(type) + " " + std::to_string(in.w));
            auto e = Made(ETClipType::AdjustmentLayer, {in.w, in.h});
            SetInt(*e, "_Type", type);
            orvik::gpu::DrawRecorder rec;
            SetTexture(*e, "_InputTex", MakeTexture(in));
            auto out = MakeTarget(in.w, in.h);
            RenderInto(*e, out);
            const Image got = ReadBack(*out);
            EXPECT_GT(MaxDifference(got, in), 4);
            EXPECT_GT(CountOpaque(got), in.w * in.h / 2);

            const auto meshes = rec.MeshDrawsOf(kShader);
            ASSERT_EQ(meshes.size(), 1u);
            EXPECT_EQ(meshes[0].pass, 0);
            EXPECT_EQ(meshes[0].target.format, orvik::gpu::GraphicsFormat::R32G32B32A32_SFloat);
            EXPECT_EQ(meshes[0].target.width, in.w);
            EXPECT_NE(meshes[0].Texture("_InputTex1").id, nullptr);
            size_t finish = 0;
            for (const auto& d : rec.DrawsOf(kShader))
                if (d.pass == 2) {
                    ++finish;
                    EXPECT_EQ(d.target.id, out.get());
                    EXPECT_EQ(d.Texture("_InputTex").id, meshes[0].target.id);
                }
            EXPECT_EQ(finish, type == 0 ? 1u : 0u);
            EXPECT_EQ(rec.DrawsOf("ETEffect_3_99_0_HDRPostGlow").empty(), type == 0);
            EXPECT_FALSE(rec.DrawsOf("ETEffect_6_7_2_cellPattern").empty());
        }
}

TEST(ShardsLaser, TurnsAreSeenThroughTheCamera) {
    // The quad turns by minus "_Rotation" in "_Mode" 0: a turn of -d about y is a turn of d.
    auto e = Made(ETClipType::AdjustmentLayer, {24, 64});
    SetInt(*e, "_Type", 0);
    SetVector(*e, "_Rotation", {0, -50, 0, 0});
    const auto [right, left] = TurnedEdgesNdc(50, 24, 64);
    const auto [lo, hi] = CoveredColumns(RenderRoot(*e, Flat(24, 64, {100, 100, 100, 255})));
    EXPECT_NEAR(lo + 0.5, (left + 1) / 2 * 24, 1.0);
    EXPECT_NEAR(hi + 0.5, (right + 1) / 2 * 24, 1.0);
}

TEST(ShardsLaser, DoClearDestroysTheMeshes) {
    auto e = Made(ETClipType::AdjustmentLayer, {16, 16});
    RenderRoot(*e, GradientFixture());
    std::weak_ptr<orvik::gpu::Mesh> mesh = OnlyEntry(e->CachedMeshes()).mesh;
    e->DoClear();
    EXPECT_TRUE(mesh.expired());
    EXPECT_EQ(e->CachedMeshes().Count(), 0u);
}

TEST(ShardsLaser, SizesSharingAKeyTextEachGetTheirOwnQuad) {
    ExpectSizesSharingAKeyTextEachGetTheirOwnQuad<Effect>("8_1_2", [](Effect& e) {
        WithTextures(e);
        SetInt(e, "_Type", 0);  // the finish keeps the quad's outline, the glow spreads it
    });
}

}  // namespace
}  // namespace shards_laser_test
