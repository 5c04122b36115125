// VHS glitch (6_13_0): schema, "_Progress" as the seed alone or (automatic mode) the seed plus the
// speed summed over the frames before the current one, and the glitch on the fixtures.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat6_generate/glitch/6_13_vhsGlitch/ETEffect_6_13_0.h"
#include "effects/library/cat6_generate/testing/GlitchGeneratorTestSupport.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace vhs_glitch_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;

constexpr const char* kKey = "6_13_0";

TEST(VhsGlitchSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec({kKey, &ET::ETEffect_6_13_0_MX故障VHS::GetEffectDescription, "<6_13_0>[MX][故障VHS]", 20240716,
                            {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                             {"_ProgressA", ETParamType::Double, "1", "种子", Style::Slider, 0, 100},
                             {"_Amount", ETParamType::Int, "10", "strength", Style::Slider, 5, 50},
                             {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                             {"_NumPixels", ETParamType::Vector4, "(10, 40, 0, 0)", "格子"},
                             {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                             {"_Threshold", ETParamType::Double, "0.6", "阈值", Style::Slider, 0, 1},
                             {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 100},
                             {"_Mode", ETParamType::Int, "0", "自动", Style::Slider, 0, 1}}});
}

// Speeds by frame: `value` from `from` on, `before` earlier, frames 0 .. 99.
efftest::KeyFrames StepSpeed(double before, std::int64_t from, double value) {
    auto m = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i < 100; ++i) (*m)[i] = i < from ? before : value;
    return m;
}

struct ProgressCase {
    const char* name;
    int mode;
    int fps;
    std::int64_t frame;
    double before;  // speed before frame `from`
    std::int64_t from;
    double after;
    double seed;
    float progress;  // by hand: seed, plus (mode 1) the speeds of frames 0 .. frame-1 over fps
};
class VhsGlitchProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(VhsGlitchProgress, IsTheSeedAloneOrWithTheSummedSpeed) {
    const ProgressCase& c = GetParam();
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetFrameWithKeyFrames(*e, c.fps, c.frame, "_Speed", StepSpeed(c.before, c.from, c.after));
    efftest::SetDouble(*e, "_ProgressA", c.seed);
    efftest::SetInt(*e, "_Mode", c.mode);
    cat6glitch::ExpectOneDrawWritingThePhase(*e, "ETEffect_6_13_0_MX故障VHS", "_Progress", c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VhsGlitchProgress,
    ::testing::Values(ProgressCase{"Mode0Frame0", 0, 30, 0, 1, 0, 1, 1, 1.0f},
                      ProgressCase{"Mode0Frame30Speed1StaysAtTheSeed", 0, 30, 30, 1, 0, 1, 1, 1.0f},
                      ProgressCase{"Mode0FastSpeedStaysAtTheSeed", 0, 25, 60, 100, 0, 100, 7.5, 7.5f},
                      ProgressCase{"Mode1Frame0IsTheSeed", 1, 30, 0, 1, 0, 1, 2, 2.0f},
                      ProgressCase{"Mode1Frame30Speed1", 1, 30, 30, 1, 0, 1, 2, 3.0f},
                      // 10 frames at 1 and 5 at 3, at 10 fps: 1 + 1.5, plus the seed 0.5
                      ProgressCase{"Mode1KeyframedSpeed", 1, 10, 15, 1, 10, 3, 0.5, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the glitch on the fixtures ------------------------------------------------------------------

Image Pattern64() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

struct Look {
    double seed = 1, threshold = 0.6, angle = 0;
    int amount = 10;
    orvik::Vector4 grid{10, 40, 0, 0};
};

Image Render(const Image& in, const Look& l) {
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetFrameWithKeyFrames(*e, 30, 3, "_Speed", efftest::ConstantKeyFrames(1, 8));
    efftest::SetDouble(*e, "_ProgressA", l.seed);
    efftest::SetDouble(*e, "_Threshold", l.threshold);
    efftest::SetDouble(*e, "_Angle", l.angle);
    efftest::SetInt(*e, "_Amount", l.amount);
    efftest::SetVector(*e, "_NumPixels", l.grid);
    return efftest::RenderRoot(*e, in);
}

TEST(VhsGlitchLook, GlitchesBothFixturesAndFollowsTheSeed) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        Look a;
        a.amount = 40;
        const Image first = Render(in, a);
        EXPECT_GE(efftest::MaxDifference(first, in), 10) << "the glitch changes the picture";
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        EXPECT_EQ(Render(in, a), first) << "an equal seed draws the same glitch";
        Look b = a;
        b.seed = 3.5;
        EXPECT_GE(efftest::MaxDifference(Render(in, b), first), 10) << "another seed another glitch";
    }
}

TEST(VhsGlitchLook, NoCellAboveAThresholdOfOneLeavesTheInput) {
    Look l;
    l.threshold = 1;
    l.amount = 50;
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) EXPECT_EQ(Render(in, l), in);
}

// A picture constant along x: pushing cells sideways (angle 0) moves nothing inside it, so only
// cells at the left and right edges (reading beyond the layer) and the tape noise may change a
// pixel; turned by 90 degrees the push runs across the stripes and changes the middle.
TEST(VhsGlitchLook, TheAngleSetsTheDirectionOfThePush) {
    const Image stripes = efftest::MakeImage(64, 64, [](int, int y) -> std::array<int, 4> {
        const int v = (y * 37) % 256;
        return {v, v, v, 255};
    });
    Look l;
    l.amount = 50;
    l.threshold = 0.3;
    l.grid = {2, 8, 0, 0};
    auto middleChange = [&](const Image& out) {
        int d = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 14; x < 50; ++x) d = std::max(d, std::abs(int(out.at(x, y, 1)) - int(stripes.at(x, y, 1))));
        return d;
    };
    EXPECT_LE(middleChange(Render(stripes, l)), 11) << "along the stripes: at most the tape noise";
    l.angle = 90;
    EXPECT_GE(middleChange(Render(stripes, l)), 30) << "across the stripes";
}

}  // namespace
}  // namespace vhs_glitch_test
