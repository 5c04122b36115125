// Fractal texture 6_21_0: schema, the blend of pass 0 over the layer, and the picture (still over
// the frames, moved by the offset, opacity, covering the layer when opaque).
#include <gtest/gtest.h>

#include <string>

#include "effects/library/cat6_generate/flow/6_21_fractalTexture/ETEffect_6_21_0.h"
#include "effects/library/cat6_generate/testing/FlowGeneratorTestSupport.h"

namespace fractal_texture_test {
namespace {

using namespace cat6flow;
using ET::ETParamType;

// Has to change together with GetParameters. Defaults are compared in printed form, so the
// "0,0,0,0" given there is expected here as "(0, 0, 0, 0)".
TEST(FractalTexture, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ParamSpec blendMode{"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List};
    // The second string of each pair is the number kept in "_BlendMode"; 22 is absent because the
    // schema asks for no screen item.
    blendMode.items = {{"正常", "0"},  {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"},
                       {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};
    ExpectKeySpec({"6_21_0",
                   &ET::ETEffect_6_21_0_MX分形纹理::GetEffectDescription,
                   "<6_21_0>[MX][分形纹理]",
                   20240822,
                   {
                       {"_InputTex", ETParamType::RetainInput, "null", "输入"},
                       {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
                       DoubleSlider("_Scale", "1", "缩放", 0.0001, 10),
                       DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                       DoubleSlider("_Angle", "0", "角度", -360, 360),
                       blendMode,
                   }});
}

TEST(FractalTexture, PassZeroIsBlendedOverTheInputWithTheChosenMode) {
    struct Case {
        int mode;
        const char* blendShader;
    };
    // One mode other than the default and the default itself; a new effect for each case keeps the
    // first mode from leaking into the second.
    for (const Case& c : {Case{30, "ETEffect_2_30_0_blendOverlay"}, Case{0, "ETEffect_2_0_1_normal"}}) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("6_21_0");
        SetInt(*e, "_BlendMode", c.mode);
        ExpectPassZeroBlendedOverTheInput(*e, 12, 18, c.blendShader);
    }
}

TEST(FractalTexture, DrawsAPictureThatTheOffsetMovesAndTheFramesLeaveStill) {
    ExpectDrawsAPicture("6_21_0");
    const Image input = GradientFixture();
    auto e = MakeLoaded("6_21_0");
    SetClipFrame(*e, 30, 0, 30, ConstantKeyFrames(1.0, 30));
    // Reference picture at frame 0 with default parameters; the later renders are all compared
    // with it.
    const Image first = RenderOn(*e, input);
    // Speed 1 up to frame 17 would move an animated generator, so exact equality shows that the
    // frame has no influence.
    SetClipFrame(*e, 30, 17, 30, ConstantKeyFrames(1.0, 30));
    EXPECT_EQ(RenderOn(*e, input), first);
    SetVector(*e, "_Offset", orvik::Vector4(1.3f, -0.7f, 0, 0));
    const Image moved = RenderOn(*e, input);
    EXPECT_GT(MaxDifference(moved, first), 20);
    // Putting the offset back must restore the reference exactly, and it also leaves the angle as
    // the only change in the last check.
    SetVector(*e, "_Offset", orvik::Vector4(0, 0, 0, 0));
    EXPECT_EQ(RenderOn(*e, input), first);
    SetDouble(*e, "_Angle", 90.0);
    EXPECT_GT(MaxDifference(RenderOn(*e, input), first), 20);
}

// Normal blend: at opacity 0 the layer shows unchanged; opaque, the texture covers it, so two
// different layers of one size give the same picture.
TEST(FractalTexture, OpacityZeroKeepsTheLayerAndOpaqueCoversIt) {
    const Image a = GradientFixture();
    // Same size as the first layer, so the pictures can be compared pixel by pixel, but a flat
    // colour instead of a gradient.
    const Image b = Flat(a.w, a.h, {250, 10, 10, 255});
    auto e = MakeLoaded("6_21_0");
    SetDouble(*e, "_Alpha", 0.0);
    // A tolerance of one colour step leaves room for rounding in the blend. Checking two different
    // layers rules out a fixed picture that happens to match one of them.
    EXPECT_LE(MaxDifference(RenderOn(*e, a), a), 1);
    EXPECT_LE(MaxDifference(RenderOn(*e, b), b), 1);
    SetDouble(*e, "_Alpha", 1.0);
    const Image overA = RenderOn(*e, a);
    // Equal results over different layers mean that nothing of the layer shows through.
    EXPECT_LE(MaxDifference(RenderOn(*e, b), overA), 1);
    EXPECT_GT(MaxDifference(overA, a), 20);
}

}  // namespace
}  // namespace fractal_texture_test
