// Vortex dust 6_33_0: schema; the phase written from the integrated speed and "_CamProgress";
// the picture follows the phase; the default mode 0 lays the dust over the layer, a negative
// mode shows it alone; the mask clears the centre.
#include <gtest/gtest.h>

#include "effects/library/cat6_generate/testing/TrailTestSupport.h"
#include "effects/library/cat6_generate/trail/6_33_vortexDust/ETEffect_6_33_0.h"

namespace vortex_dust_test {
namespace {

using namespace cat6trail;
using ET::ETParamType;

TEST(VortexDust, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_33_0", &ET::ETEffect_6_33_0_MX涡流粉尘::GetEffectDescription, "<6_33_0>[MX][涡流粉尘]",
                          20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Amount", ETParamType::Double, "5", "数量", Style::Slider, 0, 30},
                           {"_Seed", ETParamType::Double, "1", "种子", Style::Slider, -100, 100},
                           {"_Pan", ETParamType::Double, "2.8", "全景", Style::Slider, 0, 100},
                           {"_Mask", ETParamType::Double, "0", "蒙版", Style::Slider, 0, 1},
                           {"_Scale", ETParamType::Double, "0.5", "缩放", Style::Slider, 0.1, 50},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
                           {"_Color1", ETParamType::Color, "RGBA(1, 1, 1, 1)", "前景颜色"},
                           {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 0)", "背景颜色"},
                           {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 50},
                           {"_CamProgress", ETParamType::Double, "0", "初始值", Style::Slider, 0, 50},
                           {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, TrailModeList("-1")}}});
}

// Coarser, denser dust so the small fixtures show many specks.
void Visible(ET::ETEffect& e) {
    SetDouble(e, "_Scale", 2.0);
    SetDouble(e, "_Amount", 30.0);
}

TEST(VortexDust, ThePhaseIsTheIntegratedSpeedPlusTheOffset) {
    ExpectThePhaseIsTheIntegratedSpeedPlusTheOffset("6_33_0", "_CamProgress");
}

TEST(VortexDust, ThePictureFollowsThePhase) { ExpectThePictureFollowsThePhase("6_33_0", "_CamProgress", Visible); }

TEST(VortexDust, TheDefaultModeLaysTheDustOverTheLayer) {
    ExpectNormalModeLaysTheTransparentPictureOverTheInput("6_33_0", -1, Visible);
    // The default is that normal blend.
    const Image input = TwoFixtures()[0];
    auto byDefault = MakeAtFrame("6_33_0", 3, LinearSpeed(1, 0));
    Visible(*byDefault);
    auto normal = MakeAtFrame("6_33_0", 3, LinearSpeed(1, 0));
    Visible(*normal);
    SetInt(*normal, "_BlendMode", 0);
    EXPECT_EQ(RenderRoot(*byDefault, input), RenderRoot(*normal, input));
    auto negative = MakeAtFrame("6_33_0", 3, LinearSpeed(1, 0));
    Visible(*negative);
    SetInt(*negative, "_BlendMode", -4);
    auto minusOne = MakeAtFrame("6_33_0", 3, LinearSpeed(1, 0));
    Visible(*minusOne);
    SetInt(*minusOne, "_BlendMode", -1);
    EXPECT_EQ(RenderRoot(*negative, input), RenderRoot(*minusOne, input));
}

// The mask 1 clears the dust toward the centre: within 0.1 of the shorter side (scaled by
// _Scale 2: radius 0.05 in the swirl, where smoothstep(0, 0.3, r) < 0.08) almost nothing is left.
TEST(VortexDust, TheMaskClearsTheCentre) {
    const Image input = Flat(64, 64, {0, 0, 0, 255});
    auto light = [&](double mask) {
        auto e = MakeAtFrame("6_33_0", 0, LinearSpeed(0, 0));
        Visible(*e);
        SetDouble(*e, "_Mask", mask);
        SetInt(*e, "_BlendMode", -1);
        const Image out = RenderRoot(*e, input);
        long near = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) < 6.4) near += AlphaAt(out, x, y);
        return near;
    };
    const long open = light(0), masked = light(1);
    EXPECT_GT(open, 500);
    EXPECT_LT(masked, open / 5);
}

TEST(VortexDust, AModeWithoutBlendFailsAndHoldsNoTemporary) {
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_33_0", 7777, -1);
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_33_0", 4444, 0);
}

}  // namespace
}  // namespace vortex_dust_test
