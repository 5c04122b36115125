// Centre light 3_2013_0: schema and the lift around the centre against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_2013_centerLight/ETEffect_3_2013_0_centerLight.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace center_light_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(CenterLight, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2013_0", &ET::ETEffect_3_2013_0_centerLight::GetEffectDescription, "<3_2013_0>[中心亮度]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "中心亮度 0 ～ 1.0"}}});
}

// w = (1 - d)^2 with d the distance of the pixel centre from the middle over the half diagonal;
// rgb' = rgb + 0.5 I w (1 - rgb).
Image CenterLightReference(const Image& in, double intensity) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / in.w - 0.5, v = (y + 0.5) / in.h - 0.5;
        const double d = std::sqrt(u * u + v * v) / std::sqrt(0.5), w = (1 - d) * (1 - d);
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) {
            const double p = in.at(x, y, c) / 255.0;
            out[static_cast<size_t>(c)] = static_cast<int>(std::lround((p + 0.5 * intensity * w * (1 - p)) * 255));
        }
        out[3] = in.at(x, y, 3);
        return out;
    });
}

Image TallFixture() {
    return MakeImage(10, 20, [](int x, int y) -> std::array<int, 4> { return {x * 25, 40 + y * 9, 30 + (x + y) % 4 * 50, 255 - y * 6}; });
}

TEST(CenterLight, RgbLiftsTowardsWhiteByTheFalloff) {
    for (double intensity : {0.4, 1.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("3_2013_0");
        SetDouble(*e, "_Intensity", intensity);
        for (const Image& in : {GradientFixture(), TallFixture()})
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), CenterLightReference(in, intensity)), 1);
    }
}

// By hand on black 16x16 at full strength: the middle pixels (d = 1/16) reach
// 0.5 (15/16)^2 = 0.4395 (112); the corners (d = 15/16) 0.5 (1/16)^2 = 0.00195 (0 or 1).
TEST(CenterLight, CentreAndCornersByHand) {
    auto e = MakeLoaded("3_2013_0");
    SetDouble(*e, "_Intensity", 1.0);
    const Image out = RenderRoot(*e, Flat(16, 16, {0, 0, 0, 255}));
    EXPECT_NEAR(out.at(8, 7, 0), 112, 1);
    EXPECT_NEAR(out.at(0, 15, 2), 0, 1);
}

TEST(CenterLight, ZeroStrengthKeepsTheInput) {
    auto e = MakeLoaded("3_2013_0");
    SetDouble(*e, "_Intensity", 0.0);
    for (const Image& in : {GradientFixture(), TallFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace center_light_test
