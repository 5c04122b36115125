// The brightness-contrast-saturation effects 3_2_0 and 3_2_1: schemas, the extra contrast factor
// _Modulus that 3_2_0 reads from its curve, and the pixels against a CPU reference of the pass.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2_brightandContrast/ETBrightContrast.h"
#include "effects/library/cat3_colour/3_2_brightandContrast/ETEffect_3_2_0_brightandContrast.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace bright_and_contrast_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

std::vector<KeySpec> BrightContrastSpecs() {
    const ParamSpec input{"_InputTex", ETParamType::RetainInput, "null", "输入"};
    const char* saturation = "颜色饱和度调节, 大于0表鲜艳";
    return {
        {"3_2_0", &ET::ETEffect_3_2_0_brightandContrast::GetEffectDescription, "<3_2_0>[亮度/对比度/饱和度]", 20211021,
         {input,
          {"_Brightness", ETParamType::Double, "0", "亮度调节，有效值为 （-1~1） -1~0 为变暗 0~1为变亮", Style::Slider, -1, 1},
          {"_Contrast", ETParamType::Double, "0", "对比度调节", Style::Slider, -1, 1},
          {"_Saturation", ETParamType::Double, "0", saturation, Style::Slider, -1, 1}}},
        {"3_2_1", &ET::ETEffect_3_2_1_brightandContrast::GetEffectDescription, "<3_2_1>[亮度/对比度/饱和度]", 20220616,
         {input,
          {"_Brightness", ETParamType::Double, "0", "亮度调节", Style::Slider, 0, 1},
          {"_Contrast", ETParamType::Double, "0", "对比度调节", Style::Slider, 0, 1},
          {"_Saturation", ETParamType::Double, "0", saturation, Style::Slider, -1, 1}}},
    };
}

class BrightContrastSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BrightContrastSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(BrightContrast, BrightContrastSchema, ::testing::ValuesIn(BrightContrastSpecs()), KeySpecName);

// The curve through (0, 0), (1, 0), (1, 0.1), (1, 1) at parameter t, written out by hand:
// x(t) = 1 - (1 - t)^3, y(t) = 0.3 t^2 (1 - t) + t^3.
double CurveY(double t) { return 0.3 * t * t * (1 - t) + t * t * t; }

// _Modulus = 60 y of the last sample at or below the contrast (samples every 0.01 of t, then the
// end point (1, 1)). For 0.5: x(0.20) = 0.488 <= 0.5 < x(0.21) = 0.507; for 0.9: x(0.53) = 0.8962
// <= 0.9 < x(0.54) = 0.9027; 0 and below: the first sample (0, 0); 1: the end point.
struct ModulusCase {
    double contrast;
    double modulus;
};

TEST(BrightContrast, ContrastGivesTheCurvesModulus) {
    const ModulusCase cases[] = {{-1.0, 0.0},           {-0.3, 0.0}, {0.0, 0.0}, {0.5, 60 * CurveY(0.20)},
                                 {0.9, 60 * CurveY(0.53)}, {1.0, 60.0}};
    auto e = MakeLoaded("3_2_0");
    for (const ModulusCase& c : cases) {
        SCOPED_TRACE(c.contrast);
        SetDouble(*e, "_Contrast", c.contrast);
        RenderRoot(*e, Flat(4, 4, {100, 100, 100, 255}));
        EXPECT_NEAR(e->GetMatFloat(ET::ETShaderFactory::P_Modulus), c.modulus, 2e-3);
        EXPECT_FLOAT_EQ(e->GetMatFloat(ET::ETShaderFactory::P_Contrast), static_cast<float>(c.contrast));
    }
}

// The pass: c + b, contrast about 0.5 by k = 1 + contrast + modulus / 20, saturation about the
// Rec. 601 luma by 1 + s; clamped at the end, alpha kept.
Rgba BrightContrastReference(const Rgba& p, double b, double contrast, double modulus, double s) {
    const double k = 1 + contrast + modulus / 20;
    std::array<double, 3> c{};
    for (int i = 0; i < 3; ++i) c[i] = (p[i] + b - 0.5) * k + 0.5;
    const double l = Luma601(c[0], c[1], c[2]);
    Rgba r{0, 0, 0, p[3]};
    for (int i = 0; i < 3; ++i) r[i] = l + (c[i] - l) * (1 + s);
    return r;
}

struct PixelCase {
    const char* key;
    double brightness, contrast, saturation;
    double modulus;  // what the key's pass sees (3_2_1 never sets it: 0)
};

TEST(BrightContrast, PixelsFollowTheReference) {
    const PixelCase cases[] = {
        {"3_2_0", 0.1, 0.5, -0.4, 60 * CurveY(0.20)},
        {"3_2_0", -0.2, -0.5, 0.6, 0.0},
        {"3_2_0", 0.0, 1.0, 0.0, 60.0},  // k = 5: strong contrast
        {"3_2_1", 0.15, 0.5, 0.5, 0.0},  // the same contrast without the curve's factor
        {"3_2_1", 0.0, 0.0, -1.0, 0.0},  // the luma grey
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.brightness) + " " + std::to_string(c.contrast) + " " +
                     std::to_string(c.saturation));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Brightness", c.brightness);
        SetDouble(*e, "_Contrast", c.contrast);
        SetDouble(*e, "_Saturation", c.saturation);
        for (const Image& in : ColourFixtures({200, 90, 30, 255})) {
            const Image want = MapPixels(
                in, [&](const Rgba& p) { return BrightContrastReference(p, c.brightness, c.contrast, c.modulus, c.saturation); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// Neutral values leave the input within 1/255 on every fixture.
TEST(BrightContrast, NeutralValuesKeepTheInput) {
    for (const char* key : {"3_2_0", "3_2_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        for (const Image& in : ColourFixtures({37, 180, 250, 128})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

}  // namespace
}  // namespace bright_and_contrast_test
