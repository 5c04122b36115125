// Circle tails 6_30_0: schema; the phase; the picture follows the phase; the dots' heads and
// tails where the run puts them; the glow child's values; 999 shows the dots alone, another mode
// lays them over the layer through the same blend instance.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat6_generate/testing/TrailTestSupport.h"
#include "effects/library/cat6_generate/trail/6_30_circleTails/ETEffect_6_30_0.h"

namespace circle_tails_test {
namespace {

using namespace cat6trail;
using ET::ETParamType;

TEST(CircleTails, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_30_0", &ET::ETEffect_6_30_0_MX圆形尾巴::GetEffectDescription, "<6_30_0>[MX][圆形尾巴]",
                          20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color2", ETParamType::Color, "RGBA(1, 0, 1, 1)", "前景颜色"},
                           {"_Point", ETParamType::Int, "10", "数量", Style::Slider, 0, 30},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Scale", ETParamType::Double, "0.5", "缩放", Style::Slider, 0.1, 50},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Length", ETParamType::Double, "0.7", "长度", Style::Slider, 0, 100},
                           {"_Radius", ETParamType::Double, "0.2", "半径", Style::Slider, 0, 100},
                           {"_Fade", ETParamType::Double, "0.5", "褪色", Style::Slider, 0, 100},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
                           {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 50},
                           {"_CamProgress", ETParamType::Double, "0", "初始值", Style::Slider, 0, 50},
                           {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, TrailModeList("999")},
                           {"_Intensity", ETParamType::Double, "0", "强度", Style::Slider, 0, 5},
                           {"_Strength", ETParamType::Double, "0", "范围", Style::Slider, 0, 100}}});
}

// Larger dots so the small fixtures show them.
void Visible(ET::ETEffect& e) { SetDouble(e, "_Radius", 0.5); }

TEST(CircleTails, ThePhaseIsTheIntegratedSpeedPlusTheOffset) {
    ExpectThePhaseIsTheIntegratedSpeedPlusTheOffset("6_30_0", "_CamProgress");
}

TEST(CircleTails, ThePictureFollowsThePhase) { ExpectThePictureFollowsThePhase("6_30_0", "_CamProgress", Visible); }

TEST(CircleTails, NineNineNineShowsTheDotsAloneAndZeroLaysThemOverTheLayer) {
    ExpectNormalModeLaysTheTransparentPictureOverTheInput("6_30_0", 999, Visible);
}

// Four dots on the circle of radius 0.25 (of a 96-pixel side) with the run p: head k at the
// angle k pi / 2 + p; the tail covers 0.7 radians behind a head and nothing lies ahead of it.
TEST(CircleTails, HeadsAndTailsSitWhereTheRunPutsThem) {
    const Image input = Flat(96, 96, {0, 0, 0, 255});
    for (const double run : {0.0, 0.3, 2.0}) {
        SCOPED_TRACE(run);
        auto e = MakeAtFrame("6_30_0", 0, LinearSpeed(0, 0));
        Visible(*e);
        SetInt(*e, "_Point", 4);
        SetInt(*e, "_BlendMode", 999);
        SetDouble(*e, "_CamProgress", run);
        const Image out = RenderRoot(*e, input);
        const auto at = [&](double angle) {
            const double x = 48 + 24 * std::cos(angle), y = 48 + 24 * std::sin(angle);
            return AlphaAt(out, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
        };
        for (int k = 0; k < 4; ++k) {
            const double head = k * M_PI / 2 + run;
            EXPECT_GT(at(head), 200) << k;
            EXPECT_GT(at(head - 0.25), 60) << k;  // in the tail
            EXPECT_LT(at(head + 0.3), 8) << k;    // ahead of the dot
            EXPECT_LT(at(head - 1.0), 8) << k;    // beyond the tail
        }
        EXPECT_LT(AlphaAt(out, 48, 48), 8);
    }
}

// The glow child gets white, threshold 1 and the effect's "_Intensity" and "_Strength", with
// the defaults 0 and 0; on both paths.
TEST(CircleTails, TheGlowGetsTheIntensityAndRange) {
    struct Case {
        std::int32_t mode;
        double intensity, strength;
        bool defaults;
    };
    for (const Case& c : {Case{0, 0, 0, true}, Case{999, 0, 0, true}, Case{0, 2.5, 40, false}, Case{999, 1.25, 7, false}}) {
        SCOPED_TRACE(c.mode);
        auto e = MakeAtFrame("6_30_0", 0, LinearSpeed(1, 0));
        SetInt(*e, "_BlendMode", c.mode);
        if (!c.defaults) {
            SetDouble(*e, "_Intensity", c.intensity);
            SetDouble(*e, "_Strength", c.strength);
        }
        RenderRoot(*e, TwoFixtures()[0]);
        auto glow = e->GetOrCreateCacheEffect("3_77_0");
        EXPECT_FLOAT_EQ(MatFloat(*glow, "_Intensity"), static_cast<float>(c.intensity));
        EXPECT_FLOAT_EQ(MatFloat(*glow, "_Strength"), static_cast<float>(c.strength));
        EXPECT_FLOAT_EQ(MatFloat(*glow, "_Threshold"), 1.0f);
        EXPECT_EQ(glow->GetMatColor(orvik::gpu::Shader::PropertyToID("_Color")), orvik::Color(1, 1, 1, 1));
    }
}

// The blending path draws the dots' glow over the dots into one temporary and that over the layer
// with the mode, both through the one blend dispatcher; 999 ends with the normal blend into the
// output, its bottom the dots of pass 0.
TEST(CircleTails, TheBlendInstanceIsSetUpTwiceOnTheBlendingPath) {
    const Image input = TwoFixtures()[0];
    auto tex = MakeTexture(input);
    for (const std::int32_t mode : {20, 999}) {
        auto e = MakeAtFrame("6_30_0", 0, LinearSpeed(1, 0));
        SetInt(*e, "_BlendMode", mode);
        SetTexture(*e, "_InputTex", tex);
        auto out = MakeTarget(input.w, input.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(e->ShaderName());
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[1].pass, 1);
        EXPECT_EQ(own[1].Texture("_InputTex").id, own[0].target.id);
        const auto normal = rec.DrawsOf("ETEffect_2_0_1_normal");
        ASSERT_EQ(normal.size(), 1u);
        EXPECT_EQ(normal[0].Texture("_InputTexBottom").id, own[0].target.id);
        const auto add = rec.DrawsOf("ETEffect_2_20_1_blendAdd");
        if (mode == 999) {
            EXPECT_TRUE(add.empty());
            EXPECT_EQ(normal[0].target.id, out.get());
        } else {
            ASSERT_EQ(add.size(), 1u);
            EXPECT_EQ(add[0].target.id, out.get());
            EXPECT_EQ(add[0].Texture("_InputTexTop").id, normal[0].target.id);
            EXPECT_EQ(add[0].Texture("_InputTexBottom").id, tex.get());
        }
    }
}

// Only 999 is transparent: -1 and a number without a blend effect go to the blend and fail.
TEST(CircleTails, AModeWithoutBlendFailsAndHoldsNoTemporary) {
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_30_0", -1, 999);
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_30_0", 7777, 0);
}

// The brightness whitens the dots' core (the glow source): magenta dots stay magenta at 1 and
// take green at 3.
TEST(CircleTails, BrightnessWhitensTheCore) {
    const Image input = Flat(96, 96, {0, 0, 0, 255});
    const auto greenAtHead = [&](double brightness) {
        auto e = MakeAtFrame("6_30_0", 0, LinearSpeed(0, 0));
        Visible(*e);
        SetInt(*e, "_Point", 4);
        SetInt(*e, "_BlendMode", 999);
        SetDouble(*e, "_Brightness", brightness);
        const Image out = RenderRoot(*e, input);
        EXPECT_GT(AlphaAt(out, 72, 48), 200);
        return static_cast<int>(out.at(72, 48, 1));
    };
    EXPECT_LE(greenAtHead(1), 2);
    EXPECT_GT(greenAtHead(3), 100);
}

}  // namespace
}  // namespace circle_tails_test
