// Levels 3_12_0: schema and the levels mapping per channel mask against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_12_aeColorGradation/ETEffect_3_12_0_aeColorGradation.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_color_gradation_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(ColorGradation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_12_0", &ET::ETEffect_3_12_0_aeColorGradation::GetEffectDescription, "<3_12_0>[AE][色阶]", 20220129,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Channel", ETParamType::Int, "1", "通道：1:红; 2:绿; 4:蓝; 7或8:RGB", Style::List, 0, 0,
                     {{"红色通道", "1"}, {"绿色通道", "2"}, {"蓝色通道", "4"}, {"RGB通道", "8"}}},
                    {"_InputShadow", ETParamType::Double, "0", "输入黑色0-255", Style::Slider, 0, 255},
                    {"_InputHighlight", ETParamType::Double, "255", "输入白色0-255", Style::Slider, 0, 255},
                    {"_Midtone", ETParamType::Double, "1", "灰度系数0-5", Style::Slider, 0, 5},
                    {"_OutputShadow", ETParamType::Double, "0", "输出黑色0-255", Style::Slider, 0, 255},
                    {"_OutputHighlight", ETParamType::Double, "255", "输出白色0-255", Style::Slider, 0, 255}}});
}

struct Levels {
    int channel;
    double inBlack, inWhite, gamma, outBlack, outWhite;
};

// v (0..255) -> t = clamp((v - in black) / (in white - in black)), t^(1 / gamma), then onto the
// output range; only on the channels of the mask (8 = all three).
Rgba LevelsReference(const Rgba& p, const Levels& l) {
    const int mask = l.channel == 8 ? 7 : l.channel;
    Rgba r = p;
    for (int c = 0; c < 3; ++c) {
        if (!(mask & (1 << c))) continue;
        double t = std::clamp((p[static_cast<size_t>(c)] * 255 - l.inBlack) / (l.inWhite - l.inBlack), 0.0, 1.0);
        t = std::pow(t, 1 / l.gamma);
        r[static_cast<size_t>(c)] = (l.outBlack + t * (l.outWhite - l.outBlack)) / 255;
    }
    return r;
}

TEST(ColorGradation, LevelsOnTheChannelsOfTheMask) {
    const Levels cases[] = {
        {1, 0, 255, 1, 0, 255},      // identity on red
        {1, 50, 200, 1, 0, 255},     // red stretched
        {2, 30, 220, 2.2, 0, 255},   // green brightened by the gamma
        {4, 0, 255, 0.5, 40, 210},   // blue darkened, output range narrowed
        {8, 20, 235, 1.5, 10, 245},  // all three
        {7, 20, 235, 1.5, 10, 245},  // 7 is all three as well
        {3, 64, 192, 1, 255, 0},     // red and green, inverted output
    };
    for (const Levels& l : cases) {
        SCOPED_TRACE(std::to_string(l.channel) + " gamma " + std::to_string(l.gamma));
        auto e = MakeLoaded("3_12_0");
        SetInt(*e, "_Channel", l.channel);
        SetDouble(*e, "_InputShadow", l.inBlack);
        SetDouble(*e, "_InputHighlight", l.inWhite);
        SetDouble(*e, "_Midtone", l.gamma);
        SetDouble(*e, "_OutputShadow", l.outBlack);
        SetDouble(*e, "_OutputHighlight", l.outWhite);
        for (const Image& in : ColourFixtures({100, 150, 200, 255}))
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return LevelsReference(p, l); })), 2);
    }
}

// Hand values: input black 50 and white 200 take 125 to the middle, 0.5; gamma 2 makes it
// sqrt(0.5) = 0.7071; output 0..255 gives 180.3; green and blue, off the mask, stay.
TEST(ColorGradation, HandComputedPixel) {
    auto e = MakeLoaded("3_12_0");
    SetInt(*e, "_Channel", 1);
    SetDouble(*e, "_InputShadow", 50);
    SetDouble(*e, "_InputHighlight", 200);
    SetDouble(*e, "_Midtone", 2);
    const Image got = RenderRoot(*e, Flat(8, 8, {125, 125, 10, 77}));
    EXPECT_NEAR(got.at(3, 3, 0), 180, 1);
    EXPECT_EQ(got.at(3, 3, 1), 125);
    EXPECT_EQ(got.at(3, 3, 2), 10);
    EXPECT_EQ(got.at(3, 3, 3), 77);
}

}  // namespace
}  // namespace ae_color_gradation_test
