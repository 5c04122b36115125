// Halftone dots 5_12_0 and 5_12_1: schemas, the screen rotations and the cell grid they send, and
// the printed dots (cell counts, ink by radius or by area, phase, limit and colours). Expected
// values come from the documented formulas worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_12_halftoneDots/ETHalftoneDotsEffects.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/HalftoneTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace halftone_dots_test {
namespace {

using namespace efftest;
using namespace halftonetest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

class HalftoneDotsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalftoneDotsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    HalftoneDots, HalftoneDotsSchema,
    ::testing::Values(
        KeySpec{"5_12_0", &ET::ETEffect_5_12_0_halftoneDots::GetEffectDescription, "<5_12_0>[半色调点]", 20220906,
                ScreenSchema("0.5")},
        KeySpec{"5_12_1", &ET::ETEffect_5_12_1_halftoneDots::GetEffectDescription, "<5_12_1>[半色调点][grayOpt]",
                20231020, ScreenSchema("0.5")}),
    KeySpecName);

using cat5test::SetColor;

TEST(HalftoneDots, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : {"5_12_0", "5_12_1"}) {
        SCOPED_TRACE(key);
        ExpectPrintsAScreenOnBothFixtures(*MakeLoaded(key));
    }
}

TEST(HalftoneDots, AngleSendsTheRotationAndItsInverseAndIsNotStored) {
    ExpectAngleSendsTheRotationAndItsInverse({"5_12_0", "5_12_1"});
}

TEST(HalftoneDots, GridFromTheInputSizeAndAlwaysPassZero) {
    ExpectGridFromTheInputSizeAndAlwaysPassZero({"5_12_0", "5_12_1"});
}

TEST(HalftoneDots, MissingInputFailsNamingTheKey) { ExpectMissingInputFailsNamingTheKey({"5_12_0", "5_12_1"}); }

// A mid-grey 64 x 32 picture at "_Amount" 8 and phase 0: cells of 8 pixels whose edges fall on
// multiples of 8 (the screen is centred). Dots: radius 0.498 * 0.5 * sqrt 2 = 0.352 cells (linear)
// or sqrt(0.498 / pi) = 0.398 cells (by area), 2.8 / 3.2 pixels: each cell centre is ink, each
// cell corner paper, and the picture repeats every 8 pixels: 8 dots across.
TEST(HalftoneDots, DotsAtAmountEightShowEightCellsAcross) {
    for (const char* key : {"5_12_0", "5_12_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", 0);
        SetDouble(*e, "_Phase", 0);
        SetDouble(*e, "_Radius", 0.5);
        const Image out = RenderRoot(*e, Flat(64, 32, {128, 128, 128, 255}));
        int dots = 0;
        for (int cx = 0; cx < 8; ++cx) {
            for (int cy = 0; cy < 4; ++cy) {
                EXPECT_TRUE(Near(out, 8 * cx + 4, 8 * cy + 3, kInk, 3)) << cx << "," << cy;
                EXPECT_TRUE(Near(out, 8 * cx, 8 * cy, kPaper, 3)) << cx << "," << cy;
            }
            dots += Near(out, 8 * cx + 3, 4, kInk, 3);
        }
        EXPECT_EQ(dots, 8);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x + 8 < 64; ++x) ASSERT_EQ(out.at(x, y, 0), out.at(x + 8, y, 0)) << x << "," << y;
        // Ink by area: the area-true dots cover more of the cell at this grey (0.498 of it against
        // pi 0.352^2 = 0.39).
        long ink = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) ink += out.at(x, y, 0) < 136;
        const double share = ink / (64.0 * 32.0);
        EXPECT_NEAR(share, std::string(key) == "5_12_0" ? 0.39 : 0.498, 0.06);
    }
}

// At 0.5 the cell centres move from x = 8k + 4 to x = 8k; -0.5 moves them the same way.
TEST(HalftoneDots, PhaseShiftsTheScreen) {
    ExpectPhaseShiftsTheScreen({{"5_12_0", 0.5, {8, 3}, {4, 0}},
                                {"5_12_0", -0.5, {16, 3}, {12, 0}},
                                {"5_12_0", 1.0, {12, 3}, {8, 0}},
                                {"5_12_1", 0.5, {23, 4}, {20, 0}}});
}

// White paper shows no ink; _Limit 1 hides the dots of a light grey (darkness 0.3) and keeps those
// of a dark one (0.7); colours and alpha come from the parameters and the input.
TEST(HalftoneDots, LimitHidesLightCellsAndColoursComeFromTheParameters) {
    struct Case {
        int grey, limit;
        bool ink;
    };
    const Case cases[] = {{255, 0, false}, {179, 0, true}, {179, 1, false}, {77, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grey) + " limit " + std::to_string(c.limit));
        auto e = MakeLoaded("5_12_0");
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", 0);
        SetDouble(*e, "_Phase", 0);
        SetInt(*e, "_Limit", c.limit);
        SetColor(*e, "_Shadow", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_Highlight", orvik::Color(0, 0, 1, 1));
        const Image out = RenderRoot(*e, Flat(64, 32, {c.grey, c.grey, c.grey, 200}));
        EXPECT_TRUE(Near(out, 4, 3, c.ink ? std::array<int, 3>{255, 0, 0} : std::array<int, 3>{0, 0, 255}, 2))
            << int(out.at(4, 3, 0)) << " " << int(out.at(4, 3, 1)) << " " << int(out.at(4, 3, 2));
        EXPECT_TRUE(Near(out, 0, 0, {0, 0, 255}, 2))
            << int(out.at(0, 0, 0)) << " " << int(out.at(0, 0, 1)) << " " << int(out.at(0, 0, 2));
        EXPECT_EQ(out.at(4, 3, 3), 200);
    }
}

}  // namespace
}  // namespace halftone_dots_test
