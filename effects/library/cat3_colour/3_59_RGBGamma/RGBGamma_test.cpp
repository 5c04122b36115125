// RGB gamma 3_59_0: schema, the slider values stored as exponents 1 / (c v + 1), the exponents
// handed to the pass as _Midtone, and the pixels of ramps against a CPU pow per channel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_59_RGBGamma/ETEffect_3_59_0_RGBGamma.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace rgb_gamma_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

TEST(RgbGamma, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_59_0", &ET::ETEffect_3_59_0_RGBGamma::GetEffectDescription, "<5_59_0>[红绿蓝伽马]", 20220129,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Midtone_R", ETParamType::Double, "1", "红色", Style::Slider, 0.01, 9.99},
                    {"_Midtone_G", ETParamType::Double, "1", "绿色", Style::Slider, 0.01, 9.99},
                    {"_Midtone_B", ETParamType::Double, "1", "蓝色", Style::Slider, 0.01, 9.99}}});
}

// Hand values of 1 / (c v + 1), c = 0.0899 above 0 and 0.0099 otherwise: 1 / 1.0899, 1 / 1.000899,
// 1 / 1.898101, 1 / 0.9901, 1 / 1.4495, and 0 exactly 1.
TEST(RgbGamma, StoresEachSliderValueAsItsExponent) {
    struct Case {
        double slider, stored;
    };
    const Case cases[] = {{1.0, 0.91752}, {0.01, 0.99910}, {9.99, 0.52684}, {-1.0, 1.01000}, {5.0, 0.689893}};
    const ET::ETShaderPropertyId ids[] = {F::P_Midtone_R, F::P_Midtone_G, F::P_Midtone_B};
    const char* keys[] = {"_Midtone_R", "_Midtone_G", "_Midtone_B"};
    for (int k = 0; k < 3; ++k) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(keys[k]) + " " + std::to_string(c.slider));
            auto e = MakeLoaded("3_59_0");
            e->SetupDoubleValue(keys[k], ids[k], c.slider);
            EXPECT_NEAR(e->GetMatFloat(ids[k]), c.stored, 5e-6);
        }
        auto zero = MakeLoaded("3_59_0");
        zero->SetupDoubleValue(keys[k], ids[k], 0.0);
        EXPECT_EQ(zero->GetMatFloat(ids[k]), 1.0f) << keys[k];
    }
}

double Exponent(double v) { return 1.0 / ((v > 0 ? 0.0899 : 0.0099) * v + 1.0); }

// A render as a host drives it: the pass sees _Midtone = (exponent R, G, B, 1), the converted
// values, not the sliders.
TEST(RgbGamma, HandsTheStoredExponentsToThePass) {
    auto e = MakeLoaded("3_59_0");
    SetDouble(*e, "_Midtone_R", 9.99);
    SetDouble(*e, "_Midtone_G", 0);
    SetDouble(*e, "_Midtone_B", 0.01);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_59_0_RGBGamma");
    EXPECT_EQ(rec[0].pass, 0);
    const orvik::Vector4 m = rec[0].Vector("_Midtone");
    EXPECT_NEAR(m.x, 0.52684, 5e-6);
    EXPECT_EQ(m.y, 1.0f);
    EXPECT_NEAR(m.z, 0.99910, 5e-6);
    EXPECT_EQ(m.w, 1.0f);
}

// Ramps in every channel (with a transparent-to-opaque alpha) raised per channel to the exponents
// of the sliders, computed here from the slider values.
Image RampFixture() {
    return MakeImage(64, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 4 + 3, 255 - x * 4, (x * 8 + y * 29) % 256, 32 * y + 31};
    });
}

TEST(RgbGamma, PixelsFollowTheirGammaPerChannel) {
    struct Case {
        double r, g, b;
    };
    const Case cases[] = {{1, 1, 1}, {9.99, 0.01, 3}, {0.01, 9.99, 0.5}, {2.2, 0, 7}, {-1, 4, 9.99}};
    for (const Image& in : {RampFixture(), GradientFixture()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.r << " " << c.g << " " << c.b << " on " << in.w << "x" << in.h);
            auto e = MakeLoaded("3_59_0");
            SetDouble(*e, "_Midtone_R", c.r);
            SetDouble(*e, "_Midtone_G", c.g);
            SetDouble(*e, "_Midtone_B", c.b);
            const Image want = MapPixels(in, [&](const Rgba& p) -> Rgba {
                return {std::pow(p[0], Exponent(c.r)), std::pow(p[1], Exponent(c.g)), std::pow(p[2], Exponent(c.b)), p[3]};
            });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// Hand value: grey 64 at the slider 9.99 (exponent 0.52684): (64 / 255) ^ 0.52684 = 0.48289 -> 123;
// at 0 the input stays as it is.
TEST(RgbGamma, GreyByHand) {
    auto e = MakeLoaded("3_59_0");
    SetDouble(*e, "_Midtone_R", 9.99);
    SetDouble(*e, "_Midtone_G", 0);
    SetDouble(*e, "_Midtone_B", 9.99);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(8, 8, {64, 64, 64, 255})), Flat(8, 8, {123, 64, 123, 255})), 1);
}

}  // namespace
}  // namespace rgb_gamma_test
