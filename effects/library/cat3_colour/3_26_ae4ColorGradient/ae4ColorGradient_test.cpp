// The [AE] four-colour gradients 3_26_0, 3_26_1 and 3_26_2: schemas, the gradient over the input
// against a CPU reference, the points moved into an enlarged canvas, 3_26_1 drawing through its
// 3_26_0 child, and 3_26_2's strengths, opacity and blend modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_26_ae4ColorGradient/ETAe4ColorGradient.h"
#include "effects/library/cat3_colour/testing/FourColourTestSupport.h"
#include "render/ZRTempRTManager.h"

namespace ae4_color_gradient_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// Expected schemas for the parameterised test below, one entry for each version: key, description
// getter, description text, version number and parameters. The colour defaults a to d are shared
// by 3_26_0 and 3_26_1; 3_26_2 spells out its own. A default, label or slider range changed in an
// effect has to change here as well, or that version's schema test fails.
std::vector<KeySpec> GradientSpecs() {
    const ParamSpec input{"_InputTex", ETParamType::RetainInput, "null", "输入素材"};
    const char* a = "RGBA(1, 0, 0, 1)";
    const char* b = "RGBA(0.9528302, 0.3664561, 0.3101193, 1)";
    const char* c = "RGBA(0, 1, 0.5174835, 1)";
    const char* d = "RGBA(0, 0, 0, 1)";
    // Label and stored value of each choice in 3_26_2's "_BlendMode" list. The entries are in list
    // order, not numeric order: 34 stands before 33, and 999 comes second.
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},     {"透明", "999"},   {"变暗", "10"},   {"正片叠底", "11"}, {"颜色加深", "13"},
        {"线性加深", "14"}, {"变亮", "21"},    {"滤色", "22"},   {"颜色减淡", "24"}, {"线性减淡", "25"},
        {"叠加", "30"},    {"柔光", "31"},    {"强光", "32"},   {"亮光", "34"},    {"线性光", "33"},
        {"点光", "35"},    {"强混合", "36"},  {"差值", "40"},   {"排除", "42"},    {"相减", "43"}};
    // The layouts differ in how a point is given: one Vector4 in 3_26_0 and 3_26_2, two sliders
    // running from -2.5 to 3.5 in 3_26_1, so a point may lie outside the 0 to 1 picture. SetPoints
    // has to follow the same split.
    return {
        {"3_26_0", &ET::ETEffect_3_26_0_ae4ColorGradient::GetEffectDescription, "<3_26_0>[AE][四色渐变]", 20220417,
         {input,
          {"_Position1", ETParamType::Vector4, "(0, 0.65, 0, 0)", "点 1"},
          {"_ColorA", ETParamType::Color, a, "颜色 1"},
          {"_Position2", ETParamType::Vector4, "(0.1, 0.79, 0, 0)", "点 2"},
          {"_ColorB", ETParamType::Color, b, "颜色 2"},
          {"_Position3", ETParamType::Vector4, "(0, 1, 0, 0)", "点 3"},
          {"_ColorC", ETParamType::Color, c, "颜色 3"},
          {"_Position4", ETParamType::Vector4, "(0.33, 0.36, 0, 0)", "点 4"},
          {"_ColorD", ETParamType::Color, d, "颜色 4"},
          DoubleSlider("_Intensity", "1", "混合", 0, 2)}},
        {"3_26_1", &ET::ETEffect_3_26_1_ae4ColorGradient::GetEffectDescription, "<3_26_1>[AE][四色渐变]", 20220417,
         {input,
          {"_ColorA", ETParamType::Color, a, "颜色 1"},
          DoubleSlider("_Position1X", "0", "点1的X", -2.5, 3.5), DoubleSlider("_Position1Y", "1", "点1的Y", -2.5, 3.5),
          {"_ColorB", ETParamType::Color, b, "颜色 2"},
          DoubleSlider("_Position2X", "1", "点2的X", -2.5, 3.5), DoubleSlider("_Position2Y", "1", "点2的Y", -2.5, 3.5),
          {"_ColorC", ETParamType::Color, c, "颜色 3"},
          DoubleSlider("_Position3X", "1", "点3的X", -2.5, 3.5), DoubleSlider("_Position3Y", "0", "点3的Y", -2.5, 3.5),
          {"_ColorD", ETParamType::Color, d, "颜色 4"},
          DoubleSlider("_Position4X", "0", "点4的X", -2.5, 3.5), DoubleSlider("_Position4Y", "0", "点4的Y", -2.5, 3.5),
          DoubleSlider("_Intensity", "1", "混合", 0, 2)}},
        {"3_26_2", &ET::ETEffect_3_26_2_ae4ColorGradient::GetEffectDescription, "<3_26_2>[AE][四色渐变]", 20240909,
         {input,
          {"_Position1", ETParamType::Vector4, "(0, 1, 0, 0)", "位置1"},
          {"_ColorA", ETParamType::Color, "RGBA(0, 0.9529412, 0.6156863, 1)", "颜色1"},
          DoubleSlider("_DistanceA", "1", "强度1", 0, 2),
          {"_Position2", ETParamType::Vector4, "(1, 1, 0, 0)", "位置2"},
          {"_ColorB", ETParamType::Color, "RGBA(1, 0, 0, 1)", "颜色2"},
          DoubleSlider("_DistanceB", "1", "强度2", 0, 2),
          {"_Position3", ETParamType::Vector4, "(1, 0, 0, 0)", "位置3"},
          {"_ColorC", ETParamType::Color, "RGBA(0.9686275, 0.8588235, 0, 1)", "颜色3"},
          DoubleSlider("_DistanceC", "1", "强度3", 0, 2),
          {"_Position4", ETParamType::Vector4, "(0, 0, 0, 0)", "位置4"},
          {"_ColorD", ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色4"},
          DoubleSlider("_DistanceD", "1", "强度4", 0, 2),
          DoubleSlider("_Intensity", "1", "混合", 0, 2),
          DoubleSlider("_Opacity", "1", "混合程度", 0, 1),
          {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, modes}}},
    };
}

// Runs once for each entry of GradientSpecs, so a new version gets its schema test by adding an
// entry there.
class AeGradientSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(AeGradientSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Ae4ColorGradient, AeGradientSchema, ::testing::ValuesIn(GradientSpecs()), KeySpecName);

// Index i in both arrays belongs to "_Position" i + 1: "_ColorA" and "_DistanceA" go with
// "_Position1". SetPoints relies on this pairing.
const char* const kColourKeys[] = {"_ColorA", "_ColorB", "_ColorC", "_ColorD"};
const char* const kStrengthKeys[] = {"_DistanceA", "_DistanceB", "_DistanceC", "_DistanceD"};

// Four opaque colours on pixel centres of a 24x16 canvas (aspect 1.5).
FourPoints Points(std::array<double, 4> scale = {1, 1, 1, 1}) {
    FourPoints p;
    // The half pixel puts each point on a centre: 2.5 / 24 is the centre of column 2 and 13.5 / 16
    // the centre of row 13. A test can then read the pixel at a point without any distance to it
    // blurring the result.
    p.at = {{{2.5 / 24, 13.5 / 16}, {20.5 / 24, 14.5 / 16}, {21.5 / 24, 1.5 / 16}, {9.5 / 24, 4.5 / 16}}};
    p.colour = {{{0, 0.8, 0.6, 1}, {1, 0.1, 0.1, 1}, {0.9, 0.85, 0, 1}, {0.1, 0.2, 1, 1}}};
    // The weights of the four points, 1 being neutral. FourColourReference gets them through p, so
    // a weight other than 1 fits only a render whose strengths were set as well.
    p.scale = scale;
    return p;
}

// An opaque input with a colour ramp, and one with a transparent half.
Image RampInput() {
    // The largest values are 10 * 23 = 230 and 15 * 15 = 225, so the ramp stays within 8 bits and
    // no two pixels have the same colour.
    return MakeImage(24, 16, [](int x, int y) -> std::array<int, 4> { return {10 * x, 15 * y, 128, 255}; });
}
Image HalfClearInput() {
    // Columns 0 to 11 have alpha 0 but keep the colour 200, 100, 50, so a mix that handles colour
    // or alpha wrongly over clear pixels differs from the reference.
    return MakeImage(24, 16, [](int x, int y) -> std::array<int, 4> { return {200, 100, 50, x < 12 ? 0 : 255}; });
}

// Writes the points and colours of p in the layout of the version under test: sliders is for
// 3_26_1, strengths for 3_26_2, and both are false for 3_26_0. Without strengths p.scale is not
// written to the effect.
void SetPoints(ET::ETEffect& e, const FourPoints& p, bool sliders, bool strengths) {
    for (size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        if (sliders) {
            SetDouble(e, "_Position" + n + "X", p.at[i][0]);
            SetDouble(e, "_Position" + n + "Y", p.at[i][1]);
        } else {
            // The effect takes the points in single precision, with z and w at 0.
            SetVector(e, "_Position" + n, orvik::Vector4(static_cast<float>(p.at[i][0]), static_cast<float>(p.at[i][1]), 0, 0));
        }
        SetColor(e, kColourKeys[i], ToColor(p.colour[i]));
        if (strengths) SetDouble(e, kStrengthKeys[i], p.scale[i]);
    }
}

// Effect temporaries the pool holds or held since the start of the test.
int EffectTexturesInPool() {
    // Counts how often the name occurs in the pool's text listing. Searching on from at + 1 steps
    // past the last hit; starting at the hit itself would find it again and loop forever.
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int n = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1)) ++n;
    return n;
}

// ---- the gradient over the input --------------------------------------------------------------

// 3_26_0, 3_26_1 and 3_26_2 at 999 and full opacity: mix(input, gradient, _Intensity); 0 leaves the
// input, 2 overshoots and clamps.
TEST(Ae4ColorGradient, EveryVersionMixesTheGradientOverTheInput) {
    // Three versions, four intensities and two inputs make 24 renders against one reference. A new
    // effect is made for each, so no setting carries over from the render before.
    for (const char* key : {"3_26_0", "3_26_1", "3_26_2"})
        for (const double intensity : {1.0, 0.5, 0.0, 2.0})
            for (const Image& in : {RampInput(), HalfClearInput()}) {
                SCOPED_TRACE(std::string(key) + " " + std::to_string(intensity));
                const FourPoints p = Points();
                auto e = MakeLoaded(key);
                SetPoints(*e, p, std::string(key) == "3_26_1", std::string(key) == "3_26_2");
                SetDouble(*e, "_Intensity", intensity);
                // Mode 999 draws the gradient straight into the output, which makes 3_26_2
                // comparable with the other two versions and keeps the blend effect out of this
                // test.
                if (std::string(key) == "3_26_2") SetInt(*e, "_BlendMode", 999);
                const Image got = RenderRoot(*e, in);
                EXPECT_LE(MaxDifference(got, FourColourReference(in, p, intensity)), 2);
                // At intensity 0 the result is also compared with the input itself, a check that
                // does not lean on the reference and allows a difference of 1 instead of 2.
                if (intensity == 0.0) {
                    EXPECT_LE(MaxDifference(got, in), 1);
                }
            }
}

TEST(Ae4ColorGradient, AtEachPointItsColourHolds) {
    // "_Intensity" stays at its default of 1, so nothing of the ramp should show through and the
    // pixel on a point has to carry that point's colour.
    const FourPoints p = Points();
    auto e = MakeLoaded("3_26_0");
    SetPoints(*e, p, false, false);
    const Image got = RenderRoot(*e, RampInput());
    for (size_t i = 0; i < 4; ++i) {
        // Truncation leads back to the pixel whose centre is the point: 21.5 / 24 * 24 is 21.5,
        // which gives column 21. The expected channel is the colour in 8 bits, for example 0.8 *
        // 255 = 204.
        const int x = static_cast<int>(p.at[i][0] * 24), y = static_cast<int>(p.at[i][1] * 16);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(got.at(x, y, ch), std::lround(p.colour[i][static_cast<size_t>(ch)] * 255), 2)
                << "point " << i << " channel " << ch;
    }
}

// The strengths weigh the points: 0 takes a colour out, 2 doubles its pull.
TEST(Ae4ColorGradient, StrengthsWeighThePoints) {
    // The first set removes the second point. The second set gives every point a different weight,
    // so a strength wired to the wrong point would change the picture.
    for (const std::array<double, 4> s : {std::array<double, 4>{1, 0, 1, 1}, std::array<double, 4>{2, 1, 0.5, 0.25}}) {
        const FourPoints p = Points(s);
        auto e = MakeLoaded("3_26_2");
        SetPoints(*e, p, false, true);
        SetInt(*e, "_BlendMode", 999);
        const Image in = RampInput();
        const Image got = RenderRoot(*e, in);
        // p carries the same strengths into the reference, so this compares the weighting over the
        // whole picture and not just at the points.
        EXPECT_LE(MaxDifference(got, FourColourReference(in, p, 1.0)), 2);
        if (s[1] == 0) {
            // The red point is gone: its own pixel takes the others' blend, far from its red.
            const int x = static_cast<int>(p.at[1][0] * 24), y = static_cast<int>(p.at[1][1] * 16);
            EXPECT_LT(got.at(x, y, 0), 240);
        }
    }
}

// ---- 3_26_1: the child ----------------------------------------------------------------------

// 3_26_1 with its defaults draws through 3_26_0 with the corners, z and w 0; the input, colours and
// "_Intensity" go to the child; the sliders stay in its own material.
TEST(Ae4ColorGradient, SliderVersionDrawsThroughItsChildWithTheCorners) {
    auto e = MakeLoaded("3_26_1");
    // A value other than the default 1, so that finding 0.3 in the draw proves it was passed on to
    // the child.
    SetDouble(*e, "_Intensity", 0.3);
    const Image in = RampInput();
    auto input = MakeTexture(in);
    SetTexture(*e, "_InputTex", input);
    // The recorder is created right before the render, after the set-up, and the texture ids are
    // compared with the very input bound above.
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, MakeTarget(24, 16));
    // A single draw means the parent adds no pass of its own. It is an ASSERT because the lines
    // below index rec[0].
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_26_0_ae4ColorGradient");
    EXPECT_EQ(rec[0].Texture("_InputTex").id, input.get());
    ExpectCornerPoints(rec[0]);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 0.3f);
    // The aspect of the 24x16 target: 24 / 16 = 1.5.
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
    EXPECT_TRUE(e->GetCacheEffect("3_26_0"));
    // The slider is read back from the parent's own material, where the default of 1 is still in
    // place after the render.
    EXPECT_FLOAT_EQ(e->GetMatFloat(ET::ETShaderFactory::P_Position3X), 1.0f);
}

// ---- the points in an enlarged canvas ---------------------------------------------------------

TEST(Ae4ColorGradient, PointsMoveWithAnEnlargedCanvasInEveryVersion) {
    struct Case {
        const char* key;
        int mode;
    };
    // 3_26_2 runs twice, once straight into the output and once through the blend, because the
    // points have to be moved on both paths.
    for (const Case& c : {Case{"3_26_0", 0}, Case{"3_26_1", 0}, Case{"3_26_2", 999}, Case{"3_26_2", 0}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        // The record stands for a canvas grown from 50x40 to 100x80. It is kept in a local
        // variable so that it outlives the render below.
        const auto record = ExpansionRecord({50, 40}, {100, 80});  // the effect holds it weakly
        e->ExpandSize(record);
        if (std::string(c.key) != "3_26_1") {
            // The z and w values are not zero, so the checks below can tell whether they pass
            // through unchanged. 3_26_1 needs no such line for point 1: its slider defaults are
            // already (0, 1).
            SetVector(*e, "_Position1", {0, 1, 0.5f, 0.25f});
            SetVector(*e, "_Position2", {0.5f, 0.5f, 0, 0});
        } else {
            SetDouble(*e, "_Position2X", 0.5);
            SetDouble(*e, "_Position2Y", 0.5);
        }
        if (std::string(c.key) == "3_26_2") SetInt(*e, "_BlendMode", c.mode);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(16, 16, {30, 30, 30, 255}));
        // At least one draw, not exactly one: 3_26_2 in mode 0 adds a blend draw after the
        // gradient, and the gradient is rec[0] in each case.
        ASSERT_GE(rec.size(), 1u);
        const orvik::Vector4 v = rec[0].Vector("_Position1");
        // The old picture fills the middle half of the new canvas, so a coordinate v becomes 0.25
        // + 0.5 * v: x goes from 0 to 0.25 and y from 1 to 0.75. The centre, 0.5, stays where it
        // is, which the checks on "_Position2" confirm.
        EXPECT_NEAR(v.x, 0.25f, 1e-6);
        EXPECT_NEAR(v.y, 0.75f, 1e-6);
        if (std::string(c.key) != "3_26_1") {
            EXPECT_EQ(v.z, 0.5f);
            EXPECT_EQ(v.w, 0.25f);
        }
        EXPECT_NEAR(rec[0].Vector("_Position2").x, 0.5f, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position2").y, 0.5f, 1e-6);
    }
}

// ---- 3_26_2: straight or blended ----------------------------------------------------------------

TEST(Ae4ColorGradient, TransparentModeDrawsAtTheOpacityWithoutTemporaryOrBlend) {
    for (const double opacity : {1.0, 0.4}) {
        SCOPED_TRACE(opacity);
        const FourPoints p = Points();
        auto e = MakeLoaded("3_26_2");
        SetPoints(*e, p, false, true);
        SetDouble(*e, "_Opacity", opacity);
        // An intensity below 1 together with the opacity shows that the two act separately: the
        // first mixes the gradient with the input, the second lays that result over the input.
        SetDouble(*e, "_Intensity", 0.8);
        SetInt(*e, "_BlendMode", 999);
        const Image in = HalfClearInput();
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(in.w, in.h);
        orvik::gpu::DrawRecorder rec;
        // Render is called directly here so that its status can be checked along with the picture.
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_26_2_ae4ColorGradient");
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_FLOAT_EQ(rec[0].Float("_Opacity"), static_cast<float>(opacity));
        // No temporary was taken and no blend child was made: with the single draw into the
        // output, this pins down the short path of mode 999.
        EXPECT_EQ(EffectTexturesInPool(), 0);
        EXPECT_FALSE(e->GetCacheEffect("2_999_0"));
        // The callback gets the input pixel b and the gradient result r, and applies the opacity
        // as the last step.
        const Image want = FourColourReference(in, p, 0.8, [&](const Rgba& b, const Rgba& r) { return MixOver(b, r, opacity); });
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 2);
    }
}

TEST(Ae4ColorGradient, NormalModeDrawsAFullGradientIntoATemporaryAndBlendsItAtTheOpacity) {
    const FourPoints p = Points();
    auto e = MakeLoaded("3_26_2");
    SetPoints(*e, p, false, true);
    SetDouble(*e, "_Opacity", 0.5);
    SetInt(*e, "_BlendMode", 0);
    const Image in = RampInput();
    auto input = MakeTexture(in);
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_26_2_ae4ColorGradient");
    // The gradient is drawn at full opacity because the blend applies the 0.5. Applied in both
    // draws it would leave only 0.5 * 0.5 = 0.25 of the gradient.
    EXPECT_FLOAT_EQ(rec[0].Float("_Opacity"), 1.0f);
    EXPECT_NE(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].target.width, 24);
    EXPECT_EQ(rec[0].target.height, 16);
    EXPECT_EQ(rec[1].shader, "ETEffect_2_0_1_normal");
    EXPECT_EQ(rec[1].target.id, out.get());
    // The temporary from the first draw is the upper layer and the untouched input the lower one.
    // Swapping them would go unseen in this picture at an opacity of 0.5, so the ids are checked.
    EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
    EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
    EXPECT_FLOAT_EQ(rec[1].Float("_Opacity"), 0.5f);
    // Exactly one temporary for the gradient, and the blend child stays in the cache after the
    // render.
    EXPECT_EQ(EffectTexturesInPool(), 1);
    EXPECT_TRUE(e->GetCacheEffect("2_999_0"));
    // Opaque over opaque: halfway between the input and the full gradient.
    const Image want = FourColourReference(in, p, 1.0, [](const Rgba& b, const Rgba& r) { return MixOver(b, r, 0.5); });
    EXPECT_LE(MaxDifference(ReadBack(*out), want), 2);
}

TEST(Ae4ColorGradient, MultiplyModeMultipliesTheGradientOntoTheInput) {
    const FourPoints p = Points();
    auto e = MakeLoaded("3_26_2");
    SetPoints(*e, p, false, true);
    SetInt(*e, "_BlendMode", 11);
    const Image in = RampInput();
    // With opacity at its default of 1, each colour channel is the plain product: an input of 0.4
    // under a gradient of 0.5 gives 0.2. Alpha is fixed at 1 because the ramp and the four colours
    // are opaque.
    const Image want = FourColourReference(in, p, 1.0, [](const Rgba& b, const Rgba& r) {
        return Rgba{b[0] * r[0], b[1] * r[1], b[2] * r[2], 1};
    });
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 2);
}

}  // namespace
}  // namespace ae4_color_gradient_test
