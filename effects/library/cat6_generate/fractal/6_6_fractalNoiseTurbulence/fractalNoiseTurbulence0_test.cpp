// The one-pass turbulence noise 6_6_0: its schema, the complexity and scale as the shader
// receives them, its three passes and its pictures.
#include <gtest/gtest.h>

#include <string>

#include "effects/library/cat6_generate/testing/FractalNoiseTestSupport.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_0_fractalNoiseTurbulence.h"
#include "platform/gpu/DrawRecorder.h"

namespace fractal_noise_turbulence0_test {
namespace {

using namespace fractaltest;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using T = ET::ETParamType;

// Unlike the later versions, this one exposes "_Evolution" as a parameter of its own and has
// neither "_Phase" nor "_Speed". Its "_Mode" slider reaches 2, one step for each view.
TEST(FractalNoiseTurbulence0, KeyClassSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_6_0", &ET::ETEffect_6_6_0_fractalNoiseTurbulence::GetEffectDescription, "<6_6_0>[分形杂色湍流]",
                   20220815,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Invert", T::Int, "0", "反转"},
                    {"_Contrast", T::Double, "1", "对比度", Style::Slider, 0, 4},
                    {"_Brightness", T::Double, "0", "亮度", Style::Slider, -1, 1},
                    {"_Rotation", T::Double, "0", "旋转", Style::Slider, 0, 360},
                    {"_Scale", T::Double, "1", "缩放", Style::Slider, 0, 6},
                    {"_Anchor", T::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
                    {"_Mode", T::Int, "0", "透视", Style::Slider, 0, 2},
                    {"_Iterations", T::Double, "1", "复杂度", Style::Slider, 1, 10},
                    {"_Evolution", T::Double, "0", "演化", Style::Slider, 0, 720}}});
}

// Renders a freshly loaded effect once over an opaque black layer and returns the recorded draw.
// The configure callback runs after the input is bound, so it may replace it. The picture is read
// back only when a pointer is given.
RecordedDraw RenderOnce(const std::function<void(ET::ETEffect&)>& configure, int w = 16, int h = 16,
                        Image* picture = nullptr) {
    auto e = MakeLoaded("6_6_0");
    SetTexture(*e, "_InputTex", MakeTexture(Flat(w, h, {0, 0, 0, 255})));
    configure(*e);
    auto out = MakeTarget(w, h);
    // The recorder is created after loading and configuring, directly before the render whose
    // single draw is expected.
    DrawRecorder rec;
    RenderInto(*e, out);
    EXPECT_EQ(rec.size(), 1u);
    if (picture) *picture = ReadBack(*out);
    // EXPECT_EQ does not leave the function, so an empty recording has to be caught here before
    // indexing.
    return rec.size() ? rec[0] : RecordedDraw{};
}

// The complexity is not mapped (3 stays 3, 2 stays 2, 10 stays 10); the scale arrives times 4.
TEST(FractalNoiseTurbulence0, ComplexityUnchangedAndScaleTimesFour) {
    struct Case {
        double iterations, scale, shaderScale;
    };
    // Three different scales pin the factor down: 1.5, 1 and 0.25 have to arrive as 6, 4 and 1,
    // which a fixed added amount could not produce.
    for (const Case c : {Case{3, 1.5, 6}, Case{2, 1, 4}, Case{10, 0.25, 1}}) {
        const RecordedDraw d = RenderOnce([&](ET::ETEffect& e) {
            SetDouble(e, "_Iterations", c.iterations);
            SetDouble(e, "_Scale", c.scale);
        });
        EXPECT_FLOAT_EQ(d.Float("_Iterations"), float(c.iterations));
        EXPECT_FLOAT_EQ(d.Float("_Scale"), float(c.shaderScale));
    }
}

TEST(FractalNoiseTurbulence0, DrawsThePassOfItsModeWithRatioAndAnchor) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const RecordedDraw d = RenderOnce([&](ET::ETEffect& e) {
            SetInt(e, "_Mode", mode);
            // The two components differ, so swapping them would fail the test. The 36 x 12 target
            // likewise tells width / height = 3 from its inverse.
            SetVector(e, "_Anchor", orvik::Vector4(0.3f, 0.9f, 0, 0));
        }, 36, 12);
        EXPECT_EQ(d.shader, "ETEffect_6_6_0_fractalNoiseTurbulence");
        EXPECT_EQ(d.pass, mode);
        EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 3.0f);
        EXPECT_FLOAT_EQ(d.Float("_AnchorX"), 0.3f);
        EXPECT_FLOAT_EQ(d.Float("_AnchorY"), 0.9f);
    }
}

// At 64 x 64 the noise varies, changes with the evolution, repeats for equal values, and each
// view draws its own picture.
TEST(FractalNoiseTurbulence0, PicturesVaryChangeWithEvolutionAndRepeat) {
    auto draw = [](double evolution, int mode) {
        Image img;
        RenderOnce([&](ET::ETEffect& e) {
            // The evolution is set directly, as this version does not derive it from a speed.
            SetDouble(e, "_Evolution", evolution);
            SetDouble(e, "_Iterations", 4);
            SetInt(e, "_Mode", mode);
        }, 64, 64, &img);
        return img;
    };
    const Image a = draw(0.5, 0), again = draw(0.5, 0), b = draw(2.0, 0);
    // A flat picture has variance 0, so this bound shows that noise was really drawn.
    EXPECT_GT(Variance(a, 0), 150.0);
    // Each call loads its own effect, so exact equality shows that the picture depends on the
    // parameters alone and not on anything random.
    EXPECT_EQ(a, again);
    EXPECT_GT(MeanDifference(a, b, 0), 8.0);
    const Image p1 = draw(0.5, 1), p2 = draw(0.5, 2);
    EXPECT_GT(MeanDifference(a, p1, 0), 8.0);
    // The two perspective views are compared with each other, because differing from the flat view
    // would not show that they differ between themselves.
    EXPECT_GT(MeanDifference(p1, p2, 0), 8.0);
}

}  // namespace
}  // namespace fractal_noise_turbulence0_test
