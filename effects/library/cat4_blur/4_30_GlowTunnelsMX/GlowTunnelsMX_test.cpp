// The glowing tunnels (4_30_0): schema, the phase (integral of `_Speed` plus `_Progress`), the
// look alone and laid over the source by the blend dispatcher.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/GeneratedLookTestSupport.h"
#include "effects/library/cat4_blur/4_30_GlowTunnelsMX/ETEffect_4_30_0.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace glow_tunnels_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_30_0";

TEST(GlowTunnelsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // Label and stored value of each mode. The values have gaps and are not sorted, so a mode is
    // known by its number, not by its place in the list.
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},  {"透明", "999"},     {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"},
        {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};
    // Defaults are compared in their printed form, not as the schema spells them: "0,0,0,0" is
    // expected as "(0, 0, 0, 0)", a colour gains the RGBA prefix, and the empty default of the
    // input reads "null".
    cat4test::ExpectKeySpec(
        {kKey, &ET::ETEffect_4_30_0_GlowTunnelsMX发光隧道::GetEffectDescription, "<4_30_0>[MX][发光隧道]", 20240814,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Progress", ETParamType::Double, "1", "进度", Style::Slider, -100, 100},
          {"_Speed", ETParamType::Double, "1", "自动进度速度", Style::Slider, 0, 100},
          {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0.1, 50},
          {"_Angle", ETParamType::Double, "0", "角", Style::Slider, -3600, 3600},
          {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
          {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸", Style::Position},
          {"_Alpha", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
          {"_Color1", ETParamType::Color, "RGBA(1, 0, 0, 0)", "背景颜色"},
          {"_Color2", ETParamType::Color, "RGBA(1, 1, 0, 0)", "前景颜色"},
          {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, modes},
          {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 4}}});
}

// One row of the phase test. `speeds` maps a frame index to the speed at that frame, and the entry
// at `frame` itself does not count, because the sum stops just before it.
struct PhaseCase {
    const char* name;
    double progress;
    int fps;
    std::int64_t frame;
    std::map<std::int64_t, double> speeds;
    float distance;  // progress + sum of speed[j] / fps over j < frame
};

class GlowTunnelsPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(GlowTunnelsPhase, DistanceIsProgressPlusTheSpeedSummedOverTheFramesBefore) {
    const PhaseCase& c = GetParam();
    auto e = cat4test::MakeLoaded(kKey);
    cat4test::SetDouble(*e, "_Progress", c.progress);
    // The recorder has to exist before the render, as it is the draws made during its lifetime
    // that are read below.
    orvik::gpu::DrawRecorder rec;
    lookstest::RenderAt(*e, cat4test::GradientFixture(), lookstest::SpeedContext(c.fps, c.frame, c.speeds));
    // A fatal check, because the next line indexes the first draw. It also pins that the default
    // mode needs a single draw.
    ASSERT_EQ(rec.size(), 1u);
    // Compared with a tolerance because steps such as 1/30 have no exact binary form and their sum
    // drifts slightly.
    EXPECT_NEAR(rec[0].Float("_Distance"), c.distance, 1e-5);
}

// By hand: speed 2 for 15 frames at 30 fps gives 15 * 2 / 30 = 1; speed 1 for 50 frames at 25 fps
// gives 2, and progress -0.5 makes it 1.5; speed 0 leaves the progress as it was, even at frame
// 40. The lambda turns `name` into the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Speeds, GlowTunnelsPhase,
    ::testing::Values(PhaseCase{"SpeedZeroKeepsProgress", 3.5, 30, 40, lookstest::Constant(0, 40), 3.5f},
                      PhaseCase{"SpeedZeroDefaultProgress", 1, 30, 40, lookstest::Constant(0, 40), 1.0f},
                      PhaseCase{"Speed2At30fpsFrame15", 0, 30, 15, lookstest::Constant(2, 15), 1.0f},
                      PhaseCase{"Speed1At25fpsFrame50PlusProgress", -0.5, 25, 50, lookstest::Constant(1, 50), 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Both colours (0.2, 0.4, 0.6, 1): a flat look whatever the glow, alpha 1 x `_Alpha` 0.5.
TEST(GlowTunnelsLook, EqualOpaqueColoursGiveAFlatLook) {
    // Two different sources must give the same flat picture, which shows that nothing of the
    // source comes through in the default mode.
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        auto e = cat4test::MakeLoaded(kKey);
        lookstest::SetColor(*e, "_Color1", {0.2f, 0.4f, 0.6f, 1.0f});
        lookstest::SetColor(*e, "_Color2", {0.2f, 0.4f, 0.6f, 1.0f});
        cat4test::SetDouble(*e, "_Alpha", 0.5);
        // The top of the slider range: even the strongest brightness must not shift the colour
        // when both ends are equal.
        cat4test::SetDouble(*e, "_Brightness", 4);
        const Image got = lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, 2, lookstest::Constant(1, 2)));
        // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, and alpha 0.5 gives 127.5, stored as
        // 128. The colour is not multiplied by alpha; the difference of 1 leaves room for
        // rounding.
        EXPECT_LE(cat4test::MaxDifference(got, cat4test::Flat(src.w, src.h, {51, 102, 153, 128})), 1);
    }
}

// Progress 0.5 at frame 0 shows what progress 0 shows at phase 0.5 (speed 1, 30 fps, frame 15);
// a whole ring step (progress 1) gives back the picture of progress 0.
TEST(GlowTunnelsLook, TheLookMovesWithItsPhase) {
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(src.w);
        // Builds a fresh effect on each call, so no state passes from one picture to the next.
        // Speed is 1 at 30 fps, so frame 15 adds 15 / 30 = 0.5 to the progress.
        auto at = [&](double progress, std::int64_t frame) {
            auto e = cat4test::MakeLoaded(kKey);
            cat4test::SetDouble(*e, "_Progress", progress);
            lookstest::SetColor(*e, "_Color1", {0.0f, 0.0f, 0.2f, 1.0f});
            lookstest::SetColor(*e, "_Color2", {1.0f, 0.8f, 0.1f, 1.0f});
            return lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, frame, lookstest::Constant(1, 20)));
        };
        // The distances are 0.5, 0.5, 0 and 1: the first two reach the same value by different
        // routes, the last two lie one whole ring apart.
        const Image half = at(0.5, 0), halfByPhase = at(0, 15), zero = at(0, 0), one = at(1, 0);
        EXPECT_LE(cat4test::MaxDifference(half, halfByPhase), 2);
        EXPECT_LE(cat4test::MaxDifference(zero, one), 2);
        // Without this check a picture that never moves would pass the two comparisons above.
        EXPECT_GT(cat4test::MaxDifference(zero, half), 20);
    }
}

TEST(GlowTunnelsBlend, ModesNormalAndAddLayTheLookOverTheSourceWithAlpha) {
    // The two colours have unequal partial alphas, 0.2 and 0.9, so the look covers the source to a
    // varying degree, which opaque colours would not exercise.
    lookstest::ExpectBlendModes(kKey, [](ET::ETEffect& e) {
        lookstest::SetColor(e, "_Color1", {0.1f, 0.2f, 0.9f, 0.2f});
        lookstest::SetColor(e, "_Color2", {1.0f, 0.9f, 0.2f, 0.9f});
        cat4test::SetDouble(e, "_Brightness", 2);
    });
}

}  // namespace
}  // namespace glow_tunnels_mx_test
