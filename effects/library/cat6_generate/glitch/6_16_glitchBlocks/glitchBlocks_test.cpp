// Glitch blocks (6_16_0): schema, "_ProgressA" as "_Progress" plus the speed summed over the frames
// before the current one, and the blocks on the fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/glitch/6_16_glitchBlocks/ETEffect_6_16_0.h"
#include "effects/library/cat6_generate/testing/GlitchGeneratorTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace glitch_blocks_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;

// MakeLoaded creates the effect from this key, so the tests depend on the registration as well as
// on the class.
constexpr const char* kKey = "6_16_0";

TEST(GlitchBlocksSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // Defaults are expected in their printed form: the vector declared as "1,1,0,0" is compared as
    // "(1, 1, 0, 0)".
    efftest::ExpectKeySpec(
        {kKey, &ET::ETEffect_6_16_0_GlitchBlocksMX故障区块::GetEffectDescription, "<6_16_0>[MX][故障区块]", 20240718,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Progress", ETParamType::Double, "1", "Progress", Style::Slider, -100, 100},
          {"_Speed", ETParamType::Double, "2", "Speed AutoProg", Style::Slider, 0, 100},
          {"_GlitchAmplitude", ETParamType::Double, "0.2", "Amplitude", Style::Slider, 0, 100},
          {"_Amount", ETParamType::Double, "8", "Amount", Style::Slider, 0, 100},
          {"_Scale", ETParamType::Double, "1", "Amount", Style::Slider, 0.1, 50},
          {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "stretch[0.01-10]"},
          {"_Distort", ETParamType::Double, "1.2", "Distort", Style::Slider, 1, 100},
          {"_Step", ETParamType::Double, "0.2", "Step", Style::Slider, 0, 1},
          {"_GlitchNarrowness", ETParamType::Double, "5", "Narrowness", Style::Slider, 0, 100},
          {"_GlitchBlockiness", ETParamType::Double, "4", "Blockiness", Style::Slider, 0, 100},
          {"_GlitchMinimizer", ETParamType::Double, "2", "Minimizer", Style::Slider, 0, 100},
          {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
          {"_ColorRed", ETParamType::Int, "0", "Red Offset", Style::Slider, 0, 1},
          {"_ColorGreen", ETParamType::Int, "0", "Green Offset", Style::Slider, 0, 1},
          {"_ColorBlue", ETParamType::Int, "0", "Blue Offset", Style::Slider, 0, 1}}});
}

// One row of the phase test; `name` becomes the suffix of the gtest case, so it has to be unique
// and made of letters and digits.
struct PhaseCase {
    const char* name;
    int fps;
    std::int64_t frame;
    double speed, progress;
    float phase;  // speed x frame / fps + progress
};
class GlitchBlocksPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(GlitchBlocksPhase, IsTheProgressPlusTheSummedSpeed) {
    const PhaseCase& c = GetParam();
    auto e = efftest::MakeLoaded(kKey);
    // The key frame argument stays three above the frame under test, so the constant speed also
    // covers the last frame that is summed.
    efftest::SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", efftest::ConstantKeyFrames(c.speed, c.frame + 3));
    efftest::SetDouble(*e, "_Progress", c.progress);
    cat6glitch::ExpectOneDrawWritingThePhase(*e, "ETEffect_6_16_0_GlitchBlocksMX故障区块", "_ProgressA", c.phase);
}

// Frame 0 has no earlier frames, so only the progress is left. The others give 2 x 15 / 30 + 1 = 2
// and 0.5 x 50 / 25 - 3 = -2; the last one shows that the phase may stay below zero.
INSTANTIATE_TEST_SUITE_P(Cases, GlitchBlocksPhase,
                         ::testing::Values(PhaseCase{"Frame0IsTheProgress", 30, 0, 2, 1, 1.0f},
                                           PhaseCase{"Frame15Speed2", 30, 15, 2, 1, 2.0f},
                                           PhaseCase{"NegativeProgress", 25, 50, 0.5, -3, -2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each colour channel depends on both x and y, so a shift in either direction changes pixels. The
// moduli keep values below 256; at (40, 10) red is (280 + 30) % 251 = 59. Alpha is opaque
// throughout.
Image Pattern64() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

// The defaults repeat those of the schema, so a test names only what it changes. Narrowness,
// blockiness and minimizer have no field here and keep their loaded values.
struct Look {
    double progress = 1, amplitude = 0.2, amount = 8, scale = 1, distort = 1.2, step = 0.2, alpha = 1;
    orvik::Vector4 stretch{1, 1, 0, 0};
    int red = 0, green = 0, blue = 0;
};

// Creates a fresh effect for each picture, so nothing carries over between two renders that are
// compared.
Image Render(const Image& in, const Look& l) {
    auto e = efftest::MakeLoaded(kKey);
    // At frame 0 the speed of 2 adds nothing, which makes the phase exactly `l.progress`.
    efftest::SetFrameWithKeyFrames(*e, 30, 0, "_Speed", efftest::ConstantKeyFrames(2, 3));
    efftest::SetDouble(*e, "_Progress", l.progress);
    efftest::SetDouble(*e, "_GlitchAmplitude", l.amplitude);
    efftest::SetDouble(*e, "_Amount", l.amount);
    efftest::SetDouble(*e, "_Scale", l.scale);
    efftest::SetDouble(*e, "_Distort", l.distort);
    efftest::SetDouble(*e, "_Step", l.step);
    efftest::SetDouble(*e, "_Alpha", l.alpha);
    efftest::SetVector(*e, "_Stretch", l.stretch);
    efftest::SetInt(*e, "_ColorRed", l.red);
    efftest::SetInt(*e, "_ColorGreen", l.green);
    efftest::SetInt(*e, "_ColorBlue", l.blue);
    return efftest::RenderRoot(*e, in);
}

TEST(GlitchBlocksLook, BreaksBothFixturesAndFollowsThePhase) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Look a;
        // Step and amplitude are raised above their defaults of 0.2 so that the displacement is
        // large enough for the thresholds below.
        a.step = 0.6;
        a.amplitude = 0.5;
        const Image first = Render(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 10);
        // A blank result would also differ from the input, so the difference above does not
        // suffice alone.
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        // Equal parameters must give equal pixels; without that, the change measured for the other
        // phase would prove nothing.
        EXPECT_EQ(Render(in, a), first);
        Look b = a;
        // Going from 1 to 2.6 changes the phase alone, as the rest of the look is copied.
        b.progress = 2.6;
        EXPECT_GE(efftest::MaxDifference(Render(in, b), first), 10);
    }
}

TEST(GlitchBlocksLook, NoBlockJumpsAtStepZeroAndAlphaZeroIsTheInput) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Look l;
        // A strong amplitude and two channel offsets are set on purpose: if the output still
        // equals the input, it is the step, and later the alpha, that holds the effect back.
        l.amplitude = 3;
        l.red = l.blue = 1;
        l.step = 0;
        EXPECT_EQ(Render(in, l), in) << "step 0";
        // The step goes back to 1 so that the second check rests on alpha 0 alone.
        l.step = 1;
        l.alpha = 0;
        EXPECT_EQ(Render(in, l), in) << "alpha 0";
    }
}

// Blocks move as wholes: with one block row (a grid of 4 x 1 blocks: amount 4, stretch y 4) and
// no ripple (_Distort 1), every row of the picture moves by the same amount within a block, so on
// a picture constant along y each column of the result is constant too.
TEST(GlitchBlocksLook, ABlockMovesAsAWhole) {
    // 29 and 256 share no factor, so the 64 columns all have different values of v, and a sideways
    // move shows up. Column 9, for example, has v = 261 % 256 = 5 and green 250.
    const Image columns = efftest::MakeImage(64, 64, [](int x, int) -> std::array<int, 4> {
        const int v = (x * 29) % 256;
        return {v, 255 - v, (v * 3) % 256, 255};
    });
    Look l;
    l.amount = 4;
    l.stretch = {1, 4, 0, 0};
    l.distort = 1;
    // Takes the end of the range opposite to 0, the value at which no block jumps.
    l.step = 1;
    l.amplitude = 0.3;
    const Image out = Render(columns, l);
    // Needed before the column check, which the untouched input would pass too.
    EXPECT_GE(efftest::MaxDifference(out, columns), 10) << "the blocks moved";
    // Compares each pixel with the top one of its own column; a row that moved differently from
    // the others would bring in the green of another column.
    for (int x = 0; x < 64; ++x)
        for (int y = 1; y < 64; ++y)
            ASSERT_EQ(out.at(x, y, 1), out.at(x, 0, 1)) << "column " << x << " row " << y;
}

}  // namespace
}  // namespace glitch_blocks_test
