// Radial laser 8_5_0: schema (no "_Style"), description and version; "_Style" from the shader's
// default 0 (the fly-in once: assembled and held after the first cycle); the render of two
// fixtures at the default grid in mid-flight; the scatter read from the noise table; odd
// frequencies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/framework/support/ETMath.h"
#include "effects/library/cat8_mesh/8_5_RadialLaser/ETEffect_8_5_0_RadialLaser.h"
#include "effects/library/cat8_mesh/testing/FlyingBricksTestSupport.h"

namespace radial_laser_test {
namespace {

using namespace flyingbrickstest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_5_0_RadialLaser;
const char* const kShader = "ETEffect_8_5_0_RadialLaser";

class RadialLaserSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RadialLaserSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(RadialLaser, RadialLaserSchema,
                         ::testing::Values(KeySpec{"8_5_0", &Effect::GetEffectDescription, "<8_5_0>[RadialLaser]", 20240227,
                                                   WithGridMotionRows({{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"}})}),
                         KeySpecName);

TEST(RadialLaser, RendersBothFixturesInFlightWithTheDefaultGrid) {
    ExpectRendersBothFixturesInFlight<Effect>("8_5_0", kShader);
}

TEST(RadialLaser, StyleComesFromTheShaderDefaultAndHoldsTheEnd) {
    // Style 0: after 1/speed (speed 2: 0.5 s) it stays assembled; 1.25 s would be mid-scatter
    // with style 1.
    auto e = MakeLoadedAs<Effect>("8_5_0");
    SetInt(*e, "_Row", 3);
    SetInt(*e, "_Col", 3);
    SetDouble(*e, "_Speed", 2.0);
    AtFrame(*e, 20, 25);
    const Image input = GradientFixture();
    const Rendered r = RenderRecorded(*e, kShader, input);
    ASSERT_EQ(r.draws.size(), 9u);
    for (const auto& d : r.draws) {
        EXPECT_EQ(d.Int("_Style"), 0);
        EXPECT_FLOAT_EQ(d.model(0, 0), 1.0f);
    }
    EXPECT_LE(MaxDifference(r.picture, input), 2);
}

TEST(RadialLaser, ScatterReadsTheNoiseTable) {
    const auto effect = MakeLoadedAs<Effect>("8_5_0");
    // (0, 0): a = 35.7, b = -47.5: |frac(4375.5 sin a) - frac(4375.5 cos a)| looked up in the table.
    const double a = 35.70000076293945, b = -47.5;
    const auto frac = [](double v) { return v - std::floor(v); };
    const double hx = std::fabs(frac(std::sin(a) * 4375.5) - frac(std::cos(a) * 4375.5));
    const double hy = std::fabs(frac(std::sin(b) * 4375.5) - frac(std::cos(b) * 4375.5));
    const auto r = effect->EnhancePositionRandom({0, 0});
    EXPECT_FLOAT_EQ(r.x, float(ET::ETMath::readRandom11(static_cast<int>(hx * 255))));
    EXPECT_FLOAT_EQ(r.y, float(ET::ETMath::readRandom11(static_cast<int>(hy * 255))));
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x, 1.0f);
}

TEST(RadialLaser, FrequenciesAreOdd) {
    const auto effect = MakeLoadedAs<Effect>("8_5_0");
    for (int j = 0; j < 20; ++j)
        for (const double frequency : {1.0, 2.0, 3.5}) {
            const auto rr = effect->EnhancePositionRandom({float(j), float(j % 7)});
            const auto [N, O] = effect->Frequencies(rr, frequency);
            // floor((floor(100 r) mod 6) x f), made odd.
            double n = std::floor(std::fmod(std::floor(ET::ETMath::readRandom11(double(rr.x)) * 100.0), 6.0) * frequency);
            if (std::fmod(n, 2.0) == 0.0) n += 1.0;
            EXPECT_EQ(N, n);
            EXPECT_NE(std::fmod(N, 2.0), 0.0);
            EXPECT_NE(std::fmod(O, 2.0), 0.0);
            EXPECT_LE(N, 5 * frequency + 1);
        }
}

}  // namespace
}  // namespace radial_laser_test
