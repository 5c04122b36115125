// Audio animation 5_92_0: schema; the evolution integrated from the keyframed speed plus the
// initial value; the bars against a CPU model in the transparent mode and three blend modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat5_key/5_92_AudioAnimation/ETEffect_5_92_0_AudioAnimation.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace audio_animation_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using cat5test::SetColor;
using cat5test::SetSpeeds;

constexpr const char* kShader = "ETEffect_5_92_0_AudioAnimation";

// The expected defaults are in parsed form, not as GetParameters writes them: "2.0" is listed as
// "2", "1, 0, 0, 1" as "RGBA(1, 0, 0, 1)" and the empty default of "_InputTex" as "null".
TEST(AudioAnimation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_92_0",
                          &ET::ETEffect_5_92_0_AudioAnimation::GetEffectDescription,
                          "<5_92_0>[音频动画]",
                          20240827,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color1", ETParamType::Color, "RGBA(1, 0, 0, 1)", "颜色1"},
                           {"_Color2", ETParamType::Color, "RGBA(0, 1, 0, 1)", "颜色2"},
                           DoubleSlider("_Height", "0.5", "高度", 0, 5),
                           DoubleSlider("_Frequency", "2", "频率", 0, 2),
                           DoubleSlider("_Speed", "2", "速度", 0, 10),
                           DoubleSlider("_Phase", "0", "初始值", 0, 1000),
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           {"_BlendMode", ETParamType::Int, "1", "混合模式", Style::List, 0, 0,
                            {{"正常", "0"},
                             {"透明", "1"},
                             {"滤色", "22"},
                             {"相加", "20"},
                             {"叠加", "30"},
                             {"正片叠底", "11"},
                             {"柔光", "31"},
                             {"强光", "32"},
                             {"亮光", "34"},
                             {"颜色加深", "13"}}}}});
}

// Frame i adds the speeds of frames 0 .. i - 1 times 1 / fps to "_Phase".
TEST(AudioAnimation, EvolutionIsTheIntegratedSpeedPlusThePhase) {
    struct Case {
        int fps;
        std::int64_t frame;
        double speed, phase, evolution;
    };
    // Frame 0 has no earlier frames, so the phase comes through alone, whatever the speed. At 30
    // fps, frame 12 with speed 5 and phase 1 gives 12 x 5 / 30 + 1 = 3.
    const Case cases[] = {{25, 0, 2, 0, 0},     {25, 0, 7, 3.5, 3.5},  {25, 25, 2, 0, 2},
                          {25, 25, 2, 10, 12},  {30, 12, 5, 1, 3},     {50, 1, 4, 0, 0.08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        SCOPED_TRACE(c.phase);
        // A new effect for each case keeps the speeds of one case out of the next.
        auto e = MakeLoaded("5_92_0");
        SetDouble(*e, "_Phase", c.phase);
        SetSpeeds(*e, c.fps, c.frame, c.speed, 0);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
        EXPECT_FLOAT_EQ(rec[0].Float("_Phase"), float(c.phase));  // the slider value stays
    }
}

// A changing speed: frame i sums the speeds of frames 0 .. i - 1 (not frame i itself) over the fps,
// so the evolution grows without a jump when the speed changes.
TEST(AudioAnimation, ChangingSpeedSumsTheEarlierFramesOnly) {
    // Each speed is double the one before, so no two sets of frames share a sum and an error of
    // one frame shows. Frame 3 must give 0.5 + (1 + 2 + 4) / 10 = 1.2; counting frame 3 itself
    // would give 2.0.
    auto speeds = std::make_shared<std::map<std::int64_t, double>>(
        std::map<std::int64_t, double>{{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}});
    struct Case {
        std::int64_t frame;
        double evolution;  // phase 0.5 + sum / 10
    };
    for (const Case c : {Case{0, 0.5}, Case{1, 0.6}, Case{3, 1.2}, Case{4, 2.0}}) {
        SCOPED_TRACE(c.frame);
        auto e = MakeLoaded("5_92_0");
        SetDouble(*e, "_Phase", 0.5);
        SetFrameWithKeyFrames(*e, 10, c.frame, "_Speed", speeds);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-5);
    }
}

// The bars' coverage, colour and the blend of a pixel (x, y), y from the bottom, of a w x h target.
struct BarModel {
    double height, frequency, evolution, opacity;
    // c1 is the colour at the foot of a bar, c2 the one at its top.
    std::array<double, 3> c1, c2;
    int w, h;
    // Whether the pixel is near a bar's edge or top, where float rounding may flip it.
    bool NearEdge(int x, int y) const {
        // With frequency 1 there are 20 bars, 4 pixels each on a target 80 wide. The pixel centres
        // then fall at f = 0.125, 0.375, 0.625 and 0.875, all more than 0.02 from the side edges,
        // so only the rows within 1.5 pixels of a top are left out.
        const double n = 8 + std::floor(12 * frequency);
        const double col = (x + 0.5) / w * n, f = col - std::floor(col);
        return std::abs(f - 0.15) < 0.02 || std::abs(f - 0.85) < 0.02 || std::abs((y + 0.5) / h - Top(x)) < 1.5 / h;
    }
    double Top(int x) const {
        const double n = 8 + std::floor(12 * frequency);
        // The cap keeps the bar index at n - 1 at most, should the product ever reach n.
        const double k = std::min(std::floor((x + 0.5) / w * n), n - 1);
        // The bracket runs from -0.1 to 0.7 at the extremes, so a height of 1.5 could give -0.15
        // to 1.05; the clamp keeps the top inside the frame. The bar index k shifts both sines, so
        // neighbouring bars move out of step.
        return std::clamp(height * (0.3 + 0.25 * std::sin(2 * M_PI * (0.37 * k + evolution * 0.5)) +
                                    0.15 * std::sin(frequency * k + 1.3 * evolution)),
                          0.0, 1.0);
    }
    double Cover(int x, int y) const {
        const double n = 8 + std::floor(12 * frequency);
        const double col = (x + 0.5) / w * n, f = col - std::min(std::floor(col), n - 1);
        // A bar fills the middle 70 percent of its column, and its edges are hard: a pixel gets
        // the full opacity or nothing. A top of 0 covers nothing, as the lowest pixel centre is
        // already above it.
        const bool in = f >= 0.15 && f <= 0.85 && (y + 0.5) / h <= Top(x);
        return in ? std::clamp(opacity, 0.0, 1.0) : 0.0;
    }
    std::array<double, 3> Colour(int x, int y) const {
        // The gradient is stretched over each bar's own height, not the frame's: in row 9 of 40
        // with a top of 0.5, t = 0.2375 / 0.5 = 0.475. The floor of 1e-4 avoids a division by zero
        // for a bar of no height.
        const double t = std::clamp((y + 0.5) / h / std::max(Top(x), 1e-4), 0.0, 1.0);
        return {c1[0] + (c2[0] - c1[0]) * t, c1[1] + (c2[1] - c1[1]) * t, c1[2] + (c2[2] - c1[2]) * t};
    }
};

TEST(AudioAnimation, BarsFollowTheModelInEachMode) {
    using Blend = std::function<double(double, double)>;
    struct Case {
        int mode;
        // Left empty for mode 1, where the layer plays no part. Calling an empty std::function
        // throws, so the check loop must branch on the mode before it uses this.
        Blend blend;  // B(layer, bar)
        double opacity, evolution;
    };
    const Case cases[] = {
        {1, nullptr, 1.0, 0.0},
        {1, nullptr, 0.6, 1.7},
        {0, [](double, double s) { return s; }, 0.5, 0.4},
        {11, [](double b, double s) { return b * s; }, 1.0, 3.0},
        {22, [](double b, double s) { return b + s - b * s; }, 0.8, 5.5},
    };
    const std::array<int, 4> layer = {60, 140, 200, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto e = MakeLoaded("5_92_0");
        SetInt(*e, "_BlendMode", c.mode);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_Height", 1.5);
        SetDouble(*e, "_Frequency", 1.0);
        SetDouble(*e, "_Phase", c.evolution);
        SetColor(*e, "_Color1", orvik::Color(1.0f, 0.2f, 0.0f, 1.0f));
        SetColor(*e, "_Color2", orvik::Color(0.0f, 0.4f, 1.0f, 1.0f));
        // At frame 0 the integrated speed is 0, so "_Phase" alone is the evolution and the model
        // can take c.evolution directly.
        SetSpeeds(*e, 25, 0, 2, 0);
        // Height, frequency and colours repeat the values set on the effect above; change both
        // together, or the model describes other bars.
        const BarModel m{1.5, 1.0, c.evolution, c.opacity, {1.0, 0.2, 0.0}, {0.0, 0.4, 1.0}, 80, 40};
        const Image got = RenderRoot(*e, Flat(80, 40, layer));
        int covered = 0, bare = 0;
        for (int y = 0; y < m.h; ++y) {
            for (int x = 0; x < m.w; ++x) {
                if (m.NearEdge(x, y)) continue;
                const double cover = m.Cover(x, y);
                (cover > 0 ? covered : bare)++;
                const auto bar = m.Colour(x, y);
                std::array<double, 4> want{};
                if (c.mode == 1) {
                    // The colour is not multiplied by the opacity, which goes into alpha alone;
                    // bare pixels are zero in all four channels.
                    for (int ch = 0; ch < 3; ++ch) want[ch] = cover > 0 ? bar[ch] : 0.0;
                    want[3] = cover;
                } else {
                    for (int ch = 0; ch < 3; ++ch) {
                        const double b = layer[ch] / 255.0;
                        // Blends first, then mixes by coverage. In mode 0 at opacity 0.5, a layer
                        // value of 60 under a bar value of 255 becomes 60 + (255 - 60) x 0.5 =
                        // 157.5.
                        want[ch] = b + (std::clamp(c.blend(b, bar[ch]), 0.0, 1.0) - b) * cover;
                    }
                    want[3] = 1.0;
                }
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_NEAR(got.at(x, y, ch), want[ch] * 255, 2.0) << x << "," << y << " channel " << ch;
            }
        }
        // Without these counts the loop would also pass if the skipped edges, or a model with no
        // bars, left one kind of pixel untested.
        EXPECT_GT(covered, 200);  // both parts are seen
        EXPECT_GT(bare, 200);
    }
}

TEST(AudioAnimation, RendersBothFixturesAndMovesWithTheEvolution) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_92_0");
        SetInt(*e, "_BlendMode", 0);
        SetDouble(*e, "_Frequency", 0);  // 8 bars: two pixels a bar on the narrower fixture
        SetSpeeds(*e, 25, 0, 2, 0);
        const Image first = RenderRoot(*e, fixture);  // checks that no temporary is left
        EXPECT_GT(MaxDifference(first, fixture), 100);
        // Only the frame changes: ten frames of speed 2 at 25 fps raise the evolution from 0 to
        // 0.8, so a difference from the first image comes from the motion.
        SetSpeeds(*e, 25, 10, 2, 0);
        EXPECT_GT(MaxDifference(RenderRoot(*e, fixture), first), 100);
    }
}

}  // namespace
}  // namespace audio_animation_test
