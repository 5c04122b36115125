// The light sources 10_3_0 .. 10_3_3: schemas; the light shape of each pass against a CPU
// reference; the ten-level pyramid and its nine fold steps of 10_3_0 (also on a 1-pixel-wide
// layer); what 10_3_1 and 10_3_2 hand their compositing child; the record store of 10_3_3 and
// SetupLightSourceParam; every key rendered like a host layer renders it on two fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_3_lightSource/ETLightSourceEffects.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_1_dualKawaseBlur.h"
#include "effects/library/cat10_light/testing/Cat10TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace light_source_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::Color;
using orvik::Vector4;

const char* const kKeys[] = {"10_3_0", "10_3_1", "10_3_2", "10_3_3"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_lightSource"; }

// ---- schemas --------------------------------------------------------------------------------------

std::vector<ParamSpec> LightBaseRowsAndBrightness() {
    std::vector<ParamSpec> rows = cat10test::FirstBaseRows();
    rows.push_back(DoubleSlider("_Brightness0", "1", "亮度", 0, 10));
    return rows;
}
std::vector<ParamSpec> WithGamma() {
    auto rows = LightBaseRowsAndBrightness();
    rows.push_back(DoubleSlider("_GammaCorrection", "1", "Gamma", 0, 10));
    return rows;
}

class LightSourceSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LightSourceSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    LightSource, LightSourceSchema,
    ::testing::Values(KeySpec{"10_3_0", &ET::ETEffect_10_3_0_lightSource::GetEffectDescription, "<10_3_0>[光源]",
                              20230819, LightBaseRowsAndBrightness()},
                      KeySpec{"10_3_1", &ET::ETEffect_10_3_1_lightSource::GetEffectDescription, "<10_3_1>[光源]",
                              20230819, LightBaseRowsAndBrightness()},
                      KeySpec{"10_3_2", &ET::ETEffect_10_3_2_lightSource::GetEffectDescription,
                              "<10_3_2>[光源][修正Gamma]", 20230905, WithGamma()},
                      KeySpec{"10_3_3", &ET::ETEffect_10_3_3_lightSource::GetEffectDescription, "<10_3_3>[光源]",
                              20230819, LightBaseRowsAndBrightness()}),
    KeySpecName);

// ---- the light point, by the axis formula ----------------------------------------------------------

// The light point of the axis through centre a with angle deg (degrees), length L, distance d and
// offset o: theta = pi/2 - deg pi / 180, k = L (1 - d), P = o + a + k (cos theta, sin theta).
std::array<double, 2> LightPoint(std::array<double, 2> a, double deg, double L, double d, std::array<double, 2> o) {
    const double th = std::numbers::pi / 2 - deg * std::numbers::pi / 180;
    const double k = L * (1 - d);
    return {o[0] + a[0] + std::cos(th) * k, o[1] + a[1] + std::sin(th) * k};
}

// The far end: a + L (cos theta, sin theta).
std::array<double, 2> FarEnd(std::array<double, 2> a, double deg, double L) { return LightPoint(a, deg, L, 0, {0, 0}); }

// ---- CPU reference of the light shape ---------------------------------------------------------------

// Intensity of pass `pass` at q (shape units: a quarter of the layer height at _Scale 1, x in
// pixel proportion).
double Shape(int pass, double qx, double qy) {
    const double r2 = qx * qx + qy * qy, r = std::sqrt(r2);
    if (pass == 0) return std::exp(-4 * r2) + 0.5 * std::exp(-40 * r2);
    if (pass == 1) return std::exp(-30 * r2) + 0.8 * std::pow(std::abs(std::cos(2 * std::atan2(qy, qx))), 24) * std::exp(-2 * r);
    const double ring = (r - 0.6) / 0.08;
    return std::exp(-25 * r2) + 0.6 * std::exp(-ring * ring);
}

// The white light (colour 1, brightness b0) of pass at pixel (x, y) of a w x h layer, light point P
// and scale s: clamp(b0 I) in 0..255.
double WhiteLight(int pass, int x, int y, int w, int h, std::array<double, 2> P, double s, double b0) {
    const double u = (x + 0.5) / w, v = (y + 0.5) / h;
    const double qx = (u - P[0]) * w / h / (0.25 * s), qy = (v - P[1]) / (0.25 * s);
    return std::clamp(Shape(pass, qx, qy) * b0, 0.0, 1.0) * 255.0;
}

double Luma(const Image& img, int x, int y) {
    return 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
}

// The pixel where score(x, y) is largest.
template <class Fn>
std::array<int, 2> ArgMax(int w, int h, Fn score) {
    std::array<int, 2> best{0, 0};
    double bestScore = -1e9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const double s = score(x, y); s > bestScore) {
                bestScore = s;
                best = {x, y};
            }
    return best;
}

// The axis of the direct draws of 10_3_3 through the parent's setters.
struct Axis {
    std::array<double, 2> anchor{0.3, 0.55};
    double angle = 90, length = 0.4, distance = 0.25;
    std::array<double, 2> offset{0.02, -0.05};
};
void SetAxis(ET::ETEffect& e, const Axis& a) {
    e.SetupVector4Value(F::S_Anchor, F::P_Anchor, Vector4(float(a.anchor[0]), float(a.anchor[1]), 0, 0));
    e.SetupDoubleValue(F::S_Angle, F::P_Angle, a.angle);
    e.SetupDoubleValue(F::S_Length, F::P_Length, a.length);
    e.SetupDoubleValue(F::S_Distance, F::P_Distance, a.distance);
    e.SetupVector4Value(F::S_Offset, F::P_Offset, Vector4(float(a.offset[0]), float(a.offset[1]), 0, 0));
}

// ---- 10_3_3: one pass straight into the output, against the reference ------------------------------

struct PassCase {
    int pass;
    double scale;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << "pass " << c.pass << " scale " << c.scale; }
class LightSourcePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(LightSourcePass, DrawsOnlyThatPassOfItsShaderIntoTheOutputMatchingTheShape) {
    const PassCase c = GetParam();
    const int w = 40, h = 20;  // not square: the shape is laid out in pixel proportions
    auto e = MakeLoadedAs<ET::ETEffect_10_3_3_lightSource>("10_3_3");
    const Axis axis;
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(w, h, {40, 40, 40, 255})), "");
    SetAxis(*e, axis);
    e->SetupColorValue(F::S_Color, F::P_Color, Color(1, 1, 1, 1));
    e->SetupIntegerValue(F::S_Type, F::P_Type, 0);
    e->SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, 1.0);
    e->SetupDoubleValue(F::S_Scale, F::P_Scale, c.scale);
    e->SetupDoubleValue(F::S_Rotation, F::P_Rotation, 0);
    e->SetupVector4Value(F::S_Stretch, F::P_Stretch, Vector4(1, 1, 0, 0));
    auto out = MakeTarget(w, h);

    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, c.pass), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, ShaderOf("10_3_3"));
    EXPECT_EQ(rec[0].pass, c.pass);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);

    const auto P = LightPoint(axis.anchor, axis.angle, axis.length, axis.distance, axis.offset);
    const Image got = ReadBack(*out);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double want = WhiteLight(c.pass, x, y, w, h, P, c.scale, 1.0);
            for (int k = 0; k < 3; ++k) worst = std::max(worst, int(std::lround(std::abs(got.at(x, y, k) - want))));
            worst = std::max(worst, int(std::lround(std::abs(got.at(x, y, 3) - want))));
        }
    EXPECT_LE(worst, 3) << "pass " << c.pass;
    // Brightest at the light point.
    const auto peak = ArgMax(w, h, [&](int x, int y) { return Luma(got, x, y); });
    EXPECT_NEAR((peak[0] + 0.5) / w, P[0], 1.0 / w);
    EXPECT_NEAR((peak[1] + 0.5) / h, P[1], 1.0 / h);
}
INSTANTIATE_TEST_SUITE_P(LightSource, LightSourcePass,
                         ::testing::Values(PassCase{0, 1.0}, PassCase{1, 1.0}, PassCase{2, 1.0}, PassCase{2, 2.0},
                                           PassCase{0, 0.5}));

// _Type 0 draws in _Color alone; _Type 1 draws the spectrum, so other hues appear.
TEST(LightSource, SingleColourKeepsItsHueAndTheSpectrumBringsOthers) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        auto e = MakeLoadedAs<ET::ETEffect_10_3_3_lightSource>("10_3_3");
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(Flat(32, 32, {0, 0, 0, 255})), "");
        SetAxis(*e, Axis{{0.5, 0.5}, 0, 0, 0, {0, 0}});
        e->SetupColorValue(F::S_Color, F::P_Color, Color(1, 0, 0, 1));
        e->SetupIntegerValue(F::S_Type, F::P_Type, type);
        e->SetupDoubleValue(F::S_Density, F::P_Density, 2.0);
        e->SetupDoubleValue(F::S_Scale, F::P_Scale, 2.0);
        auto out = MakeTarget(32, 32);
        e->DoBlit(0, 0, out, 0);
        const Image got = ReadBack(*out);
        if (type == 0) {
            EXPECT_EQ(got.Sum(1), 0);
            EXPECT_EQ(got.Sum(2), 0);
            EXPECT_GT(got.Sum(0), 0);
        } else {
            EXPECT_GT(got.Sum(1), 255);
            EXPECT_GT(got.Sum(2), 255);
        }
    }
}

// 10_3_2 applies the gamma: with a white light of brightness 0.5 at pass 0 and gamma 2, the pixel
// value is (0.5 I)^(1/2); 10_3_1 (no gamma in its schema) draws 0.5 I. _Mode 1 composites the light
// over black as it was drawn.
TEST(LightSource, OnlyTheGammaKeyAppliesTheGamma) {
    const int w = 24, h = 24;
    for (const char* key : {"10_3_1", "10_3_2"}) {
        SCOPED_TRACE(key);
        const bool gamma = std::string(key) == "10_3_2";
        auto e = MakeLoaded(key);
        SetColor(*e, "_Color", Color(1, 1, 1, 1));
        SetDouble(*e, "_Brightness0", 0.5);
        SetDouble(*e, "_Length", 0);
        if (gamma) SetDouble(*e, "_GammaCorrection", 2.0);
        SetInt(*e, "_Mode", 1);
        orvik::gpu::DrawRecorder rec;
        const Image got = RenderRoot(*e, Flat(w, h, {0, 0, 0, 255}));
        const auto light = rec.DrawsOf(ShaderOf(key));
        ASSERT_EQ(light.size(), 1u);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double v = WhiteLight(0, x, y, w, h, {0.5, 0.5}, 1.0, 0.5) / 255.0;
                if (gamma) v = std::sqrt(v);
                worst = std::max(worst, int(std::lround(std::abs(got.at(x, y, 0) - v * 255.0))));
            }
        EXPECT_LE(worst, 3);
    }
}

// ---- every key like a host layer renders it ------------------------------------------------------------

Image GradientLayer() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> { return {x * 4, y * 5, 90, 255}; });
}
Image DimPhotoLayer() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> {
        const int n = (x * 37 + y * 91) % 23;
        return {30 + n, 25 + (x + y) % 9, 40 + n / 2, 255};
    });
}

TEST(LightSource, EveryKeyRendersBothFixturesBrightestAtTheLightPoint) {
    const Axis axis{{0.35, 0.5}, 90, 0.3, 0.0, {0.0, 0.05}};
    const auto P = LightPoint(axis.anchor, axis.angle, axis.length, axis.distance, axis.offset);
    for (const char* key : kKeys)
        for (const Image& fixture : {GradientLayer(), DimPhotoLayer()}) {
            SCOPED_TRACE(std::string(key) + (fixture.at(0, 0, 2) == 90 ? " gradient" : " photo"));
            auto e = MakeLoaded(key);
            SetVector(*e, "_Anchor", Vector4(float(axis.anchor[0]), float(axis.anchor[1]), 0, 0));
            SetDouble(*e, "_Angle", axis.angle);
            SetDouble(*e, "_Length", axis.length);
            SetVector(*e, "_Offset", Vector4(float(axis.offset[0]), float(axis.offset[1]), 0, 0));
            SetDouble(*e, "_Scale", 0.6);
            const Image out = RenderRoot(*e, fixture);  // Rendered, no temporary held
            EXPECT_GT(MaxDifference(out, fixture), 60);
            EXPECT_FALSE(out == Flat(fixture.w, fixture.h, {0, 0, 0, 0}));
            // 10_3_1 and 10_3_2 lay the light over the layer: what they add; the others draw the light alone.
            const bool overLayer = std::string(key) == "10_3_1" || std::string(key) == "10_3_2";
            const auto peak = ArgMax(out.w, out.h, [&](int x, int y) {
                return overLayer ? Luma(out, x, y) - Luma(fixture, x, y) : Luma(out, x, y);
            });
            EXPECT_NEAR((peak[0] + 0.5) / out.w, P[0], 2.0 / out.w);
            EXPECT_NEAR((peak[1] + 0.5) / out.h, P[1], 2.0 / out.h);
            // Far from the light point (the opposite corner) the layer is as it was, or the light dark.
            const int fx = P[0] > 0.5 ? 0 : out.w - 1, fy = P[1] > 0.5 ? 0 : out.h - 1;
            if (overLayer)
                EXPECT_LE(std::abs(Luma(out, fx, fy) - Luma(fixture, fx, fy)), 4.0);
            else
                EXPECT_LE(Luma(out, fx, fy), 4.0);
        }
}

// ---- 10_3_0: the pyramid and its fold ------------------------------------------------------------------------

// On a w x h layer: the light pass into T (w x h), the ten-level pyramid (level n: w and h halved n
// times, at least 1), and for n = 8 .. 0 the level blur into level n's up followed by the blend of
// that over level n + 1's down into level n's down (the output for n = 0).
void ExpectNineFoldSteps(int w, int h) {
    auto e = MakeLoadedAs<ET::ETEffect_10_3_0_lightSource>("10_3_0");
    orvik::gpu::DrawRecorder rec;
    SetTexture(*e, "_InputTex", MakeTexture(Flat(w, h, {20, 20, 20, 255})));
    auto out = MakeTarget(w, h);
    RenderInto(*e, out);  // Rendered, no temporary held

    const auto& draws = rec.Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].shader, ShaderOf("10_3_0"));
    EXPECT_EQ(draws[0].target.width, w);
    EXPECT_EQ(draws[0].target.height, h);
    const auto* light = draws[0].target.id;

    auto side = [](int s, int n) { return std::max(1, s >> n); };
    std::vector<size_t> blends;
    for (size_t i = 0; i < draws.size(); ++i)
        if (draws[i].shader == "ETEffect_2_0_1_normal") blends.push_back(i);
    ASSERT_EQ(blends.size(), 9u);
    // The pyramid's first pass reads T.
    ASSERT_GT(draws.size(), 1u);
    EXPECT_EQ(draws[1].shader, "ETEffect_4_6_1_dualKawaseBlur");
    EXPECT_EQ(draws[1].Texture("_InputTex").id, light);

    const orvik::gpu::Texture* previousTarget = nullptr;
    for (size_t k = 0; k < blends.size(); ++k) {
        const int n = 8 - int(k);
        SCOPED_TRACE("n = " + std::to_string(n));
        const auto& b = draws[blends[k]];
        const auto& top = b.Texture("_InputTexTop");
        const auto& bottom = b.Texture("_InputTexBottom");
        EXPECT_EQ(top.width, side(w, n));
        EXPECT_EQ(top.height, side(h, n));
        EXPECT_EQ(bottom.width, side(w, n + 1));
        EXPECT_EQ(bottom.height, side(h, n + 1));
        EXPECT_FLOAT_EQ(b.Float("_Opacity"), 1.0f);
        if (n == 0) {
            EXPECT_EQ(b.target.id, out.get());
        } else {
            EXPECT_EQ(b.target.width, side(w, n));
            EXPECT_EQ(b.target.height, side(h, n));
            EXPECT_NE(b.target.id, top.id);
        }
        // The coarser fold result is the bottom of the next finer step.
        if (previousTarget) {
            EXPECT_EQ(bottom.id, previousTarget);
        }
        previousTarget = b.target.id;
        // Just before: the level blur's last (up) pass wrote the top.
        const auto& before = draws[blends[k] - 1];
        EXPECT_EQ(before.shader, "ETEffect_4_6_1_dualKawaseBlur");
        EXPECT_EQ(before.pass, 1);
        EXPECT_EQ(before.target.id, top.id);
    }
    EXPECT_EQ(blends.back(), draws.size() - 1) << "the n = 0 blend is the last draw";
    // The level textures are given back and the pyramid dropped.
    EXPECT_EQ(e->GetEffect_4_6_1()->getPyramid(), nullptr);
}

TEST(LightSourceGlow, TenLevelPyramidFoldedInNineSteps) { ExpectNineFoldSteps(64, 48); }
TEST(LightSourceGlow, OnePixelWideLayerStillRunsAllNineSteps) { ExpectNineFoldSteps(1, 64); }

// The two blurs are independent instances of 4_6_1, and the pyramid blur keeps its levels for the fold.
TEST(LightSourceGlow, PyramidAndLevelBlursAreTwoInstances) {
    auto e = MakeLoadedAs<ET::ETEffect_10_3_0_lightSource>("10_3_0");
    RenderRoot(*e, Flat(16, 16, {0, 0, 0, 255}));
    const auto pyramid = e->GetEffect_4_6_1();
    const auto render = e->GetEffect_4_6_2();
    EXPECT_NE(pyramid.get(), render.get());
    EXPECT_FALSE(pyramid->autoCleanPyramid);
    EXPECT_TRUE(render->autoCleanPyramid);
}

// ---- 10_3_1, 10_3_2: what the compositing child gets ------------------------------------------------------

struct HandleCase {
    bool showUIDots;
    int showPoint;
    int expected;
};
void PrintTo(const HandleCase& c, std::ostream* os) {
    *os << "ShowUIDots " << c.showUIDots << " _ShowPoint " << c.showPoint;
}
class LightSourceHandles : public ::testing::TestWithParam<HandleCase> {};

TEST_P(LightSourceHandles, ChildGetsShowPointOnlyWhenTheFrameShowsUIDots) {
    const HandleCase c = GetParam();
    for (const char* key : {"10_3_1", "10_3_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoadedAs<ET::ETLightSourceComposited>(key);
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.ShowUIDots = c.showUIDots;
        ctx.PreviewSize = {32, 32};
        e->SetFPSParameter(ctx);
        SetInt(*e, "_ShowPoint", c.showPoint);
        SetInt(*e, "_Mode", 2);
        SetVector(*e, "_Anchor", Vector4(0.3f, 0.4f, 0, 0));
        SetDouble(*e, "_Angle", 90);
        SetDouble(*e, "_Length", 0.25);
        SetDouble(*e, "_Distance", 0.5);
        SetColor(*e, "_GlowColors", Color(0.25f, 0.5f, 0.75f, 1));
        const Image input = GradientLayer();
        const auto inputTex = MakeTexture(input);
        SetTexture(*e, "_InputTex", inputTex);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(input.w, input.h));

        const auto child = e->GetEffect_10_0_0();
        EXPECT_EQ(child->GetMatInteger(F::P_ShowPoint), c.expected);
        EXPECT_EQ(child->GetMatInteger(F::P_Mode), 2);
        const Vector4 a = child->GetMatVector(F::P_Anchor);
        EXPECT_FLOAT_EQ(a.x, 0.3f);
        EXPECT_FLOAT_EQ(a.y, 0.4f);
        // The second handle is the far end of the axis, not the light point.
        const auto far = FarEnd({0.3, 0.4}, 90, 0.25);
        const Vector4 a1 = child->GetMatVector(F::P_Anchor1);
        EXPECT_NEAR(a1.x, far[0], 1e-6);
        EXPECT_NEAR(a1.y, far[1], 1e-6);
        const Color g = child->GetMatColor(F::P_GlowColors);
        EXPECT_FLOAT_EQ(g.g, 0.5f);
        EXPECT_FLOAT_EQ(g.b, 0.75f);
        // The layer and the light temporary, drawn with pass 0 of the child into the output.
        const auto light = rec.DrawsOf(ShaderOf(key));
        const auto comp = rec.DrawsOf("ETEffect_10_0_0_lightBase");
        ASSERT_EQ(light.size(), 1u);
        ASSERT_EQ(comp.size(), 1u);
        EXPECT_EQ(comp[0].pass, 0);
        EXPECT_EQ(comp[0].Texture("_InputTex").id, inputTex.get());
        EXPECT_EQ(comp[0].Texture("_InputTex1").id, light[0].target.id);
        EXPECT_EQ(light[0].target.width, input.w);
        EXPECT_EQ(light[0].target.height, input.h);
        // The light was drawn at the light point of the axis.
        const auto P = LightPoint({0.3, 0.4}, 90, 0.25, 0.5, {0, 0});
        const Vector4 lp = light[0].Vector("_Anchor1");
        EXPECT_NEAR(lp.x, P[0], 1e-6);
        EXPECT_NEAR(lp.y, P[1], 1e-6);
    }
}
INSTANTIATE_TEST_SUITE_P(LightSource, LightSourceHandles,
                         ::testing::Values(HandleCase{false, 1, 0}, HandleCase{true, 1, 1}, HandleCase{true, 0, 0},
                                           HandleCase{false, 0, 0}));

// ---- 10_3_3: the record store and SetupLightSourceParam --------------------------------------------------

ET::LightSourceParam SampleRecord() {
    ET::LightSourceParam p;
    p.Color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    p.GlowColors = Color(0.5f, 0.6f, 0.7f, 0.8f);
    p.Brightness = 0.35;
    p.Brightness0 = 2.5;
    p.Offset = Vector4(0.01f, 0.02f, 0.03f, 0.04f);
    p.Type = 1;
    p.Angle = 30;
    p.Length = -0.4;
    p.Density = 3.5;
    p.Phase = -12;
    p.Distance = 0.75;
    p.ShowPoint = 0;
    p.Anchor = Vector4(0.2f, 0.7f, 0, 0);
    p.Stretch = Vector4(1.5f, 0.5f, 0, 0);
    p.Mode = 2;
    p.Scale = 4.25;
    return p;
}

TEST(LightSourceRecords, AddTwiceThenCleanCountsOneTwoZeroAndKeepsTheFields) {
    auto e = MakeLoadedAs<ET::ETEffect_10_3_3_lightSource>("10_3_3");
    EXPECT_TRUE(e->m_lightSourceParams.empty());
    const ET::LightSourceParam p = SampleRecord();
    EXPECT_EQ(e->addLightSourceParam(Color(1, 1, 1, 1), Color(1, 1, 1, 1), 1, 1, Vector4(), 0, 0, 0.5, 2, 0, 0, 1,
                                     Vector4(0.5f, 0.5f, 0, 0), Vector4(1, 1, 0, 0), 0, 1),
              1);
    EXPECT_EQ(e->addLightSourceParam(p.Color, p.GlowColors, p.Brightness, p.Brightness0, p.Offset, p.Type, p.Angle,
                                     p.Length, p.Density, p.Phase, p.Distance, p.ShowPoint, p.Anchor, p.Stretch,
                                     p.Mode, p.Scale),
              2);
    ASSERT_EQ(e->m_lightSourceParams.size(), 2u);
    const ET::LightSourceParam& q = e->m_lightSourceParams[1];
    EXPECT_EQ(q.Color.b, 0.3f);
    EXPECT_EQ(q.GlowColors.a, 0.8f);
    EXPECT_EQ(q.Brightness, 0.35);
    EXPECT_EQ(q.Brightness0, 2.5);
    EXPECT_EQ(q.Offset.w, 0.04f);
    EXPECT_EQ(q.Type, 1);
    EXPECT_EQ(q.Angle, 30);
    EXPECT_EQ(q.Length, -0.4);
    EXPECT_EQ(q.Density, 3.5);
    EXPECT_EQ(q.Phase, -12);
    EXPECT_EQ(q.Distance, 0.75);
    EXPECT_EQ(q.ShowPoint, 0);
    EXPECT_EQ(q.Anchor.y, 0.7f);
    EXPECT_EQ(q.Stretch.x, 1.5f);
    EXPECT_EQ(q.Mode, 2);
    EXPECT_EQ(q.Scale, 4.25);
    EXPECT_EQ(e->m_lightSourceParams[0].Mode, 0);
    EXPECT_EQ(e->m_lightSourceParams[0].Scale, 1);
    EXPECT_EQ(e->cleanLightSourceParams(), 0);
    EXPECT_TRUE(e->m_lightSourceParams.empty());
}

TEST(LightSourceRecords, SetupLightSourceParamWritesEveryFieldToItsParameter) {
    auto e = MakeLoadedAs<ET::ETEffect_10_3_3_lightSource>("10_3_3");
    const ET::LightSourceParam p = SampleRecord();
    e->SetupLightSourceParam(p);
    auto expectColor = [](const Color& got, const Color& want) {
        EXPECT_FLOAT_EQ(got.r, want.r);
        EXPECT_FLOAT_EQ(got.g, want.g);
        EXPECT_FLOAT_EQ(got.b, want.b);
        EXPECT_FLOAT_EQ(got.a, want.a);
    };
    auto expectVector = [](const Vector4& got, const Vector4& want) {
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.z, want.z);
        EXPECT_FLOAT_EQ(got.w, want.w);
    };
    expectColor(e->GetMatColor(F::P_Color), p.Color);
    expectColor(e->GetMatColor(F::P_GlowColors), p.GlowColors);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Brightness), 0.35f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Brightness0), 2.5f);
    expectVector(e->GetMatVector(F::P_Offset), p.Offset);
    EXPECT_EQ(e->GetMatInteger(F::P_Type), 1);
    // 30 degrees kept as pi/2 - 30 pi / 180 = pi / 3.
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), float(std::numbers::pi / 3));
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Length), -0.4f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Density), 3.5f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Phase), -12.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Distance), 0.75f);
    EXPECT_EQ(e->GetMatInteger(F::P_ShowPoint), 0);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 2);
    expectVector(e->GetMatVector(F::P_Anchor), p.Anchor);
    expectVector(e->GetMatVector(F::P_Stretch), p.Stretch);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Scale), 4.25f);
    // The record then drives the axis: light point o + a + L (1 - d) (cos, sin) of pi/3.
    auto out = MakeTarget(16, 16);
    e->DoBlit(0, 0, out, 0);
    const auto P = LightPoint({0.2, 0.7}, 30, -0.4, 0.75, {0.01, 0.02});
    const Vector4 a1 = e->GetMatVector(F::P_Anchor1);
    EXPECT_NEAR(a1.x, P[0], 1e-6);
    EXPECT_NEAR(a1.y, P[1], 1e-6);
    EXPECT_NEAR(a1.z, 0.03, 1e-6);
    EXPECT_NEAR(a1.w, 0.04, 1e-6);
}

}  // namespace
}  // namespace light_source_test
