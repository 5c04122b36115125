// Halftone lines 5_13_0: schema, the screen rotations and the cell grid it sends, and the printed
// lines (directions, phase). Expected values come from the documented formulas worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_13_halftoneLines/ETHalftoneLinesEffect.h"
#include "effects/library/cat5_key/testing/HalftoneTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace halftone_lines_test {
namespace {

using namespace efftest;
using namespace halftonetest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

class HalftoneLinesSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalftoneLinesSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    HalftoneLines, HalftoneLinesSchema,
    ::testing::Values(
        KeySpec{"5_13_0", &ET::ETEffect_5_13_0_halftoneLines::GetEffectDescription, "<5_13_0>[半色调线]", 20220906,
                ScreenSchema("0")}),
    KeySpecName);

TEST(HalftoneLines, RendersBothFixturesAndLeavesNoTemporary) { ExpectPrintsAScreenOnBothFixtures(*MakeLoaded("5_13_0")); }

TEST(HalftoneLines, AngleSendsTheRotationAndItsInverseAndIsNotStored) {
    ExpectAngleSendsTheRotationAndItsInverse({"5_13_0"});
}

TEST(HalftoneLines, GridFromTheInputSizeAndAlwaysPassZero) { ExpectGridFromTheInputSizeAndAlwaysPassZero({"5_13_0"}); }

TEST(HalftoneLines, MissingInputFailsNamingTheKey) { ExpectMissingInputFailsNamingTheKey({"5_13_0"}); }

// Lines 2 * 0.498 * 0.5 = 0.498 cells wide, along the screen's x: rows at angle 0, columns at 90.
TEST(HalftoneLines, LinesFollowTheScreenAngle) {
    for (double angle : {0.0, 90.0}) {
        SCOPED_TRACE(angle);
        auto e = MakeLoaded("5_13_0");
        SetDouble(*e, "_Amount", 8);
        SetDouble(*e, "_Angle", angle);
        const Image out = RenderRoot(*e, Flat(64, 32, {128, 128, 128, 255}));
        for (int i = 0; i < 32; ++i) {
            for (int k = 0; k < 4; ++k) {
                // Centre line of cell k (pixels 8k + 3, 8k + 4), and the cell's edge.
                const int ax = angle == 0 ? i : 8 * k + 3, ay = angle == 0 ? 8 * k + 3 : i;
                const int bx = angle == 0 ? i : 8 * k, by = angle == 0 ? 8 * k : i;
                EXPECT_TRUE(Near(out, ax, ay, kInk, 3)) << ax << "," << ay;
                EXPECT_TRUE(Near(out, bx, by, kPaper, 3)) << bx << "," << by;
            }
        }
    }
}

// At 0.5 the line centres move from y = 8k + 4 to y = 8k.
TEST(HalftoneLines, PhaseShiftsTheScreen) {
    ExpectPhaseShiftsTheScreen({{"5_13_0", 0.5, {5, 8}, {5, 4}}, {"5_13_0", 0.0, {5, 4}, {5, 8}}});
}

}  // namespace
}  // namespace halftone_lines_test
