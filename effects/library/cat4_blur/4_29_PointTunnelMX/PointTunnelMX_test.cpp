// The dot tunnel (4_29_0): schema, the phase integrated from `_Speed`, the ring and dot counts,
// the look alone and laid over the source by the blend dispatcher.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_29_PointTunnelMX/ETEffect_4_29_0.h"
#include "effects/library/cat4_blur/testing/GeneratedLookTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace point_tunnel_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_29_0";

// In the order BlendModeList(true) builds it, with 透明 second, straight after 正常.
const std::vector<std::pair<std::string, std::string>> kModes = {
    {"正常", "0"},  {"透明", "999"},     {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"},
    {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};

TEST(PointTunnelSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec(
        {kKey, &ET::ETEffect_4_29_0_PointTunnelMX圆点隧道::GetEffectDescription, "<4_29_0>[MX][圆点隧道]", 20240813,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "圆点颜色"},
          {"_BackgroundColor", ETParamType::Color, "RGBA(1, 0, 0, 0)", "背景颜色"},
          {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, -5, 5},
          {"_Progress", ETParamType::Double, "5", "进度", Style::Slider, 5, 1000},
          {"_Evo", ETParamType::Vector4, "(1, 1, 1, 1)", "移动", Style::Position},
          {"_Count", ETParamType::Vector4, "(45, 64, 0, 0)", "数量", Style::Position},
          {"_PointSize", ETParamType::Double, "3.35", "圆点大小", Style::Slider, -10, 100},
          {"_Scale", ETParamType::Double, "0.75", "缩放", Style::Slider, 0.1, 50},
          {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移", Style::Position},
          {"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸", Style::Position},
          {"_Alpha", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
          {"_Hardness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
          {"_Angle", ETParamType::Double, "0", "角", Style::Slider, -3600, 3600},
          {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, kModes}}});
}

// ---- the phase ---------------------------------------------------------------------------------

struct PhaseCase {
    const char* name;
    int fps;
    // The frame rendered; its own speed does not count, only those of the frames below it.
    std::int64_t frame;
    // Speed by frame index; an entry is needed for each frame below `frame`, or the render fails
    // as in MissingSpeedFailsTheRender.
    std::map<std::int64_t, double> speeds;
    float distance;  // sum of speed[j] / fps over j < frame
};

class PointTunnelPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PointTunnelPhase, DistanceIsTheSpeedSummedOverTheFramesBefore) {
    const PhaseCase& c = GetParam();
    auto e = cat4test::MakeLoaded(kKey);
    orvik::gpu::DrawRecorder rec;
    lookstest::RenderAt(*e, cat4test::GradientFixture(), lookstest::SpeedContext(c.fps, c.frame, c.speeds));
    // _BlendMode stays at its default 999, so DrawLook draws pass 0 straight into the output. A
    // blend mode would add the dispatcher's draws, and rec[0] would no longer be the whole frame.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_NEAR(rec[0].Float("_Distance"), c.distance, 1e-5);
}

// Frames 0 to 14 at speed 2 and 30 fps add 15 * 2 / 30 = 1. Negative speeds run the phase below
// zero, 4 * -5 / 20 = -1, without a clamp. At frame 0 the sum is empty, so an empty speed map is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PointTunnelPhase,
    ::testing::Values(PhaseCase{"Speed2At30fpsFrame15", 30, 15, lookstest::Constant(2, 15), 1.0f},
                      PhaseCase{"Speed1At25fpsFrame50", 25, 50, lookstest::Constant(1, 60), 2.0f},
                      PhaseCase{"SpeedZero", 30, 40, lookstest::Constant(0, 40), 0.0f},
                      PhaseCase{"FrameZero", 30, 0, {}, 0.0f},
                      // (1 + 3 + 5) / 10; the speed at frame 3 is not summed.
                      PhaseCase{"Keyframed", 10, 3, {{0, 1}, {1, 3}, {2, 5}, {3, 100}}, 0.9f},
                      PhaseCase{"Negative", 20, 4, lookstest::Constant(-5, 4), -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame 5 sums the speeds of frames 0 to 4, and frame 2 has none. The gap must not pass as speed
// 0, which would give a picture with a wrong phase.
TEST(PointTunnelPhaseFailure, MissingSpeedFailsTheRender) {
    auto e = cat4test::MakeLoaded(kKey);
    e->SetFPSParameter(lookstest::SpeedContext(30, 5, {{0, 1}, {1, 1}, {3, 1}, {4, 1}}));
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    try {
        // Either failure is accepted, a status other than Rendered or an exception. The exception
        // must carry the text of the speed cache lookup, so an unrelated error does not pass.
        const auto status = e->Render(nullptr, out).GetResult();
        EXPECT_NE(status, ET::ETRenderStatus::Rendered);
    } catch (const std::exception& ex) {
        EXPECT_NE(std::string(ex.what()).find("cacheSpeed 超出cache的Key值 nrfi="), std::string::npos) << ex.what();
    }
}

// ---- rings and dots ----------------------------------------------------------------------------

TEST(PointTunnelCount, CountIsTruncatedToLayersAndRingPoints) {
    struct Case {
        orvik::Vector4 count;
        int layers, points;
    };
    // 3.99 gives 3, so nothing is rounded up, and -2.7 gives -2, which tells truncation from
    // rounding down to -3. Negative and zero counts reach the shader unclamped, and the 7s in z
    // and w change nothing.
    for (const Case& c : {Case{{45.9f, 64.2f, 0, 0}, 45, 64}, Case{{45, 64, 0, 0}, 45, 64}, Case{{3.99f, 1.5f, 7, 7}, 3, 1},
                          Case{{-2.7f, 0.4f, 0, 0}, -2, 0}}) {
        auto e = cat4test::MakeLoaded(kKey);
        lookstest::SetVector(*e, "_Count", c.count);
        orvik::gpu::DrawRecorder rec;
        lookstest::RenderAt(*e, cat4test::BrightPixelFixture(), lookstest::SpeedContext(30, 0, {}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].Int("_TunnelLayers"), c.layers) << c.count.x;
        EXPECT_EQ(rec[0].Int("_RingPoints"), c.points) << c.count.y;
    }
}

// ---- the look ----------------------------------------------------------------------------------

void BigDots(ET::ETEffect& e) {
    cat4test::SetDouble(e, "_PointSize", 25);
    lookstest::SetVector(e, "_Count", {12, 10, 0, 0});
    // One unit of phase then equals one ring step, which TheLookMovesWithItsPhase relies on to
    // find the same picture at phase 0 and 1.
    lookstest::SetVector(e, "_Evo", {1, 0, 0, 0});
}

// Size 0 removes the dots and leaves the background: 0.2, 0.4 and 0.6 become 51, 102 and 153, and
// the alpha is 0.8 * 0.5 * 255 = 102. _Alpha scales the alpha channel alone; the colours are not
// premultiplied. Two different sources give the same result because mode 999 does not blend them
// in.
TEST(PointTunnelLook, WithoutDotsTheLookAloneIsTheBackgroundColourTimesAlpha) {
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        auto e = cat4test::MakeLoaded(kKey);
        cat4test::SetDouble(*e, "_PointSize", 0);
        lookstest::SetColor(*e, "_BackgroundColor", {0.2f, 0.4f, 0.6f, 0.8f});
        cat4test::SetDouble(*e, "_Alpha", 0.5);
        const Image got = lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, 0, {}));
        EXPECT_LE(cat4test::MaxDifference(got, cat4test::Flat(src.w, src.h, {51, 102, 153, 102})), 1);
    }
}

// With `_Evo` (1, 0) a phase step of 1 moves every ring onto its neighbour's place: frame 15 at
// speed 2 and 30 fps (phase 1) shows the picture of frame 0, frame 7 (phase 7/15) another one.
TEST(PointTunnelLook, TheLookMovesWithItsPhase) {
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(src.w));
        const auto speeds = lookstest::Constant(2, 20);
        auto at = [&](std::int64_t frame) {
            // A new effect for each frame, so no phase or material state carries over.
            auto e = cat4test::MakeLoaded(kKey);
            BigDots(*e);
            return lookstest::RenderAt(*e, src, lookstest::SpeedContext(30, frame, speeds));
        };
        const Image f0 = at(0), f7 = at(7), f15 = at(15);
        EXPECT_LE(cat4test::MaxDifference(f0, f15), 2);
        // Guards the check before it: a picture that never moved would also match at phase 1.
        EXPECT_GT(cat4test::MaxDifference(f0, f7), 20);
        // Dots and background both show.
        EXPECT_GT(cat4test::MaxDifference(f0, cat4test::Flat(src.w, src.h, {255, 0, 0, 0})), 40);
    }
}

TEST(PointTunnelBlend, ModesNormalAndAddLayTheLookOverTheSourceWithAlpha) {
    lookstest::ExpectBlendModes(kKey, [](ET::ETEffect& e) {
        BigDots(e);
        // Both colours are partly transparent, 0.25 here and 0.9 for the dots, so a blend that
        // ignored the look's alpha would give a different picture.
        lookstest::SetColor(e, "_BackgroundColor", {0.1f, 0.2f, 0.9f, 0.25f});
        lookstest::SetColor(e, "_Color", {1.0f, 0.9f, 0.2f, 0.9f});
    });
}

}  // namespace
}  // namespace point_tunnel_mx_test
