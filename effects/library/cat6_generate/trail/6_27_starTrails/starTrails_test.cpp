// Star trails 6_27_0: schema; the phase; the square canvases of the longer side and the "_Size"
// each pass sees; the centre handed to the rotation streaks; the tint's values; 999 shows the
// trails alone, another mode lays them over the layer.
#include <gtest/gtest.h>

#include "effects/library/cat6_generate/testing/TrailTestSupport.h"
#include "effects/library/cat6_generate/trail/6_27_starTrails/ETEffect_6_27_0.h"

namespace star_trails_test {
namespace {

using namespace cat6trail;
using ET::ETParamType;

TEST(StarTrails, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_27_0", &ET::ETEffect_6_27_0_MX星轨2::GetEffectDescription, "<6_27_0>[MX][星轨2]", 20240828,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color2", ETParamType::Color, "RGBA(1, 1, 0, 1)", "颜色2"},
                           {"_Color3", ETParamType::Color, "RGBA(1, 0, 1, 1)", "颜色3"},
                           {"_Length", ETParamType::Int, "30", "长度", Style::Slider, 0, 80},
                           {"_Amount", ETParamType::Double, "0.001", "数量", Style::Slider, 0, 0.1},
                           {"_Intensity", ETParamType::Double, "0.1", "长度", Style::Slider, 0, 1},
                           {"_Step", ETParamType::Double, "0.6", "步", Style::Slider, 0, 1},
                           {"_Scale", ETParamType::Double, "2", "缩放", Style::Slider, 0.1, 50},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Stretch", ETParamType::Vector4, "(1, 0.75, 1, 1)", "拉伸"},
                           {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
                           {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 50},
                           {"_CamProgress", ETParamType::Double, "0", "初始值", Style::Slider, 0, 50},
                           {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, TrailModeList("999")}}});
}

// More and larger stars so the small fixtures show them.
void Visible(ET::ETEffect& e) {
    SetDouble(e, "_Amount", 0.006);
    SetDouble(e, "_Scale", 0.5);
    SetDouble(e, "_Brightness", 3);
}

TEST(StarTrails, ThePhaseIsTheIntegratedSpeedPlusTheOffset) {
    ExpectThePhaseIsTheIntegratedSpeedPlusTheOffset("6_27_0", "_CamProgress");
}

TEST(StarTrails, ThePictureFollowsThePhase) { ExpectThePictureFollowsThePhase("6_27_0", "_CamProgress", Visible); }

TEST(StarTrails, NineNineNineShowsTheTrailsAloneAndZeroLaysThemOverTheLayer) {
    ExpectNormalModeLaysTheTransparentPictureOverTheInput("6_27_0", 999, Visible);
}

// Passes 1 and 0 draw on S x S canvases, S the longer output side, with "_Size" (S, S, 0, 0);
// pass 2 sees the output's size: into the third temporary at 999, into the output otherwise.
void ExpectCanvases(int w, int h, std::int32_t mode) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " mode " + std::to_string(mode));
    const int s = std::max(w, h);
    auto e = MakeAtFrame("6_27_0", 2, LinearSpeed(1, 0));
    SetInt(*e, "_BlendMode", mode);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(w, h, {40, 50, 60, 255})));
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(*e, out);
    const auto own = rec.DrawsOf(e->ShaderName());
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].pass, 1);
    EXPECT_EQ(own[1].pass, 0);
    EXPECT_EQ(own[2].pass, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(own[i].target.width, s);
        EXPECT_EQ(own[i].target.height, s);
        EXPECT_EQ(own[i].Vector("_Size"), orvik::Vector4(float(s), float(s), 0, 0));
    }
    EXPECT_NE(own[0].target.id, own[1].target.id);
    EXPECT_EQ(own[1].Texture("_InputTex").id, own[0].target.id);
    EXPECT_EQ(own[2].Vector("_Size"), orvik::Vector4(float(w), float(h), 0, 0));
    EXPECT_EQ(own[2].target.width, w);
    EXPECT_EQ(own[2].target.height, h);
    // Pass 2 reads the streaked canvas (the first canvas again) and the layer as its mask.
    EXPECT_EQ(own[2].Texture("_InputTex").id, own[0].target.id);
    EXPECT_EQ(own[2].Texture("_InputTexMask").width, w);
    if (mode == 999) {
        EXPECT_NE(own[2].target.id, out.get());
    } else {
        EXPECT_EQ(own[2].target.id, out.get());
    }
    // The streaks read the trail canvas and draw into the first canvas.
    const auto streaks = rec.DrawsOf("ETEffect_4_12_2_mxRotateSteaks");
    ASSERT_FALSE(streaks.empty());
    EXPECT_EQ(streaks.back().target.id, own[0].target.id);
    // The tint draws last at 999; the blend draws last otherwise, into the output.
    const auto& last = rec.Draws().back();
    EXPECT_EQ(last.target.id, out.get());
    EXPECT_EQ(last.shader, mode == 999 ? "ETEffect_3_14_0_hue" : "ETEffect_2_0_1_normal");
}

TEST(StarTrails, WorksOnSquareCanvasesOfTheLongerSide) {
    ExpectCanvases(54, 96, 999);
    ExpectCanvases(54, 96, 0);
    ExpectCanvases(96, 40, 999);
    ExpectCanvases(1080, 1920, 999);
}

// The rotation streaks get the centre (0.5 - P.x, P.y + 0.5), the strength "_Intensity", every
// channel on maximum, balance 0, opacity 1 and 6 iterations; the tint maps "_Color2" and
// "_Color3" with contrast -1, brightness 1 and intensity 1.
TEST(StarTrails, TheChildrenGetTheirValues) {
    struct Case {
        orvik::Vector4 position;
        float x, y;
    };
    for (const Case& c : {Case{{0, 0, 0, 0}, 0.5f, 0.5f}, Case{{0.1f, -0.2f, 0, 0}, 0.4f, 0.3f},
                          Case{{-0.25f, 0.5f, 0, 0}, 0.75f, 1.0f}}) {
        auto e = MakeAtFrame("6_27_0", 0, LinearSpeed(1, 0));
        SetVector(*e, "_Position", c.position);
        SetDouble(*e, "_Intensity", 0.35);
        SetColor(*e, "_Color2", orvik::Color(0.2f, 0.4f, 0.6f, 1));
        SetColor(*e, "_Color3", orvik::Color(0.9f, 0.1f, 0.3f, 1));
        RenderRoot(*e, TwoFixtures()[0]);
        auto streaks = e->GetOrCreateCacheEffect("4_12_2");
        const orvik::Vector4 anchor = MatVector(*streaks, "_Anchor");
        EXPECT_FLOAT_EQ(anchor.x, c.x);
        EXPECT_FLOAT_EQ(anchor.y, c.y);
        EXPECT_EQ(anchor.z, 0.0f);
        EXPECT_EQ(anchor.w, 0.0f);
        // The streaks rewrite their strength while they draw: compare with streaks driven directly
        // with the values above, drawn once.
        auto direct = MakeLoaded("4_12_2");
        const auto id = [](const char* k) { return orvik::gpu::Shader::PropertyToID(k); };
        direct->SetupUrlInputValue("_InputTex", id("_InputTex"), MakeTexture(Flat(8, 8, {0, 0, 0, 255})), "");
        direct->SetupVector4Value("_Anchor", id("_Anchor"), orvik::Vector4(c.x, c.y, 0, 0));
        direct->SetupDoubleValue("_Intensity", id("_Intensity"), 0.35);
        for (const char* k : {"_ModeR", "_ModeG", "_ModeB", "_ModeA"}) direct->SetupIntegerValue(k, id(k), 1);
        direct->SetupDoubleValue("_Balance", id("_Balance"), 0);
        direct->SetupDoubleValue("_Opacity", id("_Opacity"), 1);
        direct->SetupIntegerValue("_Iterations", id("_Iterations"), 6);
        direct->DoBlit(0, 0, MakeTarget(8, 8), 0, nullptr);
        EXPECT_FLOAT_EQ(MatFloat(*streaks, "_Intensity"), MatFloat(*direct, "_Intensity"));
        for (const char* k : {"_ModeR", "_ModeG", "_ModeB", "_ModeA"})
            EXPECT_EQ(streaks->GetMatInteger(orvik::gpu::Shader::PropertyToID(k)), 1) << k;
        EXPECT_EQ(MatFloat(*streaks, "_Balance"), 0.0f);
        EXPECT_EQ(MatFloat(*streaks, "_Opacity"), 1.0f);
        EXPECT_EQ(streaks->GetMatInteger(orvik::gpu::Shader::PropertyToID("_Iterations")), 6);

        auto tint = e->GetOrCreateCacheEffect("3_14_0");
        const orvik::Color black = tint->GetMatColor(orvik::gpu::Shader::PropertyToID("_ColorBlack"));
        const orvik::Color white = tint->GetMatColor(orvik::gpu::Shader::PropertyToID("_ColorWhite"));
        EXPECT_FLOAT_EQ(black.g, 0.4f);
        EXPECT_FLOAT_EQ(white.r, 0.9f);
        EXPECT_FLOAT_EQ(white.b, 0.3f);
        EXPECT_EQ(MatFloat(*tint, "_Contrast"), -1.0f);
        EXPECT_EQ(MatFloat(*tint, "_Brightness"), 1.0f);
        EXPECT_EQ(MatFloat(*tint, "_Intensity"), 1.0f);
    }
}

// At 999 the picture is the tinted trails alone: the colour of the layer does not reach it (its
// alpha does, as the mask), and each pixel's colour lies between the two tint colours.
TEST(StarTrails, TheTransparentPictureIsTheTintedTrailsAlone) {
    const Image a = Flat(48, 48, {200, 30, 30, 255}), b = Flat(48, 48, {10, 220, 90, 255});
    auto e = MakeAtFrame("6_27_0", 0, LinearSpeed(1, 0));
    Visible(*e);
    SetColor(*e, "_Color2", orvik::Color(0, 0, 1, 1));
    SetColor(*e, "_Color3", orvik::Color(1, 0, 0, 1));
    const Image outA = RenderRoot(*e, a);
    EXPECT_EQ(RenderRoot(*e, b), outA);
    EXPECT_GT(CoveredPixels(outA), 0);
    for (size_t i = 0; i < outA.px.size(); i += 4) {
        if (outA.px[i + 3] < 8) continue;
        EXPECT_LE(outA.px[i + 1], 1) << i;  // between blue and red: no green
        EXPECT_NEAR(outA.px[i] + outA.px[i + 2], 255, 2) << i;
    }
}

// Only 999 is transparent: -1 and a number without a blend effect go to the blend and fail.
TEST(StarTrails, AModeWithoutBlendFailsAndHoldsNoTemporary) {
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_27_0", -1, 999);
    ExpectAModeWithoutBlendFailsAndHoldsNothing("6_27_0", 7777, 0);
}

}  // namespace
}  // namespace star_trails_test
