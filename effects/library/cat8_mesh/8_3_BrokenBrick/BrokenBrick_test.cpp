// Broken brick 8_3_0: schema, description and version; the render of two fixtures at the default
// grid in mid-flight; the scatter and the frequency rule against hand computations; the scattered
// start (origin + (W sin 2 pi rx, H cos 2 pi ry) x amplitude at size 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "effects/library/cat8_mesh/8_3_BrokenBrick/ETEffect_8_3_0_BrokenBrick.h"
#include "effects/library/cat8_mesh/testing/FlyingBricksTestSupport.h"

namespace broken_brick_test {
namespace {

using namespace flyingbrickstest;
using ET::ETParamType;
using Effect = ET::ETEffect_8_3_0_BrokenBrick;
const char* const kShader = "ETEffect_8_3_0_BrokenBrick";
constexpr double kTwoPi = 6.283185307179586;

class BrokenBrickSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BrokenBrickSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    BrokenBrick, BrokenBrickSchema,
    ::testing::Values(KeySpec{"8_3_0", &Effect::GetEffectDescription, "<8_3_0>[BrokenBrick][碎砖过渡]", 20240227,
                              WithGridMotionRows({{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                                                  {"_Style", ETParamType::Int, "0", "动画模式", Style::List, 0, 0,
                                                   {{"一次", "0"}, {"连续", "1"}}}})}),
    KeySpecName);

TEST(BrokenBrick, RendersBothFixturesInFlightWithTheDefaultGrid) {
    ExpectRendersBothFixturesInFlight<Effect>("8_3_0", kShader);
}

TEST(BrokenBrick, ScatterFollowsItsHashByHand) {
    const auto effect = MakeLoadedAs<Effect>("8_3_0");
    const Effect& e = *effect;
    // (0, 0): a = 35.7, b = -47.5; |frac(437.5 sin a) - frac(475.5 cos a)| and the same of b.
    const auto r0 = e.EnhancePositionRandom({0, 0});
    EXPECT_NEAR(r0.x, 0.485908, 2e-5);
    EXPECT_NEAR(r0.y, 0.018111, 2e-5);
    // Column 3, row 2: a = 1040.4, b = 1127.6; the column and row add to the fractions.
    const auto r1 = e.EnhancePositionRandom({3, 2});
    EXPECT_NEAR(r1.x, 3.328504, 1e-4);
    EXPECT_NEAR(r1.y, 2.112402, 1e-4);
}

TEST(BrokenBrick, FrequenciesAreOddAndNeverEqual) {
    const auto effect = MakeLoadedAs<Effect>("8_3_0");
    const Effect& e = *effect;
    struct Case {
        float rx, ry;
        double frequency, N, O;
    };
    const Case cases[] = {
        {0.013f, 0.027f, 1, 1, 3},   // floor(1.3) = 1, floor(2.7) = 2 -> 3
        {0.025f, 0.035f, 1, 9, -1},  // 2 -> 3 and 3: equal, so 3 + 6 and 3 - 4
        {0.05f, 0.595f, 1, 11, 1},   // 5 and 59 mod 6 = 5: equal
        {0.013f, 0.047f, 2, 9, -1},  // floor(2.6) = 2 -> 3; floor(9.4) = 9, mod 6 = 3: equal
        {0.4f, 0.0f, 1, 5, 1},       // 40 mod 6 = 4 -> 5; 0 -> 1
    };
    for (const Case& c : cases) {
        const auto [N, O] = e.Frequencies({c.rx, c.ry}, c.frequency);
        EXPECT_EQ(N, c.N) << c.rx << "," << c.ry;
        EXPECT_EQ(O, c.O) << c.rx << "," << c.ry;
    }
}

TEST(BrokenBrick, AtTheStartEachBrickSitsAtItsScatteredPlace) {
    // A = 0: destination = origin + (W sin(2 pi rx), H cos(2 pi ry)) x amplitude, size 0.
    auto e = MakeLoadedAs<Effect>("8_3_0");
    SetInt(*e, "_Row", 2);
    SetInt(*e, "_Col", 3);
    SetDouble(*e, "_Amplitude", 0.5);
    AtFrame(*e, 30, 0);
    const Rendered r = RenderRecorded(*e, kShader, GradientFixture(), 30, 20);
    ASSERT_EQ(r.draws.size(), 6u);
    size_t k = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j, ++k) {
            const auto rr = e->EnhancePositionRandom({float(j), float(i)});
            const double ox = ((j + 0.5) / 3 - 0.5) * 30, oy = ((i + 0.5) / 2 - 0.5) * 20;
            EXPECT_NEAR(r.draws[k].model(0, 3), ox + 30 * std::sin(kTwoPi * rr.x) * 0.5, 1e-3);
            EXPECT_NEAR(r.draws[k].model(1, 3), oy + 20 * std::cos(kTwoPi * rr.y) * 0.5, 1e-3);
            EXPECT_EQ(r.draws[k].model(0, 0), 0.0f);
        }
    // Brick (0, 0) by hand from the hash values above: x = -10 + 15 sin(2 pi 0.485908).
    EXPECT_NEAR(r.draws[0].model(0, 3), -10 + 15 * std::sin(kTwoPi * 0.485908), 2e-3);
    EXPECT_NEAR(r.draws[0].model(1, 3), -5 + 10 * std::cos(kTwoPi * 0.018111), 2e-3);
}

}  // namespace
}  // namespace broken_brick_test
