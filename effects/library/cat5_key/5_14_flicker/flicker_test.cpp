// Flicker 5_14_0: schema, the opacity sent for a frame time, and the picture taking it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_14_flicker/ETFlickerEffect.h"
#include "effects/library/cat5_key/testing/WipeTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace flicker_test {
namespace {

using namespace efftest;
using namespace wipetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

class FlickerSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FlickerSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in their parsed form: the effect declares "_Frequency" as "3.0" and the
// schema reads "3".
INSTANTIATE_TEST_SUITE_P(
    Flicker, FlickerSchema,
    ::testing::Values(
        KeySpec{"5_14_0", &ET::ETEffect_5_14_0_flicker::GetEffectDescription, "<5_14_0>[闪烁]", 20230110,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Frequency", ETParamType::Double, "3", "频率", Style::Slider, 0.05, 10},
                 {"_Strength", ETParamType::Double, "0.75", "强度", Style::Slider, 0, 1},
                 {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 10},
                 {"_Type", ETParamType::Int, "0", "基本", Style::Slider, 0, 1},
                 {"_Range", ETParamType::Double, "0.1", "变换范围", Style::Slider, 0, 1}}}),
    KeySpecName);

TEST(Flicker, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    ExpectEveryKeyRendersBothFixtures({"5_14_0"});
}

// ---- flicker --------------------------------------------------------------------------------------

TEST(Flicker, OpacityFollowsTheFlickerOfTheFrameTime) {
    struct Case {
        std::int32_t fps;
        std::int64_t frame;
        double frequency, seed, range, strength;
        std::int32_t type;
        double opacity;
    };
    // x = frame / fps 2 pi frequency; f = mean of sin(2^i x + seed), i = 0..n (n = 1, or 3 for a
    // type other than 0); opacity = f range + strength.
    const double s4 = std::sin(kPi / 4);
    // At frame 0 with seed 0 each sine is 0, so the opacity is the strength alone, whatever the
    // type or range. At x = pi / 4 two terms give 1.7071 / 2 * 0.1 + 0.75 = 0.8354 and four give
    // 1.7071 / 4 * 0.1 + 0.75 = 0.7927. The row with seed 0.5 uses sin(pi / 2 + 0.5) = cos(0.5).
    // Types 7 and -1 check that a nonzero value other than 1 also selects four terms.
    const Case cases[] = {
        {30, 0, 3, 0, 0.1, 0.75, 0, 0.75},
        {30, 0, 3, 0, 0.1, 0.75, 1, 0.75},
        {30, 0, 3, 0, 0.5, 0.6, 7, 0.6},
        {40, 5, 1, 0, 0.1, 0.75, 0, (s4 + 1) / 2 * 0.1 + 0.75},          // x = pi / 4
        {40, 5, 1, 0, 0.1, 0.75, 1, (s4 + 1 + 0 + 0) / 4 * 0.1 + 0.75},  // sin(pi) = sin(2 pi) = 0
        {40, 5, 1, 0, 0.1, 0.75, -1, (s4 + 1 + 0 + 0) / 4 * 0.1 + 0.75},
        {40, 5, 1, 0.5, 0.2, 0.5, 0, (std::sin(kPi / 4 + 0.5) + std::cos(0.5)) / 2 * 0.2 + 0.5},
        {0, 7, 3, 0, 0.5, 0.4, 0, 0.4},  // no frame rate: time 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fps " + std::to_string(c.fps) + " frame " + std::to_string(c.frame) + " type " +
                     std::to_string(c.type) + " seed " + std::to_string(c.seed));
        auto e = MakeLoaded("5_14_0");
        SetFrame(*e, c.fps, c.frame);
        SetDouble(*e, "_Frequency", c.frequency);
        SetDouble(*e, "_Seed", c.seed);
        SetDouble(*e, "_Range", c.range);
        SetDouble(*e, "_Strength", c.strength);
        SetInt(*e, "_Type", c.type);
        // Created before the render so that it is in place when the draw happens; a single entry
        // shows the effect draws once, in pass 0.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        // The expected value is computed in double precision while the uniform is read as a float,
        // hence the small tolerance.
        EXPECT_NEAR(rec[0].Float("_Opacity"), c.opacity, 2e-6);
    }
}

TEST(Flicker, RandomFlickerAveragesItsTerms) {
    // The concrete class is needed because RandomFlicker is declared there and not on the base
    // effect.
    auto e = MakeLoadedAs<ET::ETEffect_5_14_0_flicker>("5_14_0");
    EXPECT_EQ(e->RandomFlicker(-1, 1.0, 2.0), 0.0);
    // With n = 0 only the first sine is left: sin(0.3 + 0.2).
    EXPECT_DOUBLE_EQ(e->RandomFlicker(0, 0.3, 0.2), std::sin(0.5));
    // The phase doubles from term to term: 0.25, 0.5, 1.0.
    EXPECT_DOUBLE_EQ(e->RandomFlicker(2, 0.25, 0.0), (std::sin(0.25) + std::sin(0.5) + std::sin(1.0)) / 3);
}

TEST(Flicker, PictureTakesTheOpacity) {
    auto e = MakeLoaded("5_14_0");
    // Frame 0 with the default seed 0 makes the sines vanish, so the opacity is exactly the 0.5
    // set below and "_Range" plays no part.
    SetFrame(*e, 30, 0);
    SetDouble(*e, "_Strength", 0.5);
    const Image in = GradientFixture();
    const Image out = RenderRoot(*e, in);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            // Only alpha is scaled; colour must come through unchanged, not multiplied by the
            // opacity.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(out.at(x, y, c), in.at(x, y, c));
            // One level of tolerance covers halves such as 255 * 0.5 = 127.5, which an 8-bit
            // channel cannot hold.
            ASSERT_NEAR(out.at(x, y, 3), in.at(x, y, 3) * 0.5, 1.0);
        }
}

}  // namespace
}  // namespace flicker_test
