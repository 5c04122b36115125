// Vignette 3_2012_0: schema and the darkening towards the corners against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_2012_darkCorner/ETEffect_3_2012_0_darkCorner.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace dark_corner_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(DarkCorner, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2012_0", &ET::ETEffect_3_2012_0_darkCorner::GetEffectDescription, "<3_2012_0>[暗角]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "暗角 0 ～ 1.0"}}});
}

// d of the pixel centre: distance from the middle over the half diagonal, in texture coordinates.
double CornerDistance(int x, int y, int w, int h) {
    const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
    return std::sqrt(u * u + v * v) / std::sqrt(0.5);
}

Image DarkCornerReference(const Image& in, double intensity) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double d = CornerDistance(x, y, in.w, in.h), f = 1 - intensity * d * d;
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) out[static_cast<size_t>(c)] = static_cast<int>(std::lround(in.at(x, y, c) * f));
        out[3] = in.at(x, y, 3);
        return out;
    });
}

Image WideFixture() {
    return MakeImage(24, 10, [](int x, int y) -> std::array<int, 4> { return {200 + x % 3 * 20, 60 + y * 15, 255 - x * 5, 180 + y * 7}; });
}

TEST(DarkCorner, RgbScalesByOneMinusStrengthTimesSquaredDistance) {
    for (double intensity : {0.3, 0.75, 1.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("3_2012_0");
        SetDouble(*e, "_Intensity", intensity);
        for (const Image& in : {GradientFixture(), WideFixture()})
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), DarkCornerReference(in, intensity)), 1);
    }
}

// By hand on white 16x16 at full strength: the corner pixel centre has d = 15/16, so it keeps
// 1 - 225/256 = 31/256 of its value (31); the four middle pixels have d = 1/16 and keep 255/256.
TEST(DarkCorner, CornersByHand) {
    auto e = MakeLoaded("3_2012_0");
    SetDouble(*e, "_Intensity", 1.0);
    const Image out = RenderRoot(*e, Flat(16, 16, {255, 255, 255, 255}));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}}) EXPECT_NEAR(out.at(x, y, 0), 31, 1);
    EXPECT_NEAR(out.at(7, 8, 1), 254, 1);
    EXPECT_EQ(out.at(0, 0, 3), 255);
}

TEST(DarkCorner, ZeroStrengthKeepsTheInput) {
    auto e = MakeLoaded("3_2012_0");
    SetDouble(*e, "_Intensity", 0.0);
    for (const Image& in : {GradientFixture(), WideFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace dark_corner_test
