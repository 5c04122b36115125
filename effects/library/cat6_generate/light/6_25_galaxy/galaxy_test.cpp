// Galaxy 6_25_0: schema, the picture and its phase, the keyframed speed, the two texture channels,
// and the unmultiplied path: alone (999) from a temporary, with a blend the output drawn first,
// unmultiplied into the temporary and replaced by the blend over the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/light/6_25_galaxy/ETEffect_6_25_0.h"
#include "effects/library/cat6_generate/testing/LightGeneratorTestSupport.h"
#include "support/EffectParamSetters.h"

namespace galaxy_test {
namespace {

using namespace cat6light;
using ET::ETParamType;

// The effect needs both channels filled to draw its picture, so each test that renders passes
// these keys to the helper, which supplies the textures.
const std::vector<std::string> kChannels = {"_InputTex1", "_InputTex2"};

TEST(Galaxy, KeyHasItsSchemaDescriptionAndVersion) {
    // The channel rows expect "null" although the declaration names default pictures, because the
    // schema alone has loaded no texture.
    ExpectKeySpec({"6_25_0", &ET::ETEffect_6_25_0_MX星系::GetEffectDescription, "<6_25_0>[MX][星系]", 20240826,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_InputTex1", ETParamType::UrlInput, "null", "Channel1"},
                       {"_InputTex2", ETParamType::UrlInput, "null", "Channel2.png"},
                       ColorRow("_Color1", "RGBA(1, 1, 1, 1)", "颜色1"),
                       ColorRow("_Color2", "RGBA(1, 1, 1, 1)", "颜色2"),
                       ColorRow("_Color3", "RGBA(0, 0, 0, 1)", "颜色3"),
                       VectorRow("_Position", "(0, 0, 0, 0)", "偏移"),
                       DoubleSlider("_Scale", "0.4", "缩放", -20, 20),
                       DoubleSlider("_Brightness", "1", "亮度", 1, 3),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       DoubleSlider("_Speed", "1", "速度", 0, 50),
                       DoubleSlider("_CamProgress", "0", "初始值", 0, 50),
                       ModeList("999", TransparentModeItems()),
                   }});
}

TEST(Galaxy, RendersOnTwoFixturesAndRepeatsForAnEqualPhase) {
    ExpectRendersAndRepeatsByPhase("6_25_0", kChannels, "_CamProgress");
}

TEST(Galaxy, PhaseIsTheKeyframedSpeedSummedBeforeTheFramePlusTheInitialValue) {
    ExpectKeyframedSpeedPhase("6_25_0", kChannels, "_ProgressA", 0.0);
}

TEST(Galaxy, TheChannelsReachThePicture) {
    auto e = MakeGenerator("6_25_0", GradientFixture(), kChannels);
    const Image withPictures = Frame(*e, 32, 32);
    for (const std::string& channel : kChannels) {
        SCOPED_TRACE(channel);
        // A fresh effect for each channel means that only one of the two is black at a time, so
        // each must show its own influence on the picture.
        auto other = MakeGenerator("6_25_0", GradientFixture(), kChannels);
        other->UpdateEffectParameterAsync(
            Param(channel, ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(Flat(4, 4, {0, 0, 0, 255})))));
        // The difference must exceed 4 steps of 255, more than rounding could account for.
        EXPECT_GT(MaxDifference(Frame(*other, 32, 32), withPictures), 4);
    }
}

TEST(Galaxy, AloneIsUnmultipliedFromATemporaryAndABlendReplacesTheOutput) {
    {
        auto e = MakeGenerator("6_25_0", GradientFixture(), kChannels);
        auto out = MakeTarget(20, 16);
        const auto draws = DrawsOfRender(*e, out);
        // Alone, the raw galaxy goes to a temporary and the unmultiply pass writes the output,
        // which it could not do while reading from it.
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].shader, e->ShaderName());
        EXPECT_NE(draws[0].target.id, out.get());
        EXPECT_EQ(draws[0].target.width, 20);
        EXPECT_EQ(draws[1].shader, "ETEffect_2_3_0_unMult");
        EXPECT_EQ(draws[1].Texture("_InputTex").id, draws[0].target.id);
        EXPECT_EQ(draws[1].target.id, out.get());
    }
    {
        auto e = MakeGenerator("6_25_0", GradientFixture(), kChannels);
        SetInt(*e, "_BlendMode", 0);
        auto out = MakeTarget(16, 16);
        const auto draws = DrawsOfRender(*e, out);
        // With a blend the raw galaxy is drawn into the output first, the unmultiplied one into
        // the temporary, and the blend then replaces the output. The order matters, since the
        // second draw reads what the first left there.
        ASSERT_EQ(draws.size(), 3u);
        EXPECT_EQ(draws[0].target.id, out.get());
        EXPECT_EQ(draws[1].shader, "ETEffect_2_3_0_unMult");
        EXPECT_EQ(draws[1].Texture("_InputTex").id, out.get());
        EXPECT_EQ(draws[2].shader, "ETEffect_2_0_1_normal");
        EXPECT_EQ(draws[2].Texture("_InputTexTop").id, draws[1].target.id);
        EXPECT_EQ(draws[2].target.id, out.get());
    }
}

TEST(Galaxy, NormalBlendIsTheUnmultipliedGalaxyOverTheInput) {
    const Image input = GradientFixture();
    auto alone = MakeGenerator("6_25_0", input, kChannels);
    const Image u = Frame(*alone, 16, 16);
    auto blended = MakeGenerator("6_25_0", input, kChannels);
    SetInt(*blended, "_BlendMode", 0);
    // Only the blended effect has its mode changed, so both draw the same galaxy, and the lone
    // frame can act as the source layer over the same input.
    ExpectSourceOver(RenderRoot(*blended, input), u, input);
    // Alone, every covered pixel carries its colour at full strength (the unmultiplied colour).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Below a coverage of 32 the division by coverage enlarges 8-bit rounding too much for
            // the bound of 250 to hold.
            if (u.at(x, y, 3) >= 32) {
                EXPECT_GE(std::max({u.at(x, y, 0), u.at(x, y, 1), u.at(x, y, 2)}), 250);
            }
        }
}

TEST(Galaxy, CoreTakesColourOneAndNoOpacityLeavesNothing) {
    auto e = MakeGenerator("6_25_0", GradientFixture(), kChannels);
    SetColor(*e, "_Color1", {1, 0, 0, 1});
    // With the first two colours red and the third at its default black, no colour parameter
    // brings in green or blue.
    SetColor(*e, "_Color2", {1, 0, 0, 1});
    auto black = [](ET::ETEffect& fx) {
        fx.UpdateEffectParameterAsync(
            Param("_InputTex2", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(Flat(4, 4, {0, 0, 0, 255})))));
    };
    // Takes the second channel out of the picture as well, so that its texels can't add green or
    // blue to the exact zeros checked below.
    black(*e);
    // The middle of a 32 by 32 frame is a corner shared by four pixels. Pixel (16, 16) has its
    // centre at 16.5 / 32 − 0.5 ≈ 0.016 from it on each axis, close enough to stand for the core.
    const Image red = Frame(*e, 32, 32);
    // Without some coverage the zero checks in the loop would pass on an empty frame.
    EXPECT_GT(red.Sum(3), 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(red.at(x, y, 1), 0);
            EXPECT_EQ(red.at(x, y, 2), 0);
        }
    // The centre pixel is the core: fully covered.
    EXPECT_GE(red.at(16, 16, 3), 250);
    // The colours and the black channel stay set, so opacity alone has to empty the frame, the
    // bright core included.
    SetDouble(*e, "_Alpha", 0.0);
    EXPECT_TRUE(AllTransparentBlack(Frame(*e, 32, 32)));
}

}  // namespace
}  // namespace galaxy_test
