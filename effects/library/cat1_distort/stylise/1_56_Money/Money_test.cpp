// Banknote pattern 1_56_0: schema, the 18 values of "_Pattern", the pattern pass into a temporary
// blended over the picture by the blend dispatcher's child of each mode, and the pixels against a
// CPU reference of the pattern and of the blends.
//
// Pattern (centred texture point p, x times W / H; P the table): w = sum_{i=1..5} P[3i+2]
// sin(F i (p . (P[3i], P[3i+1])) + E i), s = 2 pi F P[2] (p . (P0, P1) + A w) + pi L (L the Rec. 601
// luma), e = 0.5 + 0.5 cos s, v = clamp((e - 0.5)(1 + C) + 0.5 + B, 0, 1); the pattern pixel is
// (rgb v, a).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_56_Money/ETEffect_1_56_0_Money.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "support/EffectBlendReference.h"

namespace money_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Money = ET::ETEffect_1_56_0_Money;
namespace ref = orvik::effect_reference;

const char* const kShader = "ETEffect_1_56_0_Money";

TEST(Money, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_56_0",
                   &Money::GetEffectDescription,
                   "<1_56_0>[纸币纹]",
                   20240104,
                   {{"_InputTex", ETParamType::RetainInput, "null", ""},
                    DoubleSlider("_Amplitude", "0.01", "振幅", -2, 2),
                    DoubleSlider("_Frequency", "14", "频率", 0, 100),
                    DoubleSlider("_Contrast", "0", "对比度", -1, 3),
                    DoubleSlider("_Brightness", "0", "亮度", -1, 1),
                    DoubleSlider("_Evolution", "2.3", "演化", 0, 5),
                    DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                    {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                     {{"正常", "0"}, {"正片叠底", "11"}, {"滤色", "22"}, {"相加", "20"}, {"叠加", "30"}, {"柔光", "31"}}}}});
}

TEST(Money, ThePatternHoldsItsEighteenValues) {
    const std::vector<float> want = {-0.7071f, 0.7071f, 3, 0, 1, 0.6f, 0, 1, 0.5f, 1, 0, 0.4f, 1, 0, 0.3f, 0, 1, 0.2f};
    auto e = MakeLoadedAs<Money>("1_56_0");
    RenderRoot(*e, GradientFixture());
    EXPECT_EQ(e->GetMatFloatArray(orvik::gpu::Shader::PropertyToID("_Pattern")), want);
    EXPECT_EQ(Money::Pattern(), want);
}

// Each listed mode draws the pattern into a temporary, then the mode's blend member lays it over
// the picture into the output; nothing is left held.
TEST(Money, ThePatternGoesThroughTheBlendChildOfTheMode) {
    struct Case {
        int mode;
        const char* member;
    };
    const std::vector<Case> cases = {{0, "ETEffect_2_0_1_normal"},        {11, "ETEffect_2_11_0_blendMultiply"},
                                     {22, "ETEffect_2_22_0_blendScreen"},  {20, "ETEffect_2_20_1_blendAdd"},
                                     {30, "ETEffect_2_30_0_blendOverlay"}, {31, "ETEffect_2_31_0_blendSoftLight"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoadedAs<Money>("1_56_0");
        SetInt(*e, "_BlendMode", c.mode);
        SetDouble(*e, "_Opacity", 0.75);
        const auto input = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 16);
        EXPECT_EQ(rec[0].target.height, 16);
        EXPECT_EQ(rec[1].shader, c.member);
        EXPECT_EQ(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
        EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
        EXPECT_FLOAT_EQ(rec[1].Float("_Opacity"), 0.75f);
        const auto blend = e->m_blendEffect();
        ASSERT_TRUE(blend);
        EXPECT_EQ(blend->CacheMode(), c.mode);
        EXPECT_EQ(blend->UseAlpha(), 1);
    }
}

struct PatternValues {
    double amplitude = 0.01, frequency = 14, contrast = 0, brightness = 0, evolution = 2.3;
};

// The CPU pattern's v at pixel (x, y) of the picture (output of the picture's size).
double PatternV(const Image& in, const PatternValues& pv, int x, int y) {
    const std::vector<float>& P = Money::Pattern();
    const double px = ((x + 0.5) / in.w - 0.5) * in.w / in.h, py = (y + 0.5) / in.h - 0.5;
    double w = 0;
    for (int i = 1; i < 6; ++i)
        w += P[size_t(3 * i + 2)] * std::sin(pv.frequency * i * (px * P[size_t(3 * i)] + py * P[size_t(3 * i + 1)]) +
                                             pv.evolution * i);
    const double luma = (0.299 * in.at(x, y, 0) + 0.587 * in.at(x, y, 1) + 0.114 * in.at(x, y, 2)) / 255.0;
    const double s =
        2 * std::numbers::pi * pv.frequency * P[2] * (px * P[0] + py * P[1] + pv.amplitude * w) + std::numbers::pi * luma;
    const double e = 0.5 + 0.5 * std::cos(s);
    return std::clamp((e - 0.5) * (1 + pv.contrast) + 0.5 + pv.brightness, 0.0, 1.0);
}

ref::RGBA Pixel(const Image& img, int x, int y) {
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}

TEST(Money, BlendsThePatternOverThePictureOnBothFixtures) {
    struct Case {
        const char* name;
        int mode;
        double opacity;
        PatternValues pv;
    };
    const std::vector<Case> cases = {
        {"defaults: normal at full opacity", 0, 1, {}},
        {"normal at 0.4, strong wave", 0, 0.4, {0.3, 20, 0.5, 0.1, 1.0}},
        {"multiply", 11, 1, {0.05, 9, 1.5, -0.2, 4}},
        {"screen", 22, 0.8, {-0.5, 30, 0, 0.3, 0}},
        {"overlay", 30, 1, {0.01, 14, 0, 0, 2.3}},
    };
    for (const Image& in : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_56_0");
            SetInt(*e, "_BlendMode", c.mode);
            SetDouble(*e, "_Opacity", c.opacity);
            SetDouble(*e, "_Amplitude", c.pv.amplitude);
            SetDouble(*e, "_Frequency", c.pv.frequency);
            SetDouble(*e, "_Contrast", c.pv.contrast);
            SetDouble(*e, "_Brightness", c.pv.brightness);
            SetDouble(*e, "_Evolution", c.pv.evolution);
            const Image got = RenderRoot(*e, in);
            long darker = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const double v = PatternV(in, c.pv, x, y);
                    ref::PixelInputs pi;
                    pi.bottom = Pixel(in, x, y);
                    pi.top = {pi.bottom.r * v, pi.bottom.g * v, pi.bottom.b * v, pi.bottom.a};
                    pi.opacity = c.opacity;
                    const ref::RGBA want = c.mode == 0 ? ref::NormalAlpha(pi) : ref::Separable(c.mode, pi);
                    const double w[4] = {want.r, want.g, want.b, want.a};
                    for (int k = 0; k < 4; ++k)
                        ASSERT_NEAR(got.at(x, y, k), w[k] * 255, 3.0) << "pixel " << x << ", " << y << " channel " << k;
                    darker += got.at(x, y, 1) + 8 < in.at(x, y, 1);
                }
            // Normal at full opacity shows the engraving: many pixels visibly darker.
            if (c.mode == 0 && c.opacity == 1) {
                EXPECT_GT(darker, in.w * in.h / 4);
            }
        }
}

// Hand values: brightness 1 makes the pattern the picture itself (v = 1), brightness -1 black with
// the picture's alpha (v = 0), whatever the wave.
TEST(Money, BrightnessOneOrMinusOneGivesThePictureOrBlack) {
    const Image in = distorttest::SmoothAlpha48x64();
    for (double brightness : {1.0, -1.0}) {
        SCOPED_TRACE(brightness);
        auto e = MakeLoaded("1_56_0");
        SetDouble(*e, "_Brightness", brightness);
        SetDouble(*e, "_Amplitude", 1.3);
        const Image got = RenderRoot(*e, in);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const double ab = in.at(x, y, 3) / 255.0, ao = ab + ab * (1 - ab);
                for (int k = 0; k < 3; ++k) {
                    // Source-over of (rgb v, ab) onto (rgb, ab): (ab v + ab (1 - ab)) rgb / ao.
                    const double v = brightness > 0 ? 1.0 : 0.0;
                    const double want = in.at(x, y, k) * (ab * v + ab * (1 - ab)) / ao;
                    ASSERT_NEAR(got.at(x, y, k), want, 2.0) << x << ", " << y;
                }
                ASSERT_NEAR(got.at(x, y, 3), ao * 255, 1.5);
            }
    }
}

}  // namespace
}  // namespace money_test
