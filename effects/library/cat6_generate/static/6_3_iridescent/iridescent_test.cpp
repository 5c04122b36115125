// Iridescence 6_3_0 and 6_3_1: schemas; the aspect and size written before the pass; a colour
// field with variance that follows the noise and its position and repeats for equal settings;
// 6_3_1's blend: the mode table, the blend's inputs and opacity, no temporary kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat6_generate/static/6_3_iridescent/ETEffect_6_3_0.h"
#include "effects/library/cat6_generate/static/6_3_iridescent/ETEffect_6_3_1.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace iridescent_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

TEST(Iridescence, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    // The schema is checked in full, including order and slider ranges. The noise input is
    // expected as "null" although GetParameters names a picture, and the position text "0, 0, 0,
    // 0" reads back in parentheses as a parsed vector.
    ExpectKeySpec(KeySpec{"6_3_0", &ET::ETEffect_6_3_0_虹彩色::GetEffectDescription, "<6_3_0>[MX][虹彩色]", 20231208,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0.1, 4},
                           {"_SmoothIntensity", ETParamType::Double, "0", "平滑化", Style::Slider, -0.25, 0.25},
                           {"_Distance", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
                           {"_Amplitude", ETParamType::Double, "-0.5", "振幅", Style::Slider, -2, 2},
                           {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 0.1, 2},
                           {"_Intensity", ETParamType::Double, "0.175", "TEST 0.175", Style::Slider, 0, 2},
                           {"_Intensity1", ETParamType::Double, "0.452", "TEST 0.452", Style::Slider, 0, 2},
                           {"_Intensity2", ETParamType::Double, "4", "TEST 4", Style::Slider, 1, 4},
                           {"_Intensity3", ETParamType::Double, "0", "TEST 0", Style::Slider, -5, 5},
                           {"_IntensityRed", ETParamType::Double, "3.2", "TEST 3.2", Style::Slider, -5, 5},
                           {"_IntensityGreen", ETParamType::Double, "1", "TEST 1", Style::Slider, -5, 5},
                           {"_IntensityBlue", ETParamType::Double, "0.4", "TEST 0.4", Style::Slider, -5, 5}}});
    // This schema is close to that of 6_3_0 but not equal: there is no noise texture, several keys
    // have other names under the same labels, and the red default is 3.1 instead of 3.2.
    ExpectKeySpec(KeySpec{"6_3_1", &ET::ETEffect_6_3_1_虹彩色::GetEffectDescription, "<6_3_1>[MX][虹彩色]", 20240709,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Frequency", ETParamType::Double, "2", "缩放", Style::Slider, 0.1, 4},
                           {"_Smoothness", ETParamType::Double, "0", "平滑化", Style::Slider, -0.25, 0.25},
                           {"_Lacunarity", ETParamType::Double, "5", "距离", Style::Slider, 0.1, 10},
                           {"_Amplitude", ETParamType::Double, "-0.5", "振幅", Style::Slider, -2, 2},
                           {"_Luma", ETParamType::Double, "1", "亮度", Style::Slider, 0.1, 2},
                           {"_IntensityRed", ETParamType::Double, "3.1", "TEST 3.1", Style::Slider, -5, 5},
                           {"_IntensityGreen", ETParamType::Double, "1", "TEST 1", Style::Slider, -5, 5},
                           {"_IntensityBlue", ETParamType::Double, "0.4", "TEST 0.4", Style::Slider, -5, 5},
                           {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::Slider, 0, 1}}});
}

// A 256 x 256 random texture like the engine's noise picture (the hash per texel).
std::shared_ptr<orvik::gpu::Texture2D> RandomTexture() {
    // Seeds 40, 41 and 42 give each colour channel its own pattern, and fixed seeds make the
    // picture the same on every run, which the exact comparisons below rely on.
    const Image img = MakeImage(256, 256, [](int x, int y) -> std::array<int, 4> {
        return {ToByte(LatticeHash(x, y, 40)), ToByte(LatticeHash(x, y, 41)), ToByte(LatticeHash(x, y, 42)), 255};
    });
    auto t = MakeTexture(img);
    // Noise lookups can leave the 0 to 1 range. Repeat wraps them round to the other side, where a
    // clamping mode would stretch the border texels.
    t->setWrapMode(orvik::gpu::TextureWrapMode::Repeat);
    return t;
}

// Builds a new effect for each call, so two equal results show that the picture depends on the
// settings alone and not on what an earlier draw left behind.
Image Iris0(const Image& input, int w, int h, orvik::Vector4 position = {}) {
    auto e = MakeLoaded("6_3_0");
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(RandomTexture())));
    SetVector(*e, "_Position", position);
    return RenderRoot(*e, input, w, h);
}

TEST(Iridescence, TheTextureFieldWritesAspectAndSizeAndHasVariance) {
    auto e = MakeLoaded("6_3_0");
    // The noise picture is bound by hand, so the expected results rest on the hash and not on an
    // image file.
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(RandomTexture())));
    SetTexture(*e, "_InputTex", MakeTexture(GreyChecker64()));
    // A target that is not square tells the aspect apart from its inverse and from an integer
    // quotient: 96 / 64 must arrive as 1.5, not 0.67 or 1.
    auto out = MakeTarget(96, 64);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_6_3_0_虹彩色");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
    EXPECT_EQ(rec[0].Vector("_Size"), orvik::Vector4(96, 64, 0, 0));

    // The second part looks at the pixels instead of the recorded values, once for a checker and
    // once for a gradient, each rendered at its own size so that input and output pixels line up.
    for (const Image& input : {GreyChecker64(), GradientFixture()}) {
        const Image a = Iris0(input, input.w, input.h);
        // The variance must pass 20 in each channel separately, so a field that is flat in even
        // one colour fails.
        for (int c = 0; c < 3; ++c) EXPECT_GT(Variance(a, c), 20.0) << c;
        EXPECT_EQ(Iris0(input, input.w, input.h), a);
        // A shift of the position must move the pattern: somewhere the two pictures have to differ
        // by more than 40 levels.
        EXPECT_GT(MaxDifference(Iris0(input, input.w, input.h, {0.37f, 0.11f, 0, 0}), a), 40);
        // Alpha is compared pixel by pixel with the input, since the field replaces the colour but
        // must keep the layer's shape.
        for (int y = 0; y < input.h; ++y)
            for (int x = 0; x < input.w; ++x) ASSERT_EQ(a.at(x, y, 3), input.at(x, y, 3));
    }
}

// _BlendMode 1 to 4 pick add, screen, multiply and soft light; other values normal. The field is
// drawn into an output-sized temporary, which the blend lays over the input with _Opacity.
TEST(Iridescence, TheProceduralFieldIsBlendedOverTheInputByTheModeTable) {
    // The number is what BlendModeNumber returns, and the shader is the one the blend child
    // finally draws with. Checking both shows that the number is right and that it reaches the
    // child.
    struct Case {
        int blendMode;
        int modeNumber;
        const char* shader;
    };
    // The values 5 and -1 lie just outside the table on either side, and 0 is the schema default;
    // all three must end in the normal blend.
    const std::vector<Case> cases = {{1, 20, "ETEffect_2_20_1_blendAdd"},      {2, 22, "ETEffect_2_22_0_blendScreen"},
                                     {3, 11, "ETEffect_2_11_0_blendMultiply"}, {4, 31, "ETEffect_2_31_0_blendSoftLight"},
                                     {5, 0, "ETEffect_2_0_1_normal"},          {-1, 0, "ETEffect_2_0_1_normal"},
                                     {0, 0, "ETEffect_2_0_1_normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blendMode);
        EXPECT_EQ(ET::ETEffect_6_3_1_虹彩色::BlendModeNumber(c.blendMode), c.modeNumber);
        auto e = MakeLoaded("6_3_1");
        SetInt(*e, "_BlendMode", c.blendMode);
        // 0.4 differs from the default 1, so an opacity that never reached the blend would be
        // noticed.
        SetDouble(*e, "_Opacity", 0.4);
        auto input = MakeTexture(GreyChecker64());
        SetTexture(*e, "_InputTex", input);
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        RenderInto(*e, out);
        // Exactly two draws are expected, the field and then the blend. ASSERT is needed here
        // because the lines below index both records.
        ASSERT_EQ(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, "ETEffect_6_3_1_虹彩色");
        EXPECT_EQ(rec[0].pass, 0);
        // The field must not go straight into the output; its target is a different texture of the
        // same 64 x 48 size.
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 64);
        EXPECT_EQ(rec[0].target.height, 48);
        // The aspect follows the output, 64 / 48 or about 1.33, even though the target's shape is
        // not that of the checker input.
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 64.0f / 48.0f);
        EXPECT_EQ(rec[1].shader, c.shader);
        EXPECT_EQ(rec[1].target.id, out.get());
        // Comparing ids ties the two draws together: the top layer is the very texture the first
        // draw wrote, and the bottom one is the caller's input itself, not a copy. Swapping them
        // would put the input over the field.
        EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
        EXPECT_EQ(rec[1].Texture("_InputTexBottom").id, input.get());
        EXPECT_FLOAT_EQ(rec[1].Float("_Opacity"), 0.4f);
    }
}

TEST(Iridescence, TheProceduralFieldHasVarianceAndOpacityZeroKeepsTheInput) {
    for (const Image& input : {GreyChecker64(), GradientFixture()}) {
        // "_BlendMode" keeps its default 0, the normal blend, so opacity 1 shows the field and
        // opacity 0 leaves the input. The effect is new on each call, as in Iris0.
        auto field = [&](double opacity, orvik::Vector4 position) {
            auto e = MakeLoaded("6_3_1");
            SetDouble(*e, "_Opacity", opacity);
            SetVector(*e, "_Position", position);
            return RenderRoot(*e, input);
        };
        const Image a = field(1.0, {});
        // Here the channels are summed, so one weak channel can be made up for by the others; the
        // limit 60 equals three times the 20 asked of each channel in the test of 6_3_0.
        EXPECT_GT(Variance(a, 0) + Variance(a, 1) + Variance(a, 2), 60.0);
        EXPECT_EQ(field(1.0, {}), a);
        EXPECT_GT(MaxDifference(field(1.0, {0.3f, 0.2f, 0, 0}), a), 30);
        // Even at opacity 0 the input passes through the blend's arithmetic and is stored as bytes
        // again, so a difference of one level is allowed instead of exact equality.
        EXPECT_LE(MaxDifference(field(0.0, {}), input), 1);
    }
}

}  // namespace
}  // namespace iridescent_test
