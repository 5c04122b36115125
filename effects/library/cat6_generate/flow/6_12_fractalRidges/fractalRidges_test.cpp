// Fractal ridges 6_12_0: schema, "_RatioWtoH" of the output, "_Evolution" from the integrated
// speed plus "_Phase", the integrator's error for a frame without speed, one pass into the output,
// and the picture (two colours only, changing with the phase, repeating, complexity).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat6_generate/flow/6_12_fractalRidges/ETEffect_6_12_0_fractalRidges.h"
#include "effects/library/cat6_generate/testing/FlowGeneratorTestSupport.h"

namespace fractal_ridges_test {
namespace {

using namespace cat6flow;
using ET::ETParamType;

TEST(FractalRidges, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_12_0",
                   &ET::ETEffect_6_12_0_fractalRidges::GetEffectDescription,
                   "<6_12_0>[分形脊]",
                   20240711,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_Color1", ETParamType::Color, "RGBA(0, 0, 0, 1)", "背景色"},
                       {"_Color2", ETParamType::Color, "RGBA(1, 1, 1, 1)", "线条色"},
                       {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "透视"},
                       {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                       DoubleSlider("_Scale", "1", "大小", 0.01, 10),
                       {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                       DoubleSlider("_Intensity", "1", "亮度", 0.1, 1.5),
                       {"_Iterations", ETParamType::Int, "6", "复杂度", Style::Slider, 1, 9},
                       DoubleSlider("_Speed", "1", "速度", 0, 10),
                       DoubleSlider("_Phase", "0", "初始值", 0, 10),
                       DoubleSlider("_Seed", "0", "种子", 0, 100),
                   }});
}

TEST(FractalRidges, RatioIsTheOutputWidthOverItsHeight) {
    struct Case {
        int w, h;
        double ratio;
    };
    for (const Case& c : {Case{32, 16, 2.0}, Case{16, 32, 0.5}, Case{30, 20, 1.5}, Case{7, 7, 1.0}}) {
        auto e = MakeLoaded("6_12_0");
        SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
        EXPECT_FLOAT_EQ(OwnFloat(*e, "_RatioWtoH", c.w, c.h), static_cast<float>(c.ratio)) << c.w << "x" << c.h;
    }
}

TEST(FractalRidges, EvolutionIsTheTravelledDistancePlusThePhase) {
    ExpectPhaseFollowsTheSpeed("6_12_0", "_Evolution", "_Phase", 2.25);
    ExpectPhaseFollowsTheSpeed("6_12_0", "_Evolution", "_Phase", 0.0);
}

// Speed keyframes that stop at frame 4: asking frame 6 needs the speed of frame 5, which the
// integrator does not have; the render ends with its error and draws nothing of its own.
TEST(FractalRidges, AFrameWithoutSpeedEndsTheRenderWithTheIntegratorsError) {
    auto e = MakeLoaded("6_12_0");
    SetClipFrame(*e, 10, 6, 20, ConstantKeyFrames(1.0, 5));
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(8, 8);
    DrawRecorder rec;
    std::string message;
    try {
        AwaitRender(e->Render(nullptr, out));
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    EXPECT_NE(message.find("cacheSpeed 超出cache的Key值 nrfi="), std::string::npos) << message;
    EXPECT_TRUE(rec.DrawsOf(e->ShaderName()).empty());
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

TEST(FractalRidges, DrawsPassZeroStraightIntoTheOutput) { ExpectDrawsPassZeroStraightIntoTheOutput("6_12_0", 24, 12); }

TEST(FractalRidges, DrawsAPictureThatMovesWithThePhaseAndRepeats) {
    ExpectDrawsAPicture("6_12_0");
    ExpectChangesWithThePhaseAndRepeats("6_12_0", "_Phase");
}

// Every pixel lies between the background and the line colour: red to blue gives r + b = 255 and
// no green, with both ends present.
TEST(FractalRidges, PixelsRunFromTheBackgroundToTheLineColour) {
    auto e = MakeLoaded("6_12_0");
    SetColorParam(*e, "_Color1", orvik::Color(1, 0, 0, 1));
    SetColorParam(*e, "_Color2", orvik::Color(0, 0, 1, 1));
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    const Image got = RenderOn(*e, MakeImage(48, 48, [](int, int) { return std::array<int, 4>{0, 0, 0, 255}; }));
    int minBlue = 255, maxBlue = 0;
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) {
            EXPECT_NEAR(got.at(x, y, 0) + got.at(x, y, 2), 255, 1);
            EXPECT_EQ(got.at(x, y, 1), 0);
            EXPECT_EQ(got.at(x, y, 3), 255);
            minBlue = std::min(minBlue, static_cast<int>(got.at(x, y, 2)));
            maxBlue = std::max(maxBlue, static_cast<int>(got.at(x, y, 2)));
        }
    EXPECT_GT(maxBlue - minBlue, 100);
}

// More octaves add finer ridges: the picture of one octave differs from the one of six, and the
// seed moves the pattern.
TEST(FractalRidges, ComplexityAndSeedChangeThePicture) {
    const Image input = GradientFixture();
    auto e = MakeLoaded("6_12_0");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    const Image six = RenderOn(*e, input);
    SetInt(*e, "_Iterations", 1);
    const Image one = RenderOn(*e, input);
    EXPECT_GT(MaxDifference(six, one), 20);
    SetInt(*e, "_Iterations", 6);
    SetDouble(*e, "_Seed", 37.0);
    EXPECT_GT(MaxDifference(RenderOn(*e, input), six), 20);
}

}  // namespace
}  // namespace fractal_ridges_test
