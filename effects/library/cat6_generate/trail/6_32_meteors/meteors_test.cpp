// Meteors 6_32_0: schema; the phase written from the integrated speed and "_Phase"; the picture
// follows the phase; a negative blend mode shows the meteors alone, 0 lays them over the layer.
#include <gtest/gtest.h>

#include "effects/library/cat6_generate/testing/TrailTestSupport.h"
#include "effects/library/cat6_generate/trail/6_32_meteors/ETEffect_6_32_0.h"

namespace meteors_test {
namespace {

using namespace cat6trail;
using ET::ETParamType;

TEST(Meteors, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_32_0", &ET::ETEffect_6_32_0_MX流星::GetEffectDescription, "<6_32_0>[MX][流星]", 20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(1, 0, 1, 1)", "颜色"},
                           {"_Contort", ETParamType::Vector4, "(0, 0, 0, 0)", "扭曲"},
                           {"_Length", ETParamType::Double, "10", "长度", Style::Slider, 0, 100},
                           {"_Scale", ETParamType::Double, "0.5", "大小", Style::Slider, 0, 1},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 50},
                           {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 50},
                           {"_Frequency", ETParamType::Double, "0.8", "频率", Style::Slider, 0, 10},
                           {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_BlendMode", ETParamType::Int, "-1", "混合模式", Style::List, 0, 0, TrailModeList("-1", false)},
                           {"_BackgroundColor", ETParamType::Color, "RGBA(0, 0, 0, 0)", "背景颜色"},
                           {"_Brightness", ETParamType::Double, "3", "硬度", Style::Slider, 1, 3},
                           {"_MirrorX", ETParamType::Int, "0", "镜像X", Style::Slider, 0, 1},
                           {"_MirrorY", ETParamType::Int, "1", "镜像Y", Style::Slider, 0, 1}}});
}

// Wider meteors so the small fixtures show them clearly.
void Visible(ET::ETEffect& e) {
    // 1.0 is the top of the "_Scale" slider, twice the default 0.5; the frequency goes from 0.8 to
    // 3.
    SetDouble(e, "_Scale", 1.0);
    SetDouble(e, "_Frequency", 3.0);
}

TEST(Meteors, ThePhaseIsTheIntegratedSpeedPlusThePhaseOffset) {
    // The offset's name is passed in because it differs between effects: "_Phase" here,
    // "_CamProgress" in the vortex dust.
    ExpectThePhaseIsTheIntegratedSpeedPlusTheOffset("6_32_0", "_Phase");
}

TEST(Meteors, ThePictureFollowsThePhase) { ExpectThePictureFollowsThePhase("6_32_0", "_Phase", Visible); }

TEST(Meteors, MinusOneShowsTheMeteorsAloneAndZeroLaysThemOverTheLayer) {
    // -1 names the mode that gives the transparent picture, which the helper needs as the top
    // layer for its comparison with mode 0.
    ExpectNormalModeLaysTheTransparentPictureOverTheInput("6_32_0", -1, Visible);
}

// With the default mode the picture does not depend on the input, and every negative mode is the
// transparent one; a non-negative mode draws through the blend.
TEST(Meteors, EveryNegativeModeIsTransparent) {
    const auto fixtures = TwoFixtures();
    // Same size as the first fixture, so only the pixel contents differ between the two renders.
    const Image other = Flat(fixtures[0].w, fixtures[0].h, {200, 10, 90, 255});
    // The frame and speed stay fixed for the whole test, so the phase cannot cause a difference
    // between the pictures compared below.
    auto e = MakeAtFrame("6_32_0", 4, LinearSpeed(2, 0));
    Visible(*e);
    const Image byDefault = RenderRoot(*e, fixtures[0]);
    EXPECT_EQ(RenderRoot(*e, other), byDefault);
    // -7 is not the listed transparent value; it proves that the effect tests for any number below
    // zero and not for -1 alone.
    SetInt(*e, "_BlendMode", -7);
    EXPECT_EQ(RenderRoot(*e, fixtures[0]), byDefault);
    {
        // The inner scope ends this recorder before the next one starts. One draw in total means
        // pass 0 went straight to the target with no blend after it.
        DrawRecorder rec;
        RenderRoot(*e, fixtures[0]);
        EXPECT_EQ(rec.size(), 1u);
    }
    SetInt(*e, "_BlendMode", 20);
    DrawRecorder rec;
    RenderRoot(*e, fixtures[0]);
    // Counted by shader name, since the meteors' own pass is drawn on this path as well.
    EXPECT_EQ(rec.DrawsOf("ETEffect_2_20_1_blendAdd").size(), 1u);
}

// A background colour fills where no meteor is; the meteors' colour is theirs.
TEST(Meteors, MeteorsOfTheirColourOverTheBackgroundColour) {
    auto e = MakeAtFrame("6_32_0", 0, LinearSpeed(1, 0));
    Visible(*e);
    SetColor(*e, "_Color", orvik::Color(0, 1, 0, 1));
    SetColor(*e, "_BackgroundColor", orvik::Color(0, 0, 1, 1));
    const Image out = RenderRoot(*e, TwoFixtures()[1]);
    int background = 0, meteor = 0;
    for (size_t i = 0; i < out.px.size(); i += 4) {
        // Neither colour has red, and the opaque background keeps alpha full in every pixel.
        EXPECT_EQ(out.px[i], 0);
        EXPECT_EQ(out.px[i + 3], 255);
        // Each pixel is a mix of pure green and pure blue, so the two add up to full. A meteor
        // covering 0.4 of a pixel gives green 102 and blue 153, together 255; the tolerance of 1
        // allows for rounding.
        EXPECT_NEAR(out.px[i + 1] + out.px[i + 2], 255, 1) << i;
        // Only untouched background counts here, and only strong green counts as meteor below; the
        // soft edges and faint tails between them count as neither.
        background += out.px[i + 2] == 255 ? 1 : 0;
        meteor += out.px[i + 1] > 200 ? 1 : 0;
    }
    // Four bytes make a pixel, so this asks for more than half the picture to be bare background:
    // for 64 by 64 pixels, 16384 bytes are 4096 pixels and the limit is 2048.
    EXPECT_GT(background, static_cast<int>(out.px.size() / 4 / 2));
    EXPECT_GT(meteor, 0);
}

TEST(Meteors, AModeWithoutBlendFailsAndHoldsNoTemporary) {
    // Both failing modes are non-negative, so they pass the transparent branch and reach the
    // blend. -1 cannot serve as a failing mode here, as it does for the effects whose transparent
    // value is 999.
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_32_0", 7777, -1);
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_32_0", 4444, 0);
}

}  // namespace
}  // namespace meteors_test
