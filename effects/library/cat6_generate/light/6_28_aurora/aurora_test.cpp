// Aurora 6_28_0: schema, the picture and its phase, the keyframed speed, the texture channel, the
// transparent choice in one pass and the blend over the input, the hue turn and the opacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_28_aurora/ETEffect_6_28_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"

namespace aurora_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

const std::vector<std::string> kChannels = {"_InputTex1"};

TEST(Aurora, KeyHasItsSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_28_0", &ET::ETEffect_6_28_0_MX极光::GetEffectDescription, "<6_28_0>[MX][极光]", 20240829,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_InputTex1", ETParamType::UrlInput, "null", "Channel1"},
                       DoubleSlider("_Hue", "0", "色相转移", -10, 10),
                       VectorRow("_Position", "(0, 0, 0, 0)", "偏移"),
                       DoubleSlider("_ProgressB", "0.5", "粒子", 0, 10),
                       DoubleSlider("_Scale", "1", "缩放", 0.5, 5),
                       DoubleSlider("_Brightness", "1", "亮度", 1, 3),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       IntRow("_Adaptive", "1", "适应屏幕"),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                       ModeList("999", TransparentModeItems()),
                   }});
}

TEST(Aurora, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) {
    ExpectRendersAndRepeatsByPhase("6_28_0", kChannels, "_CamProgress");
}

TEST(Aurora, PhaseIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValue) {
    ExpectKeyframedSpeedPhase("6_28_0", kChannels, "_ProgressA", 0.0);
}

TEST(Aurora, TheChannelShapesTheCurtains) {
    auto e = MakeGenerator("6_28_0", GradientFixture(), kChannels);
    const Image withPicture = Frame(*e, 32, 32);
    e->UpdateEffectParameterAsync(
        Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(Flat(4, 4, {255, 255, 255, 255})))));
    EXPECT_GT(MaxDifference(Frame(*e, 32, 32), withPicture), 4);
}

TEST(Aurora, TransparentChoiceIsOnePassAndABlendModeBlendsOverTheInput) {
    ExpectTransparentIsOnePassAndNormalBlendsOverTheInput("6_28_0", kChannels);
}

// The curtains are green at their base, violet above: their light has more green than red. A hue
// turn of 10 · 36 = 360 degrees is a full turn and gives the same picture; 10/3 (120 degrees)
// turns green towards blue.
TEST(Aurora, HueTurnsTheCurtainsColours) {
    auto e = MakeGenerator("6_28_0", GradientFixture(), kChannels);
    SetDouble(*e, "_ProgressB", 0.0);
    const Image plain = Frame(*e, 32, 32);
    EXPECT_GT(plain.Sum(1), plain.Sum(0));
    SetDouble(*e, "_Hue", 10.0);
    EXPECT_LE(MaxDifference(Frame(*e, 32, 32), plain), 2);
    SetDouble(*e, "_Hue", 10.0 / 3.0);
    const Image turned = Frame(*e, 32, 32);
    EXPECT_GT(turned.Sum(2), turned.Sum(1));
}

TEST(Aurora, NoOpacityLeavesNothingAlone) {
    auto e = MakeGenerator("6_28_0", GradientFixture(), kChannels);
    SetDouble(*e, "_Alpha", 0.0);
    EXPECT_TRUE(AllTransparentBlack(Frame(*e, 16, 16)));
}

}  // namespace
}  // namespace aurora_test
