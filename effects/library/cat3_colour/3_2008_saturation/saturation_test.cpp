// Saturation 3_2008_0: schema and the pixels against the formula.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_2008_saturation/ETEffect_3_2008_0_saturation.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace saturation_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(Saturation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2008_0", &ET::ETEffect_3_2008_0_saturation::GetEffectDescription, "<3_2008_0>[饱和度]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0"}}});
}

Image SaturationFixture() {
    // The factors keep each channel within 0..255 over the 8x8 grid, so nothing wraps or clips in
    // the input. Pixel (1, 2), for example, is (225, 72, 180, 135), its blue being (3 + 10) % 8 *
    // 36.
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> { return {255 - x * 30, y * 36, (x * 3 + y * 5) % 8 * 36, 120 + x * 15}; });
}

TEST(Saturation, ChannelsMoveFromTheirLumaByOnePlusStrength) {
    for (double intensity : {-1.0, -0.4, 0.3, 1.0}) {
        SCOPED_TRACE(intensity);
        // A fresh effect for each strength keeps one case from leaning on values set by the case
        // before.
        auto e = MakeLoaded("3_2008_0");
        SetDouble(*e, "_Intensity", intensity);
        for (const Image& in : {GradientFixture(), SaturationFixture()}) {
            const Image want = MapPixels(in, [&](const Rgba& p) {
                const double l = Luma601(p[0], p[1], p[2]);
                // Strength -0.4 gives the factor 0.6, so (200, 100, 100) with luma 129.9 becomes
                // about (172, 112, 112). The lambda does not clip, and alpha passes through
                // untouched.
                return Rgba{l + (p[0] - l) * (1 + intensity), l + (p[1] - l) * (1 + intensity), l + (p[2] - l) * (1 + intensity), p[3]};
            });
            // One level of slack covers the rounding to 8 bits.
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// By hand for (200, 100, 100): L = 0.299 * 200 + 0.587 * 100 + 0.114 * 100 = 129.9. At -1 every
// channel is 129.9 (130); at 1 red is 129.9 + 2 * 70.1 = 270.1 (clipped to 255), green and blue
// 129.9 - 2 * 29.9 = 70.1 (70).
TEST(Saturation, ExtremesByHand) {
    struct Extreme {
        double intensity;
        int r, g, b;
    };
    for (const Extreme& c : {Extreme{-1.0, 130, 130, 130}, Extreme{1.0, 255, 70, 70}}) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoaded("3_2008_0");
        SetDouble(*e, "_Intensity", c.intensity);
        // The image is flat and the effect looks at one pixel at a time, so the position read
        // below is arbitrary.
        const Image out = RenderRoot(*e, Flat(8, 8, {200, 100, 100, 255}));
        EXPECT_NEAR(out.at(2, 5, 0), c.r, 1);
        EXPECT_NEAR(out.at(2, 5, 1), c.g, 1);
        EXPECT_NEAR(out.at(2, 5, 2), c.b, 1);
        EXPECT_EQ(out.at(2, 5, 3), 255);
    }
}

// At 0 the factor is 1 and the luma cancels out: l + (c - l) = c.
TEST(Saturation, ZeroStrengthKeepsTheInput) {
    auto e = MakeLoaded("3_2008_0");
    SetDouble(*e, "_Intensity", 0.0);
    for (const Image& in : {GradientFixture(), SaturationFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace saturation_test
