// Threshold 3_3_0: schema, the three threshold passes with inversion and the mix with the input
// against a CPU reference, the copy at opacity 1 and the failure for an unknown mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat3_colour/3_3_aeThreshold/ETEffect_3_3_0_aeThreshold.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_threshold_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using Mode = ET::ETEffect_3_3_0_aeThreshold::Mode;

class AeThresholdSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(AeThresholdSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The expected names, defaults and list numbers are written out as literals instead of being taken
// from the effect, so a changed default or a renumbered mode fails here. The two numbers after a
// slider style are its bounds; list entries put 0, 0 in those places.
INSTANTIATE_TEST_SUITE_P(
    AeThreshold, AeThresholdSchema,
    ::testing::Values(KeySpec{"3_3_0", &ET::ETEffect_3_3_0_aeThreshold::GetEffectDescription, "<3_3_0>[AE][阈值]", 20220105,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Mode", ETParamType::Int, "0", "通道类型", Style::List, 0, 0,
                                {{"Luminance", "0"}, {"RGB", "1"}, {"Saturation", "2"}}},
                               {"_Intensity", ETParamType::Double, "127.5", "阈值", Style::Slider, 0, 255},
                               {"_Opacity", ETParamType::Double, "0", "和原图融合", Style::Slider, 0, 1},
                               {"_Invert", ETParamType::Int, "0", "反相", Style::List, 0, 0,
                                {{"正常", "0"}, {"反相", "1"}}}}}),
    KeySpecName);

// GetParameters derives its list values from this enum, so renumbering it would change the list
// and the pass drawn together. Fixed numbers here catch that.
TEST(AeThreshold, ModeEnumHoldsTheListValues) {
    EXPECT_EQ(static_cast<int>(Mode::Luminance), 0);
    EXPECT_EQ(static_cast<int>(Mode::RGB), 1);
    EXPECT_EQ(static_cast<int>(Mode::Saturation), 2);
}

struct ThresholdCase {
    int mode;
    double intensity;  // 0..255
    int invert;
    double opacity;
};

// The measure each mode compares with t = intensity / 255 (for RGB, channel c itself).
double Measure(int mode, const Rgba& p, size_t c) {
    if (mode == 0) return Luma601(p[0], p[1], p[2]);
    if (mode == 1) return p[c];
    // Element 1 of the HSV triple is the saturation. For (200, 120, 40) it is (200 - 40) / 200 =
    // 0.8, the same for all three channels, so the pixel thresholds to plain black or white.
    return RgbToHsv(p[0], p[1], p[2])[1];
}

TEST(AeThreshold, PassesThresholdInvertAndMixAsTheReference) {
    // Each mode runs once plain and once inverted with a partial mix. The last case sits just
    // under opacity 1 and must still draw the threshold pass, not the copy.
    const std::vector<ThresholdCase> cases = {
        {0, 127.5, 0, 0.0}, {0, 90, 1, 0.25}, {1, 127.5, 0, 0.0}, {1, 180, 1, 0.5},
        {2, 127.5, 0, 0.0}, {2, 60, 1, 0.6},  {0, 127.5, 0, 0.999},
    };
    for (const ThresholdCase& tc : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << tc.mode << " intensity " << tc.intensity << " invert " << tc.invert
                                        << " opacity " << tc.opacity);
        auto e = MakeLoaded("3_3_0");
        SetInt(*e, "_Mode", tc.mode);
        SetDouble(*e, "_Intensity", tc.intensity);
        SetInt(*e, "_Invert", tc.invert);
        SetDouble(*e, "_Opacity", tc.opacity);
        const double t = tc.intensity / 255.0;
        for (const Image& in : ColourFixtures({200, 120, 40, 180})) {
            // A new recorder for each image makes the counts below cover a single render: one
            // draw, not a copy, with the mode as its pass.
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_FALSE(rec[0].isCopy());
            EXPECT_EQ(rec[0].pass, tc.mode);
            int compared = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const Rgba p{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0,
                                 in.at(x, y, 3) / 255.0};
                    for (size_t c = 0; c < 3; ++c) {
                        const double m = Measure(tc.mode, p, c);
                        // The margin is about a quarter of an 8-bit step. In RGB mode at intensity
                        // 180 it skips the value 180 itself but still compares 179 and 181.
                        if (std::abs(m - t) < 1e-3) continue;  // a tie the GPU may round either way
                        double v = m >= t ? 1.0 : 0.0;
                        if (tc.invert == 1) v = 1.0 - v;
                        // Opacity moves the result from the threshold value towards the input.
                        // With mode 1, intensity 180, inverted, opacity 0.5: red 200 passes,
                        // inverts to 0 and mixes to 100; green 120 fails, inverts to 1 and mixes
                        // to 187.5.
                        const double want = v + (p[c] - v) * tc.opacity;
                        // One 8-bit step is allowed for rounding, plus a little floating-point
                        // slack.
                        EXPECT_NEAR(out.at(x, y, static_cast<int>(c)), want * 255.0, 1.01) << x << "," << y << " c" << c;
                        ++compared;
                    }
                    // Alpha takes no part in the threshold, the inversion or the mix, so it has to
                    // match exactly.
                    EXPECT_EQ(out.at(x, y, 3), in.at(x, y, 3));
                }
            // More than nine tenths of the colour samples must really have been compared, so that
            // skipped ties cannot leave the test passing on almost nothing.
            EXPECT_GT(compared, in.w * in.h * 3 * 9 / 10);
        }
    }
}

// Opacity exactly 1 copies the input whatever the mode, an unknown one included.
TEST(AeThreshold, OpacityOneCopiesTheInputExactly) {
    // 3 and -1 would throw at any other opacity; here they show that the copy is chosen before the
    // mode is looked at. Inversion is switched on below to show that the copy ignores it too.
    for (int mode : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(mode);
        auto e = MakeLoaded("3_3_0");
        SetInt(*e, "_Mode", mode);
        SetInt(*e, "_Invert", 1);
        SetDouble(*e, "_Opacity", 1.0);
        const Image in = GradientFixture();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

// A mode outside 0..2 fails with the message, draws nothing and leaves no temporary.
TEST(AeThreshold, UnknownModeFailsWithItsMessage) {
    for (int mode : {3, -1, 12}) {
        SCOPED_TRACE(mode);
        auto e = MakeLoaded("3_3_0");
        SetInt(*e, "_Mode", mode);
        // Any opacity other than 1 will do; at 1 the copy would be taken and the bad mode would go
        // unnoticed.
        SetDouble(*e, "_Opacity", 0.5);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        // Stays empty if nothing is thrown, which makes the message comparison below fail. An
        // exception of another type is not caught and fails the test as well.
        std::string message;
        try {
            (void)e->Render(nullptr, out).GetResult();
        } catch (const ET::ETAssertError& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message, ET::ETDebug::AssertTag() + "没有实现这种类型 _mode=" + std::to_string(mode));
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace
}  // namespace ae_threshold_test
