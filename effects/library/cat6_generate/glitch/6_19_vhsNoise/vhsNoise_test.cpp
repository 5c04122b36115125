// VHS noise (6_19_0): schema, "_Progress" as "_CamProgress" plus the speed summed over the frames
// before the current one (running backwards at a negative speed), and the noise blended over the
// layer through the blend dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/glitch/6_19_vhsNoise/ETEffect_6_19_0.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace vhs_noise_test {
namespace {

using efftest::Image;
using ET::ETParamType;
using Style = efftest::Style;

constexpr const char* kKey = "6_19_0";
// The recorded draws name their shader, and for the effect's own pass that name equals the class
// name.
constexpr const char* kShader = "ETEffect_6_19_0_MXVHS噪波";

TEST(VhsNoiseSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    efftest::ExpectKeySpec(
        {kKey, &ET::ETEffect_6_19_0_MXVHS噪波::GetEffectDescription, "<6_19_0>[MX][VHS噪波]", 20240726,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Scale1", ETParamType::Double, "0.5", "噪波scale", Style::Slider, 0.1, 50},
          {"_Scale2", ETParamType::Double, "0.5", "扫描线scale", Style::Slider, 0.1, 50},
          {"_Position1", ETParamType::Vector4, "(0, 0, 0, 0)", "offset", Style::Position},
          {"_Position2", ETParamType::Vector4, "(0, 0, 0, 0)", "offset", Style::Position},
          {"_Stretch1", ETParamType::Vector4, "(1, 1, 1, 1)", "stretch", Style::Position},
          {"_Stretch2", ETParamType::Vector4, "(1, 1, 1, 1)", "stretch", Style::Position},
          {"_Brightness", ETParamType::Double, "1.5", "brightness", Style::Slider, 1, 3},
          {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
          {"_Color1", ETParamType::Color, "RGBA(1, 0, 0, 0)", "color_bg"},
          {"_Color2", ETParamType::Color, "RGBA(1, 1, 1, 1)", "color_fg"},
          {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
           {{"正常", "0"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"},
            {"亮光", "34"}, {"颜色加深", "13"}}},
          {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, -100, 100},
          {"_CamProgress", ETParamType::Double, "0", "初始值", Style::Slider, -100, 100},
          {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, 0, 10}}});
    // The rows above state only that the style is a position, so its component indices are checked
    // here on a loaded effect.
    auto e = efftest::MakeLoaded(kKey);
    for (const char* key : {"_Position1", "_Position2", "_Stretch1", "_Stretch2"}) {
        const auto& style = e->LoadedParameter(key)->paramStyle;
        // Stops the test before the style is dereferenced below.
        ASSERT_TRUE(style) << key;
        EXPECT_EQ(style->position_X_index, 0) << key;
        EXPECT_EQ(style->position_Y_index, 1) << key;
    }
}

// Renders frame `frame` at fps 10 with the constant speed `speed`; returns the draws.
struct Frame {
    // `output` and `input` serve as identities to compare with the ids in the recorded draws. They
    // must not be dereferenced, because the shared pointers that RenderFrame holds end when it
    // returns.
    std::vector<orvik::gpu::RecordedDraw> draws;
    const orvik::gpu::Texture* output = nullptr;
    const orvik::gpu::Texture* input = nullptr;
};
Frame RenderFrame(ET::ETEffect& e, std::int64_t frame, double speed, int blendMode = 0) {
    // The run of 120 key frames reaches far past the frames these tests draw, so the speed is
    // constant over the whole sum.
    efftest::SetFrameWithKeyFrames(e, 10, frame, "_Speed", efftest::ConstantKeyFrames(speed, 120));
    efftest::SetInt(e, "_BlendMode", blendMode);
    auto input = efftest::MakeTexture(efftest::GradientFixture());
    efftest::SetTexture(e, "_InputTex", input);
    auto out = efftest::MakeTarget(16, 16);
    // Created after the setup and before the render, so that it captures the draws of this frame.
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(e, out);
    return {rec.Draws(), out.get(), input.get()};
}

TEST(VhsNoiseProgress, ANegativeSpeedRunsItBackwards) {
    // One effect draws all the frames, so a phase that piled up from call to call would miss the
    // expected values.
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetDouble(*e, "_CamProgress", 2);
    float previous = 0;
    for (std::int64_t frame = 0; frame < 6; ++frame) {
        // The phases run 2.0, 1.7, 1.4, 1.1, 0.8, 0.5: each frame takes off 3 / 10.
        const Frame f = RenderFrame(*e, frame, -3);
        // Guards the access to the first draw, which is the noise pass that carries "_Progress".
        ASSERT_FALSE(f.draws.empty());
        const float p = f.draws[0].Float("_Progress");
        EXPECT_NEAR(p, 2.0 - 0.3 * frame, 1e-5) << "frame " << frame;  // 2 + frame x (-3) / 10
        // Frame 0 has no predecessor; the starting value of `previous` is only a placeholder and
        // is not compared.
        if (frame > 0) {
            EXPECT_LT(p, previous);
        }
        previous = p;
    }
}

// Pairs a value of "_BlendMode" with the shader that has to do the blending.
struct BlendCase {
    const char* name;
    int mode;
    const char* blendShader;
};
class VhsNoiseBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(VhsNoiseBlend, DrawsTheNoiseIntoATemporaryAndBlendsItOverTheInput) {
    const BlendCase& c = GetParam();
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetDouble(*e, "_CamProgress", 0.5);
    const Frame f = RenderFrame(*e, 7, 1, c.mode);
    // Exactly two draws are required before they are indexed: the noise first, then the blend.
    ASSERT_EQ(f.draws.size(), 2u);
    const auto& own = f.draws[0];
    EXPECT_EQ(own.shader, kShader);
    EXPECT_EQ(own.pass, 0);
    // The noise must not go straight into the output; it goes into a temporary of the output's
    // size, 16 x 16.
    EXPECT_NE(own.target.id, f.output);
    EXPECT_EQ(own.target.width, 16);
    EXPECT_EQ(own.target.height, 16);
    EXPECT_NEAR(own.Float("_Progress"), 1.2f, 1e-5);  // 0.5 + 7 x 1 / 10
    const auto& blend = f.draws[1];
    EXPECT_EQ(blend.shader, c.blendShader);
    EXPECT_EQ(blend.target.id, f.output);
    // The order of the layers matters: the noise is the top and the untouched input the bottom.
    // Exchanged, a normal blend would put the layer over the noise.
    EXPECT_EQ(blend.Texture("_InputTexTop").id, own.target.id);
    EXPECT_EQ(blend.Texture("_InputTexBottom").id, f.input);
    EXPECT_EQ(blend.Float("_Opacity"), 1.0f);
}

// Two modes with different shaders show that the choice follows "_BlendMode" and is not fixed to
// the default.
INSTANTIATE_TEST_SUITE_P(Cases, VhsNoiseBlend,
                         ::testing::Values(BlendCase{"Normal", 0, "ETEffect_2_0_1_normal"},
                                           BlendCase{"Add", 20, "ETEffect_2_20_1_blendAdd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opaque, and different along both axes. At (10, 20) green is (100 + 100) % 241 = 200.
Image Pattern64() {
    return efftest::MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        return {(x * 7 + y * 3) % 251, (x * x + 5 * y) % 241, (y * y * 3 + x) % 239, 255};
    });
}

// Draws frame 0, where the speed has no frames to sum, so "_Progress" equals `camProgress`. The
// blend mode keeps its default 0, the normal blend.
Image Render(const Image& in, double camProgress, double alpha = 1) {
    auto e = efftest::MakeLoaded(kKey);
    efftest::SetFrameWithKeyFrames(*e, 30, 0, "_Speed", efftest::ConstantKeyFrames(1, 3));
    efftest::SetDouble(*e, "_CamProgress", camProgress);
    efftest::SetDouble(*e, "_Alpha", alpha);
    return efftest::RenderRoot(*e, in);
}

TEST(VhsNoiseLook, PutsNoiseOnBothFixturesAndMovesWithTheProgress) {
    for (const Image& in : {efftest::GradientFixture(), Pattern64()}) {
        const Image first = Render(in, 0.4);
        EXPECT_GE(efftest::MaxDifference(first, in), 30);
        // Rules out an empty picture, which would also be far from the input.
        EXPECT_FALSE(first == efftest::Flat(in.w, in.h, {0, 0, 0, 0}));
        // Shows that the noise depends on its parameters alone, so the difference at 1.9 comes
        // from the progress.
        EXPECT_EQ(Render(in, 0.4), first);
        EXPECT_GE(efftest::MaxDifference(Render(in, 1.9), first), 30);
    }
}

// A normal blend of a noise of alpha 0 over the layer is the layer.
TEST(VhsNoiseLook, AlphaZeroLeavesTheLayer) {
    const Image in = Pattern64();
    // One level of difference is allowed because the layer passes through a blend and may be
    // rounded there.
    EXPECT_LE(efftest::MaxDifference(Render(in, 0.4, 0), in), 1);
}

// The background colour has alpha 0 and the foreground 1 (defaults): where the noise is weak the
// layer shows, where it is strong the white foreground covers it, so the result holds pixels of
// the layer unchanged and pixels brighter than it.
TEST(VhsNoiseLook, WeakNoiseShowsTheLayerStrongNoiseIsTheForeground) {
    // All channels are dark, so the white foreground raises each of them clearly.
    const Image in = efftest::Flat(64, 64, {20, 40, 60, 255});
    const Image out = Render(in, 0.4);
    int same = 0, brighter = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The comparison counts as 0 or 1, and a pixel counts only if all three colour
            // channels are unchanged.
            same += out.at(x, y, 0) == 20 && out.at(x, y, 1) == 40 && out.at(x, y, 2) == 60;
            // Green starts at 40, so a pixel has to gain more than 20 levels; weaker changes fall
            // into neither count.
            brighter += out.at(x, y, 1) > 60;
        }
    // Integer division gives the limits 409 and 204 of 4096 pixels, so at least 410 must be
    // unchanged and 205 brighter.
    EXPECT_GT(same, 64 * 64 / 10);
    EXPECT_GT(brighter, 64 * 64 / 20);
}

}  // namespace
}  // namespace vhs_noise_test
