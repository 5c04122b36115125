// Retro TV 1_40_0: schema, the noise child (colour, moving, drawn at frame -1 into a temporary of
// the output's size, so every frame has the same grain), the line width scaled by the output's
// height, the frame index as "_TimeDate", and the picture: a copy with every look switched off,
// darkened interlace rows, and the same noisy picture in two frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/stylise/1_40_CRTTV/ETEffect_1_40_0_CRTTV.h"
#include "effects/library/cat1_distort/testing/BendTestSupport.h"

namespace crttv_test {
namespace {

using namespace bendtest;
using ET::ETParamType;

const std::string kShader = "ETEffect_1_40_0_CRTTV";
const std::string kNoiseShader = "ETEffect_6_1_1_motley";

TEST(CRTTV, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_40_0",
                          &ET::ETEffect_1_40_0_CRTTV::GetEffectDescription,
                          "<1_40_0>[复古TV]",
                          20220906,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                           {"_Frequency", ETParamType::Int, "2", "纹理宽度", Style::Slider, 2, 100},
                           DoubleSlider("_Intensity", "0.001", "隔行强度", 0, 0.01),
                           DoubleSlider("_Speed", "0.025", "干扰条速度", 0, 0.01),
                           DoubleSlider("_Distance", "1", "干扰条周期", 1, 2),
                           DoubleSlider("_Strength", "0.025", "干扰条强度", -1, 1),
                           DoubleSlider("_TileSize", "0.15", "干扰条宽度", 0, 1),
                           {"_Amount", ETParamType::Int, "1", "干扰条数量", Style::Slider, 0, 10},
                           DoubleSlider("_Affect", "1", "条纹强度", 0, 1),
                           DoubleSlider("_Amplitude", "1", "频闪", 0, 2),
                           DoubleSlider("_Tonal", "1", "频闪色调", 0, 1),
                           DoubleSlider("_Opacity", "1", "颜色条纹强度", 0, 1),
                           DoubleSlider("_IntensityRed", "0", "色散", -200, 200),
                           DoubleSlider("_Noise", "1", "杂色", 0, 1)}});
}

ET::ETEffect_Ability_FPS_Struct ClipFrame(std::int64_t frame, std::int64_t totalFrames) {
    ET::ETEffect_Ability_FPS_Struct ctx = Frame(frame);
    ctx.TotalFrame = totalFrames;
    return ctx;
}

// The scaled line width: max(floor(height / 480 x _Frequency), 1).
TEST(CRTTV, LineWidthFollowsTheOutputHeight) {
    struct Case {
        int height;
        int frequency;
        int sent;
    };
    const std::vector<Case> cases = {
        {1080, 2, 4},   // 2.25 x 2 = 4.5
        {200, 2, 1},    // 0.83 -> 0, raised to 1
        {480, 2, 2},    // the reference height
        {479, 2, 1},    // 1.996 -> 1
        {960, 3, 6},
        {720, 7, 10},   // 10.5
        {100, 100, 20}, // 20.83
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " rows, frequency " + std::to_string(c.frequency));
        auto e = MakeLoaded("1_40_0");
        e->SetFPSParameter(ClipFrame(3, 50));
        SetInt(*e, "_Frequency", c.frequency);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, SmoothGradient(), 4, c.height);
        const auto draws = rec.DrawsOf(kShader);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].Int("_Frequency"), c.sent);
    }
}

// The child grain: colour, moving, drawn with frame -1 into a temporary of the output's size that
// the pass reads as "_InputTex1"; the pass gets the frame index as "_TimeDate".
TEST(CRTTV, NoiseChildIsDrawnAtFrameMinusOneIntoATemporaryOfTheOutputsSize) {
    for (std::int64_t frame : {0, 10, 37}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        auto e = MakeLoaded("1_40_0");
        e->SetFPSParameter(ClipFrame(frame, 100));
        SetTexture(*e, "_InputTex", MakeTexture(CheckerWithAlpha()));
        auto out = MakeTarget(24, 16);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 2u);
        const auto& noise = rec[0];
        const auto& tv = rec[1];
        EXPECT_EQ(noise.shader, kNoiseShader);
        EXPECT_EQ(noise.pass, 0);
        EXPECT_EQ(noise.Int("_Mode"), 1);
        EXPECT_EQ(noise.Int("_Type"), 0);
        // A moving grain's phase is nrfi / TotalFrame: -1 / 100 in every frame.
        EXPECT_FLOAT_EQ(noise.Float("_Intensity"), -0.01f);
        EXPECT_NE(noise.target.id, out.get());
        EXPECT_EQ(noise.target.width, 24);
        EXPECT_EQ(noise.target.height, 16);
        EXPECT_EQ(tv.shader, kShader);
        EXPECT_EQ(tv.target.id, out.get());
        EXPECT_EQ(tv.Texture("_InputTex1").id, noise.target.id);
        EXPECT_FLOAT_EQ(tv.Float("_TimeDate"), float(frame));
        // The child is cached under its key and drawn again by the next render.
        const std::shared_ptr<ET::ETEffect> child = e->GetCacheEffect("6_1_1");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->EffectName(), "6_1_1");
        rec.Clear();
        RenderInto(*e, out);
        EXPECT_EQ(rec.DrawsOf(kNoiseShader).size(), 1u);
        EXPECT_EQ(e->GetCacheEffect("6_1_1"), child);
    }
}

void SwitchOffTheLooks(ET::ETEffect& e) {
    SetDouble(e, "_Intensity", 0);
    SetDouble(e, "_Strength", 0);
    SetDouble(e, "_Affect", 0);
    SetDouble(e, "_Amplitude", 0);
    SetDouble(e, "_Opacity", 0);
    SetDouble(e, "_IntensityRed", 0);
    SetDouble(e, "_Noise", 0);
}

TEST(CRTTV, EveryLookSwitchedOffCopiesThePicture) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = MakeLoaded("1_40_0");
        e->SetFPSParameter(ClipFrame(12, 100));
        SwitchOffTheLooks(*e);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// Interlace alone: on a 16-row output the bands are 1 row high; every second row (odd y, counted
// from the bottom) is darkened to 1 - 0.25 x _Affect, the others are copied.
TEST(CRTTV, InterlaceDarkensEverySecondRow) {
    const Image in = SmoothGradient();
    for (double affect : {1.0, 0.4}) {
        auto e = MakeLoaded("1_40_0");
        e->SetFPSParameter(ClipFrame(0, 100));
        SwitchOffTheLooks(*e);
        SetDouble(*e, "_Affect", affect);
        const Image got = RenderRoot(*e, in);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const double k = (y % 2 == 1) ? 1 - 0.25 * affect : 1.0;
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(got.at(x, y, c), in.at(x, y, c) * k, 1.01) << x << "," << y << " channel " << c;
                ASSERT_EQ(got.at(x, y, 3), in.at(x, y, 3));
            }
    }
}

// Noise alone: the grain changes the picture, and frame 10 shows the very grain of frame 0.
TEST(CRTTV, TheNoiseOfFrameTenEqualsThatOfFrameZero) {
    const Image in = CheckerWithAlpha();
    auto e = MakeLoaded("1_40_0");
    SwitchOffTheLooks(*e);
    SetDouble(*e, "_Noise", 1);
    e->SetFPSParameter(ClipFrame(0, 100));
    const Image first = RenderRoot(*e, in);
    e->SetFPSParameter(ClipFrame(10, 100));
    const Image tenth = RenderRoot(*e, in);
    EXPECT_GT(MaxDifference(first, in), 20);
    EXPECT_EQ(MaxDifference(first, tenth), 0);
}

TEST(CRTTV, DefaultsChangeBothFixtures) {
    for (const Image& in : {SmoothGradient(), CheckerWithAlpha()}) {
        auto e = MakeLoaded("1_40_0");
        e->SetFPSParameter(ClipFrame(5, 100));
        const Image got = RenderRoot(*e, in);
        EXPECT_GT(MaxDifference(got, in), 20);
        // The alpha is the input's (the look moves rows by less than a pixel at the defaults).
        int alphaOff = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 1; x + 1 < in.w; ++x) alphaOff = std::max(alphaOff, std::abs(got.at(x, y, 3) - in.at(x, y, 3)));
        EXPECT_LE(alphaOff, 8);
    }
}

}  // namespace
}  // namespace crttv_test
