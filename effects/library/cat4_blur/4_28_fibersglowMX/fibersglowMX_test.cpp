// The glowing fibres (4_28_0): schema, the phase integrated from `_Speed`, the look alone and
// laid over the source by the blend dispatcher.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_28_fibersglowMX/ETEffect_4_28_0.h"
#include "effects/library/cat4_blur/testing/GeneratedLookTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace fibersglow_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_28_0";

TEST(FibersGlowSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The labels and stored values the mode list must offer, in pairs. The values are not
    // consecutive, so a label's position in the list cannot stand in for its value.
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},       {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"}, {"正片叠底", "11"},
        {"柔光", "31"},      {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};
    cat4test::ExpectKeySpec(
        {kKey, &ET::ETEffect_4_28_0_fibersglowMX发光纤维::GetEffectDescription, "<4_28_0>[MX][发光纤维]", 20240710,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Colors", ETParamType::Color, "RGBA(1, 1, 0.3, 1)", "线条色"},
          {"_Colors2", ETParamType::Color, "RGBA(1, 0.1, 0.3, 1)", "背景色"},
          {"_Progress", ETParamType::Double, "1", "初始值", Style::Slider, -100, 100},
          {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 100},
          {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 50},
          {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -3600, 3600},
          {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
          {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
          {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
          {"_Hardness", ETParamType::Double, "1", "hardness", Style::Slider, 1, 3},
          {"_Gradmap", ETParamType::Int, "0", "伽马", Style::Slider, 0, 1},
          {"_Color1", ETParamType::Color, "RGBA(1, 0, 0, 0)", "颜色1"},
          {"_Color2", ETParamType::Color, "RGBA(1, 1.1, 1, 1)", "颜色2"},
          {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, modes}}});
}

struct PhaseCase {
    const char* name;
    int fps;
    std::int64_t frame;
    // Speed by frame number. Frames from 0 up to the one before the rendered frame count towards
    // the phase.
    std::map<std::int64_t, double> speeds;
    float distance;
};

class FibersGlowPhase : public ::testing::TestWithParam<PhaseCase> {};

// Reads "_Distance" from the recorded draw. The single draw also shows that the default blend mode
// adds no second pass for laying the look over the source.
TEST_P(FibersGlowPhase, DistanceIsTheSpeedSummedOverTheFramesBefore) {
    const PhaseCase& c = GetParam();
    auto e = cat4test::MakeLoaded(kKey);
    orvik::gpu::DrawRecorder rec;
    lookstest::RenderAt(*e, cat4test::BrightPixelFixture(), lookstest::SpeedContext(c.fps, c.frame, c.speeds));
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_NEAR(rec[0].Float("_Distance"), c.distance, 1e-5);
}

// The keyframed case tells a sum from a product: at 4 fps, frame 2 adds the speeds of frames 0 and
// 1, (2 + 6) / 4 = 2. It has no key at frame 2, because the rendered frame's own speed is not part
// of the sum.
INSTANTIATE_TEST_SUITE_P(Speeds, FibersGlowPhase,
                         ::testing::Values(PhaseCase{"Speed1At25fpsFrame50", 25, 50, lookstest::Constant(1, 50), 2.0f},
                                           PhaseCase{"Speed2At30fpsFrame15", 30, 15, lookstest::Constant(2, 15), 1.0f},
                                           PhaseCase{"SpeedZero", 30, 15, lookstest::Constant(0, 15), 0.0f},
                                           PhaseCase{"Keyframed", 4, 2, {{0, 2}, {1, 6}}, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With both colours of the colour pair in use equal, the look is that colour everywhere, its
// alpha times `_Alpha`: (0.2, 0.4, 0.6, 0.8 x 0.5) in bytes.
TEST(FibersGlowLook, EqualColoursGiveAFlatLookForEitherColourPair) {
    // Covers both settings of "_Gradmap". The pair that is not in use keeps its differing default
    // colours, so reading from the wrong pair would break the flat result.
    for (int gradmap : {0, 1}) {
        for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
            SCOPED_TRACE(gradmap);
            auto e = cat4test::MakeLoaded(kKey);
            const orvik::Color c{0.2f, 0.4f, 0.6f, 0.8f};
            lookstest::SetColor(*e, gradmap ? "_Color1" : "_Colors", c);
            lookstest::SetColor(*e, gradmap ? "_Color2" : "_Colors2", c);
            cat4test::SetInt(*e, "_Gradmap", gradmap);
            cat4test::SetDouble(*e, "_Alpha", 0.5);
            // The phase here is 3 / 30 = 0.1, not 0; a flat look must not depend on where the
            // fibres stand.
            const Image got = lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, 3, lookstest::Constant(1, 3)));
            // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, and the alpha is 0.8 x 0.5 = 0.4, again
            // 102. The colours are not multiplied by the alpha, and the source does not show
            // through.
            EXPECT_LE(cat4test::MaxDifference(got, cat4test::Flat(src.w, src.h, {51, 102, 153, 102})), 1);
        }
    }
}

// The initial value `_Progress` and the phase add up: progress 0 at phase 1 (speed 2, 30 fps,
// frame 15) shows progress 1 at phase 0; a zero speed keeps the first frame's picture.
TEST(FibersGlowLook, TheLookMovesWithItsPhase) {
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(src.w);
        // Builds a new effect for each picture, so no speed sum is carried from one call to the
        // next. The keyframes cover more frames than the latest one rendered, 15.
        auto at = [&](double progress, std::int64_t frame, double speed) {
            auto e = cat4test::MakeLoaded(kKey);
            cat4test::SetDouble(*e, "_Progress", progress);
            return lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, frame, lookstest::Constant(speed, 20)));
        };
        // The phases are 15 x 2 / 30 = 1 for moved and 0 for the other three: start and still are
        // at frame 0, and stopped has speed 0. Adding the progress gives 1 for moved and start,
        // and 0 for still and stopped.
        const Image moved = at(0, 15, 2), start = at(1, 0, 2), still = at(0, 0, 2), stopped = at(0, 15, 0);
        EXPECT_LE(cat4test::MaxDifference(moved, start), 2);
        // A limit of 0 asks for identical pictures.
        EXPECT_LE(cat4test::MaxDifference(still, stopped), 0);
        // Without this check the comparisons above would also pass for a look that never moves.
        EXPECT_GT(cat4test::MaxDifference(moved, still), 20);
    }
}

// The callback sets the colours on each effect the helper hands it. Both have an alpha below 1,
// 0.9 and 0.3, so the source has to show through and a blend that ignored the look's alpha would
// be noticed.
TEST(FibersGlowBlend, ModesNormalAndAddLayTheLookOverTheSourceWithAlpha) {
    lookstest::ExpectBlendModes(kKey, [](ET::ETEffect& e) {
        lookstest::SetColor(e, "_Colors", {1.0f, 0.9f, 0.2f, 0.9f});
        lookstest::SetColor(e, "_Colors2", {0.1f, 0.2f, 0.9f, 0.3f});
    });
}

}  // namespace
}  // namespace fibersglow_mx_test
