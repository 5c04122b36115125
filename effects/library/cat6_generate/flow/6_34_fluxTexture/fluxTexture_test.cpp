// Flowing texture 6_34_0: schema, "_Evolution" from the integrated speed plus "_Phase", one pass
// into the output, and the picture (grey or tritone, opacity, moving with the phase, the number
// of flow steps).
#include <gtest/gtest.h>

#include <string>

#include "effects/library/cat6_generate/flow/6_34_fluxTexture/ETEffect_6_34_0_fluxTexture.h"
#include "effects/library/cat6_generate/testing/FlowGeneratorTestSupport.h"

namespace flux_texture_test {
namespace {

using namespace cat6flow;
using ET::ETParamType;

TEST(FluxTexture, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_34_0",
                   &ET::ETEffect_6_34_0_fluxTexture::GetEffectDescription,
                   "<6_34_0>[流动纹理]",
                   20240903,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_Mode", ETParamType::Int, "1", "三色调", Style::Slider, 0, 1},
                       {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
                       {"_Color2", ETParamType::Color, "RGBA(1, 0.5, 0, 1)", "中间调"},
                       {"_Color3", ETParamType::Color, "RGBA(0.3, 0.1, 0, 0)", "阴影"},
                       DoubleSlider("_Scale", "1", "大小", 0.1, 50),
                       {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                       {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                       DoubleSlider("_Speed", "1", "速度", 0, 10),
                       DoubleSlider("_Phase", "0", "初始值", 0, 1000),
                       {"_Amount", ETParamType::Int, "40", "数量", Style::Slider, 1, 50},
                   }});
}

TEST(FluxTexture, EvolutionIsTheTravelledDistancePlusThePhase) {
    ExpectPhaseFollowsTheSpeed("6_34_0", "_Evolution", "_Phase", 125.5);
    ExpectPhaseFollowsTheSpeed("6_34_0", "_Evolution", "_Phase", 0.0);
}

TEST(FluxTexture, DrawsPassZeroStraightIntoTheOutput) { ExpectDrawsPassZeroStraightIntoTheOutput("6_34_0", 16, 24); }

TEST(FluxTexture, DrawsAPictureThatMovesWithThePhaseAndRepeats) {
    ExpectDrawsAPicture("6_34_0");
    ExpectChangesWithThePhaseAndRepeats("6_34_0", "_Phase");
}

// Mode 0 is grey (r = g = b) with alpha the opacity. Mode 1 runs shadow (blue) to mid-tone (green)
// to highlight (red): a pixel has no red (between shadow and mid-tone, g + b = 255) or no blue
// (between mid-tone and highlight, r + g = 255), and all three tones appear.
TEST(FluxTexture, GreyOrTritoneAndOpacity) {
    const Image input = Flat(40, 40, {0, 0, 0, 255});
    auto e = MakeLoaded("6_34_0");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    SetInt(*e, "_Mode", 0);
    SetDouble(*e, "_Opacity", 0.5);
    const Image grey = RenderOn(*e, input);
    for (int y = 0; y < grey.h; ++y)
        for (int x = 0; x < grey.w; ++x) {
            ASSERT_EQ(grey.at(x, y, 0), grey.at(x, y, 1));
            ASSERT_EQ(grey.at(x, y, 1), grey.at(x, y, 2));
            ASSERT_NEAR(grey.at(x, y, 3), 128, 1);
        }
    EXPECT_GT(Variance(grey, 0), 100.0);

    SetInt(*e, "_Mode", 1);
    SetDouble(*e, "_Opacity", 1.0);
    SetColorParam(*e, "_Color1", orvik::Color(1, 0, 0, 1));
    SetColorParam(*e, "_Color2", orvik::Color(0, 1, 0, 1));
    SetColorParam(*e, "_Color3", orvik::Color(0, 0, 1, 1));
    const Image tri = RenderOn(*e, input);
    int reds = 0, greens = 0, blues = 0;
    for (int y = 0; y < tri.h; ++y)
        for (int x = 0; x < tri.w; ++x) {
            const int r = tri.at(x, y, 0), g = tri.at(x, y, 1), b = tri.at(x, y, 2);
            ASSERT_TRUE((r <= 1 && std::abs(g + b - 255) <= 2) || (b <= 1 && std::abs(r + g - 255) <= 2))
                << x << "," << y << ": " << r << " " << g << " " << b;
            ASSERT_EQ(tri.at(x, y, 3), 255);
            reds += r > 128;
            greens += g > 128;
            blues += b > 128;
        }
    EXPECT_GT(reds, 0);
    EXPECT_GT(greens, 0);
    EXPECT_GT(blues, 0);
}

TEST(FluxTexture, TheNumberOfFlowStepsChangesThePicture) {
    const Image input = GradientFixture();
    auto e = MakeLoaded("6_34_0");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    const Image forty = RenderOn(*e, input);
    SetInt(*e, "_Amount", 1);
    EXPECT_GT(MaxDifference(RenderOn(*e, input), forty), 20);
}

}  // namespace
}  // namespace flux_texture_test
