// Cosmic star field 6_26_0: schema, the picture and its phase, the flight position "_Progress" =
// integrated speed + "_CamProgress" + 500 whatever the schema's "_Progress" holds, the transparent
// choice in one pass and the blend over the input, the burst and the opacity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_26_cosmicStarField/ETEffect_6_26_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"
#include "support/EffectParamSetters.h"

namespace cosmic_star_field_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

TEST(CosmicStarField, KeyHasItsSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_26_0", &ET::ETEffect_6_26_0_MX宇宙星场::GetEffectDescription, "<6_26_0>[MX][宇宙星场]", 20240826,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       ColorRow("_Color1", "RGBA(1, 1, 1, 1)", "关键颜色"),
                       IntSlider("_Amount", "2", "数量", 1, 7),
                       DoubleSlider("_Progress", "500", "进度", 0, 1000),
                       DoubleSlider("_Scale", "1.5", "缩放", 0.1, 50),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       DoubleSlider("_StarShine", "0", "闪耀", 0, 100),
                       DoubleSlider("_StarBlink", "0", "闪光", 0, 100),
                       IntSlider("_Autop", "0", "自动进度", 0, 1),
                       IntSlider("_Reverse", "0", "反向进度", 0, 1),
                       IntSlider("_Autos", "1", "自动缩放", 0, 1),
                       IntSlider("_Autor", "1", "自动旋转", 0, 1),
                       IntSlider("_Burst", "0", "启用爆炸", 0, 1),
                       DoubleSlider("_BurstEvolution", "1", "爆炸演化", 0, 100),
                       DoubleSlider("_BurstSize", "0.5", "爆炸大小", 0, 100),
                       ColorRow("_BurstColor", "RGBA(1, 1, 1, 1)", "爆炸颜色"),
                       VectorRow("_Position", "(0, 0, 0, 0)", "偏移"),
                       VectorRow("_Stretch", "(1, 1, 1, 1)", "拉伸"),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Brightness", "1", "亮度", 1, 3),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                       ModeList("999", TransparentModeItems()),
                   }});
}

TEST(CosmicStarField, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) {
    ExpectRendersAndRepeatsByPhase("6_26_0", {}, "_CamProgress");
}

TEST(CosmicStarField, ProgressIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValueAnd500) {
    ExpectKeyframedSpeedPhase("6_26_0", {}, "_Progress", 500.0);
}

TEST(CosmicStarField, FrameZeroWrites500WhateverTheSchemasProgressHolds) {
    Image first;
    for (double progress : {500.0, 0.0, 1000.0, 123.25}) {
        SCOPED_TRACE(progress);
        auto e = MakeGenerator("6_26_0", GradientFixture(), {});
        SetDouble(*e, "_Progress", progress);
        EXPECT_FLOAT_EQ(OwnPassFloat(*e, "_Progress"), 500.0f);
        const Image img = Frame(*e, 32, 32);
        if (first.w == 0) first = img;
        EXPECT_TRUE(img == first);
    }
    // A keyframed "_Progress" (a new value on every frame) changes nothing either: frame 3 at speed
    // 1 and 10 frames a second is at 500.3.
    auto e = MakeGenerator("6_26_0", GradientFixture(), {});
    SetFrameWithKeyFrames(*e, kFps, 3, "_Speed", ConstantKeyFrames(1.0, 10));
    SetDouble(*e, "_Progress", 77.0);
    EXPECT_NEAR(OwnPassFloat(*e, "_Progress"), 500.3, 1e-4);
}

TEST(CosmicStarField, TransparentChoiceIsOnePassAndABlendModeBlendsOverTheInput) {
    ExpectTransparentIsOnePassAndNormalBlendsOverTheInput("6_26_0", {});
}

TEST(CosmicStarField, BurstAddsItsColourAtTheCentre) {
    auto e = MakeGenerator("6_26_0", GradientFixture(), {});
    SetColor(*e, "_Color1", {0, 0, 1, 1});
    SetColor(*e, "_BurstColor", {1, 0, 0, 1});
    const Image without = Frame(*e, 32, 32);
    EXPECT_EQ(without.Sum(0), 0);
    EXPECT_GT(without.Sum(2), 0);
    SetInt(*e, "_Burst", 1);
    const Image with = Frame(*e, 32, 32);
    // The burst's core exp(-r² / (0.02 size²)) at the pixel next to the centre (r = √2 / 64 of the
    // height, size 0.5) is exp(-0.0977) = 0.907; the rays and the stars only add to it. Its colour
    // is red.
    const double core = std::exp(-(2.0 / (64.0 * 64.0)) / (0.02 * 0.25));
    EXPECT_GE(with.at(16, 16, 3), static_cast<int>(core * 255.0) - 1);
    EXPECT_GE(with.at(16, 16, 0), 250);
    EXPECT_LE(with.at(16, 16, 2), 40);
    EXPECT_GT(with.Sum(0), without.Sum(0));
}

TEST(CosmicStarField, NoOpacityLeavesNothingAlone) {
    auto e = MakeGenerator("6_26_0", GradientFixture(), {});
    SetDouble(*e, "_Alpha", 0.0);
    EXPECT_TRUE(AllTransparentBlack(Frame(*e, 16, 16)));
}

}  // namespace
}  // namespace cosmic_star_field_test
