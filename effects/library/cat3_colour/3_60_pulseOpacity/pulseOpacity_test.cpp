// Pulse opacity 3_60_0: schema; the wave position "_Evolution" integrated from the keyframed
// frequency over the frames before the current one; the opacity of the three waves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_60_pulseOpacity/ETEffect_3_60_0_pulseOpacity.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace pulse_opacity_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(PulseOpacity, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_60_0",
                          &ET::ETEffect_3_60_0_pulseOpacity::GetEffectDescription,
                          "<3_60_0>[脉冲不透明度]",
                          20240708,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Frequency", ETParamType::Double, "0.1", "频率", Style::Slider, 0, 10},
                           {"_Intensity", ETParamType::Double, "0.1", "强度", Style::Slider, 0, 1},
                           {"_Phase", ETParamType::Double, "0.1", "初始值", Style::Slider, 0, 1},
                           {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0,
                            {{"正弦", "0"}, {"三角", "1"}, {"方形", "2"}}}}});
}

// Renders frame `frame` at 30 fps with the frequency keyframes and returns the "_Evolution" pass 0 drew with.
float EvolutionAt(ET::ETEffect& e, std::int64_t frame, const KeyFrames& frequency) {
    SetFrameWithKeyFrames(e, 30, frame, "_Frequency", frequency);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, Flat(8, 8, {200, 100, 50, 255}));
    const auto draws = rec.DrawsOf("ETEffect_3_60_0_pulseOpacity");
    if (draws.size() != 1 || draws[0].pass != 0) throw std::runtime_error("expected one draw of pass 0");
    return draws[0].Float("_Evolution");
}

// Frequencies 0 at frame 0 rising linearly to 1 at frame 30 (i / 30 at frame i).
KeyFrames LinearRamp() {
    auto m = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i <= 30; ++i) (*m)[i] = double(i) / 30.0;
    return m;
}
// Frequency 0 on frames 0 … 40 except 3 cycles per second at frame 30.
KeyFrames SpikeAt30() {
    auto m = ConstantKeyFrames(0.0, 41);
    (*m)[30] = 3.0;
    return m;
}

// p(n) = sum over frames i < n of frequency(i) / 30; "_Evolution" = p(n) + "_Phase" + 0.5.
TEST(PulseOpacity, EvolutionIsTheFrequencySummedOverTheFramesBeforeTheCurrentOne) {
    struct Case {
        const char* name;
        KeyFrames frequency;
        std::int64_t frame;
        double phase;
        double integrated;  // by hand
    };
    const Case cases[] = {
        {"constant 0.4, frame 0", ConstantKeyFrames(0.4, 40), 0, 0.1, 0.0},
        {"constant 0.4, frame 30: 30 x 0.4 / 30", ConstantKeyFrames(0.4, 40), 30, 0.1, 0.4},
        {"constant 2.5, frame 30, phase 0.7", ConstantKeyFrames(2.5, 40), 30, 0.7, 2.5},
        {"constant 0.4, frame 45", ConstantKeyFrames(0.4, 50), 45, 0.0, 0.6},
        // (0 + 1 + ... + 29) / 30 / 30 = 435 / 900, not the current frequency 1 times one second
        {"linear 0 to 1, frame 30", LinearRamp(), 30, 0.25, 29.0 / 60.0},
        // frame n's own frequency only counts from frame n + 1 on
        {"spike at frame 30, frame 30", SpikeAt30(), 30, 0.1, 0.0},
        {"spike at frame 30, frame 31", SpikeAt30(), 31, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_60_0");
        SetDouble(*e, "_Phase", c.phase);
        const double phase = static_cast<float>(c.phase);  // the material holds single precision
        EXPECT_NEAR(EvolutionAt(*e, c.frame, c.frequency), c.integrated + phase + 0.5, 1e-6);
    }
}

TEST(PulseOpacity, ChangedFrequencyKeyframesRestartTheIntegration) {
    auto e = MakeLoaded("3_60_0");
    SetDouble(*e, "_Phase", 0.0);
    auto frequency = ConstantKeyFrames(0.4, 40);
    EXPECT_NEAR(EvolutionAt(*e, 30, frequency), 0.9, 1e-6);
    for (auto& [i, v] : *frequency) v = 0.2;  // the same map, new values
    EXPECT_NEAR(EvolutionAt(*e, 30, frequency), 0.7, 1e-6);
    EXPECT_NEAR(EvolutionAt(*e, 15, frequency), 0.6, 1e-6);
}

TEST(PulseOpacity, AFrameBeyondTheFrequencyKeyframesFailsWithTheIntegrationsMessage) {
    auto e = MakeLoaded("3_60_0");
    SetFrameWithKeyFrames(*e, 30, 20, "_Frequency", ConstantKeyFrames(0.4, 10));
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 255})));
    auto out = MakeTarget(8, 8);
    try {
        e->Render(nullptr, out).GetResult();
        FAIL() << "expected a failure";
    } catch (const std::out_of_range& err) {
        EXPECT_STREQ(err.what(), "cacheSpeed 超出cache的Key值 nrfi=11");
    }
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// The waves at t = fract(evolution): sine (1 + cos 2 pi t) / 2, triangle |2t - 1|, square 1 on
// [0, 1/4) and [3/4, 1), else 0; alpha x (1 - intensity x wave), colour kept.
double Wave(int mode, double evolution) {
    const double t = evolution - std::floor(evolution);
    if (mode == 1) return std::abs(2 * t - 1);
    if (mode == 2) return (t < 0.25 || t >= 0.75) ? 1.0 : 0.0;
    return 0.5 + 0.5 * std::cos(2 * std::numbers::pi * t);
}

TEST(PulseOpacity, TheWaveScalesTheInputsAlpha) {
    // frequency 0.25 at 30 fps, phase 0.1: evolution 0.6, 0.6833, 0.9333, 1.225 at frames 0, 10, 40, 75
    const std::int64_t frames[] = {0, 10, 40, 75};
    const Image in = GradientFixture();
    for (int mode : {0, 1, 2}) {
        for (double intensity : {0.6, 1.0}) {
            for (std::int64_t frame : frames) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " intensity " + std::to_string(intensity) + " frame " +
                             std::to_string(frame));
                auto e = MakeLoaded("3_60_0");
                SetInt(*e, "_Mode", mode);
                SetDouble(*e, "_Intensity", intensity);
                SetDouble(*e, "_Phase", 0.1);
                SetFrameWithKeyFrames(*e, 30, frame, "_Frequency", ConstantKeyFrames(0.25, 80));
                const double evolution = 0.25 * double(frame) / 30.0 + 0.1 + 0.5;
                const double factor = 1.0 - intensity * Wave(mode, evolution);
                const Image want = MapPixels(in, [&](const Rgba& p) { return Rgba{p[0], p[1], p[2], p[3] * factor}; });
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
            }
        }
    }
}

// At a phase of 0 the clip starts fully opaque whatever the wave.
TEST(PulseOpacity, PhaseZeroStartsOpaque) {
    const Image in = GradientFixture();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        auto e = MakeLoaded("3_60_0");
        SetInt(*e, "_Mode", mode);
        SetDouble(*e, "_Intensity", 1.0);
        SetDouble(*e, "_Phase", 0.0);
        SetFrameWithKeyFrames(*e, 30, 0, "_Frequency", ConstantKeyFrames(1.0, 1));
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

}  // namespace
}  // namespace pulse_opacity_test
