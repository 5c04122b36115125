// 3D seascape 6_17_0: schema, "_WaveEvolution" from the integrated speed plus "_Intensity", the
// camera properties split out of "_Position" and "_Rotation", one pass into the output, and the
// picture (sea below a sky, alpha, night, waves moving with the phase and repeating).
#include <gtest/gtest.h>

#include <string>

#include "effects/library/cat6_generate/flow/6_17_seascape/ETEffect_6_17_0.h"
#include "effects/library/cat6_generate/testing/FlowGeneratorTestSupport.h"

namespace seascape_test {
namespace {

using namespace cat6flow;
using ET::ETParamType;

TEST(Seascape, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_17_0",
                   &ET::ETEffect_6_17_0_SeascapeMX3D海景::GetEffectDescription,
                   "<6_17_0>[MX][3D海景]",
                   20240724,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_NightMode", ETParamType::Int, "0", "夜晚"},
                       DoubleSlider("_Intensity", "0", "初始值", 0, 10),
                       DoubleSlider("_Speed", "1", "速度", 0, 10),
                       DoubleSlider("_WaveHeight", "0.5", "海浪高度", 0.1, 1),
                       DoubleSlider("_WaveChoppy", "0.5", "海浪大小", 0.1, 2),
                       DoubleSlider("_WaveFrequency", "0.5", "水波频率", 0.1, 0.75),
                       {"_BaseColor", ETParamType::Color, "RGBA(0.1, 0.19, 0.22, 1)", "基色"},
                       {"_DiffuseColor", ETParamType::Color, "RGBA(0.55, 0.9, 0.7, 1)", "海浪反射颜色"},
                       {"_WaveBlendColor", ETParamType::Color, "RGBA(1, 1, 1, 1)", "海浪混合颜色"},
                       {"_SkyBlendColor", ETParamType::Color, "RGBA(1, 1, 1, 1)", "天空混合颜色"},
                       {"_Octave", ETParamType::Int, "4", "八度", Style::Slider, 1, 8},
                       {"_MapDetail", ETParamType::Int, "3", "详情", Style::Slider, 1, 5},
                       DoubleSlider("_Scale", "1", "缩放", 0.1, 50),
                       DoubleSlider("_Alpha", "1", "阿尔法", 0, 1),
                       {"_Adaptive", ETParamType::Int, "1", "适应图层", Style::Slider, 0, 1},
                       {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位移"},
                       {"_Rotation", ETParamType::Vector4, "(0, 0, 0, 0)", "角度"},
                   }});
}

TEST(Seascape, WaveEvolutionIsTheTravelledDistancePlusTheInitialValue) {
    ExpectPhaseFollowsTheSpeed("6_17_0", "_WaveEvolution", "_Intensity", 3.5);
    ExpectPhaseFollowsTheSpeed("6_17_0", "_WaveEvolution", "_Intensity", 0.0);
}

// The offset vector takes the position's x and y; the position's z and the rotation's x, y, z
// each become a scalar of their own; the rotation's w goes nowhere.
TEST(Seascape, PositionAndRotationSplitIntoTheCameraProperties) {
    struct Case {
        orvik::Vector4 position, rotation;
    };
    const Case cases[] = {
        {{0.25f, -0.5f, 3.0f, 7.0f}, {10.0f, -20.0f, 45.0f, 9.0f}},
        {{-1.5f, 2.0f, -4.5f, 0.0f}, {0.0f, 90.0f, -30.0f, 0.0f}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto e = MakeLoaded("6_17_0");
        SetVector(*e, "_Position", c.position);
        SetVector(*e, "_Rotation", c.rotation);
        SetClipFrame(*e, 30, 2, 30, ConstantKeyFrames(1.0, 30));
        const auto own = OwnDraws(*e);
        ASSERT_EQ(own.size(), 1u);
        const orvik::Vector4 offset = own[0].Vector("_Offset");
        EXPECT_FLOAT_EQ(offset.x, c.position.x);
        EXPECT_FLOAT_EQ(offset.y, c.position.y);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        EXPECT_FLOAT_EQ(offset.w, 0.0f);
        EXPECT_FLOAT_EQ(own[0].Float("_CamProgress"), c.position.z);
        EXPECT_FLOAT_EQ(own[0].Float("_CamLandscape"), c.rotation.x);
        EXPECT_FLOAT_EQ(own[0].Float("_CamPotrait"), c.rotation.y);
        EXPECT_FLOAT_EQ(own[0].Float("_ProgressC"), c.rotation.z);
        EXPECT_NEAR(own[0].Float("_WaveEvolution"), 2.0 / 30, 1e-6);
    }
}

TEST(Seascape, DrawsPassZeroStraightIntoTheOutput) { ExpectDrawsPassZeroStraightIntoTheOutput("6_17_0", 20, 12); }

TEST(Seascape, DrawsAPictureThatMovesWithThePhaseAndRepeats) {
    ExpectDrawsAPicture("6_17_0");
    ExpectChangesWithThePhaseAndRepeats("6_17_0", "_Intensity");
}

double MeanLuma(const Image& img, int y0, int y1) {
    double s = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.w; ++x) s += 0.299 * img.at(x, y, 0) + 0.587 * img.at(x, y, 1) + 0.114 * img.at(x, y, 2);
    return s / (static_cast<double>(img.w) * (y1 - y0));
}

// The camera looks slightly down: the top rows (the last ones read back) are sky, the bottom rows
// sea. A black sky tint blackens the top and leaves the sea; a black wave tint blackens the bottom
// and leaves the sky. Night darkens the whole picture. Alpha is _Alpha everywhere.
TEST(Seascape, SkyAboveSeaWithTheirOwnTintsNightAndAlpha) {
    const Image input = Flat(32, 32, {128, 128, 128, 255});
    auto day = MakeLoaded("6_17_0");
    SetClipFrame(*day, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    const Image plain = RenderOn(*day, input);
    const double sea = MeanLuma(plain, 0, 4), sky = MeanLuma(plain, 28, 32);
    EXPECT_GT(sea, 5.0);
    EXPECT_GT(sky, 100.0);

    SetColorParam(*day, "_SkyBlendColor", orvik::Color(0, 0, 0, 1));
    const Image noSky = RenderOn(*day, input);
    EXPECT_LT(MeanLuma(noSky, 28, 32), 1.0);
    EXPECT_GT(MeanLuma(noSky, 0, 4), 5.0);

    SetColorParam(*day, "_SkyBlendColor", orvik::Color(1, 1, 1, 1));
    SetColorParam(*day, "_WaveBlendColor", orvik::Color(0, 0, 0, 1));
    const Image noSea = RenderOn(*day, input);
    EXPECT_NEAR(MeanLuma(noSea, 28, 32), sky, 1.0);
    EXPECT_LT(MeanLuma(noSea, 0, 4), 1.0);

    SetColorParam(*day, "_WaveBlendColor", orvik::Color(1, 1, 1, 1));
    SetInt(*day, "_NightMode", 1);
    const Image night = RenderOn(*day, input);
    EXPECT_LT(MeanLuma(night, 0, 32), MeanLuma(plain, 0, 32) * 0.6);

    SetInt(*day, "_NightMode", 0);
    SetDouble(*day, "_Alpha", 0.4);
    const Image faded = RenderOn(*day, input);
    for (int y = 0; y < faded.h; ++y)
        for (int x = 0; x < faded.w; ++x) ASSERT_NEAR(faded.at(x, y, 3), 102, 1);
}

}  // namespace
}  // namespace seascape_test
