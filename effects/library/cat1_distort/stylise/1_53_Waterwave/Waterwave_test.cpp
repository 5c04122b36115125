// Water wave 1_53_0: schema, the integrated speed handed to the shader as "_Speed" (constant and
// ramped speeds, no jump), and the pixels: the rows moved by the waves, the water colour on the
// crests, the travel through the phase, the opacity, and the defaults on two fixtures.
//
// The waves (see the shader's header): at row v the depth is q = v (1 + A v) / (1 + A), the phase
// theta = 2 pi (F q - (progress + travelled)); the picture is read at (u, v + 0.05 height cos theta)
// and its colour mixed towards the water colour by clamp(transparent) x colour alpha x
// (0.5 + 0.5 sin theta)^strength; the result mixed over the picture by the opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/stylise/1_53_Waterwave/ETEffect_1_53_0_Waterwave.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace waterwave_test {
namespace {

using namespace efftest;
using distorttest::Bilinear;
using distorttest::Rgba;
using ET::ETParamType;
using Waterwave = ET::ETEffect_1_53_0_Waterwave;

const std::string kShader = "ETEffect_1_53_0_Waterwave";
constexpr double kTwoPi = 6.283185307179586;

TEST(Waterwave, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_53_0", &Waterwave::GetEffectDescription, "<1_53_0>[MX水波]", 20240614,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                    {"_Color", ETParamType::Color, "RGBA(0.5, 0.5, 0.5, 1)", "颜色"},
                    DoubleSlider("_Height", "0.2", "高度", 0, 100),
                    DoubleSlider("_Strength", "3", "强度", 0, 100),
                    DoubleSlider("_Frequency", "8", "频率", 0, 100),
                    DoubleSlider("_LoopTransparent", "0.4", "透明", 0, 100),
                    DoubleSlider("_Angle", "2", "透视", 0, 100),
                    DoubleSlider("_Speed", "1", "速度", 0, 100),
                    DoubleSlider("_Progress", "1", "初始值", -100, 100),
                    DoubleSlider("_Opacity", "1", "不透明度", 0, 1)}});
}

// One render at `frame` of a `fps` clip whose "_Speed" keyframes are `speeds`; the values the one
// draw of the shader received.
orvik::gpu::RecordedDraw DrawAt(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, const KeyFrames& speeds) {
    SetFrameWithKeyFrames(e, fps, frame, "_Speed", speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, distorttest::Smooth64x48());
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1) return {};
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    return rec[0];
}

TEST(Waterwave, TheShaderTravelsTheIntegratedSpeedAndGetsTheProgressAsItIs) {
    struct Case {
        std::int64_t frame;
        double travelled;  // s n / 25 for the constant speed s = 0.7
    };
    auto e = MakeLoaded("1_53_0");
    SetDouble(*e, "_Progress", 0.3);
    const KeyFrames speeds = ConstantKeyFrames(0.7, 80);
    for (const Case c : {Case{0, 0.0}, Case{50, 1.4}, Case{25, 0.7}, Case{1, 0.028}}) {
        SCOPED_TRACE(c.frame);
        const auto draw = DrawAt(*e, 25, c.frame, speeds);
        EXPECT_NEAR(draw.Float("_Speed"), c.travelled, 1e-5);
        EXPECT_NEAR(draw.Float("_Progress"), 0.3, 1e-6);
    }
}

// Speed keyframed from 0 at frame 0 up to s = 2 at frame 50, then kept: the travel is the sum of
// the past frames' speeds (s k / 50 / 25 for k < n), so it grows without a jump, by at most s / 25
// a frame.
TEST(Waterwave, ARampedSpeedIsSummedOverThePastFramesWithoutAJump) {
    const double s = 2.0;
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t k = 0; k < 80; ++k) (*speeds)[k] = k <= 50 ? s * double(k) / 50.0 : s;
    auto sum = [&](std::int64_t n) {
        double d = 0;
        for (std::int64_t k = 0; k < n; ++k) d += (k <= 50 ? s * double(k) / 50.0 : s) / 25.0;
        return d;
    };
    // By hand: n (n - 1) / 2 x s / 1250 on the ramp; 60: (25.5 + 9) s / 25.
    EXPECT_NEAR(sum(10), 45 * s / 1250, 1e-12);
    EXPECT_NEAR(sum(60), 34.5 * s / 25, 1e-12);
    auto e = MakeLoaded("1_53_0");
    float previous = 0;
    for (std::int64_t n = 0; n < 64; ++n) {
        SCOPED_TRACE(n);
        const float got = DrawAt(*e, 25, n, speeds).Float("_Speed");
        EXPECT_NEAR(got, sum(n), 1e-5);
        EXPECT_GE(got, previous);
        EXPECT_LE(got - previous, s / 25 + 1e-5);
        previous = got;
    }
}

struct Waves {
    double height = 0.2, strength = 3, frequency = 8, transparent = 0.4, angle = 2, progress = 1, opacity = 1;
    std::array<double, 4> colour{0.5, 0.5, 0.5, 1};
};

void Apply(ET::ETEffect& e, const Waves& w) {
    SetDouble(e, "_Height", w.height);
    SetDouble(e, "_Strength", w.strength);
    SetDouble(e, "_Frequency", w.frequency);
    SetDouble(e, "_LoopTransparent", w.transparent);
    SetDouble(e, "_Angle", w.angle);
    SetDouble(e, "_Progress", w.progress);
    SetDouble(e, "_Opacity", w.opacity);
    distorttest::SetColor(e, "_Color",
                          orvik::Color(float(w.colour[0]), float(w.colour[1]), float(w.colour[2]), float(w.colour[3])));
}

// Renders at frame 0 (nothing travelled) with the waves w.
Image RenderWaves(const Image& input, const Waves& w) {
    auto e = MakeLoaded("1_53_0");
    SetFrameWithKeyFrames(*e, 25, 0, "_Speed", ConstantKeyFrames(1.0, 1));
    Apply(*e, w);
    return RenderRoot(*e, input);
}

// CPU model of one output pixel (levels 0..255).
Rgba ModelPixel(const Image& in, int i, int j, const Waves& w) {
    const double u = (i + 0.5) / in.w, v = (j + 0.5) / in.h;
    const double a = std::max(w.angle, 0.0);
    const double q = v * (1 + a * v) / (1 + a);
    const double theta = kTwoPi * (w.frequency * q - w.progress);
    const Rgba read = Bilinear(in, u, v + 0.05 * w.height * std::cos(theta));
    const double k = std::clamp(w.transparent, 0.0, 1.0) * w.colour[3] * std::pow(0.5 + 0.5 * std::sin(theta), w.strength);
    Rgba out{};
    for (int c = 0; c < 4; ++c) {
        const double waved = c < 3 ? read[c] + (255 * w.colour[c] - read[c]) * k : read[3];
        out[c] = in.at(i, j, c) + (waved - in.at(i, j, c)) * std::clamp(w.opacity, 0.0, 1.0);
    }
    return out;
}

TEST(Waterwave, ThePixelsAreThePictureMovedByTheWavesWithTheWaterColourOnTheCrests) {
    struct Case {
        const char* name;
        Waves w;
    };
    Waves moveOnly;  // no colour: the rows moved by up to 0.1 of the height
    moveOnly.height = 2;
    moveOnly.frequency = 3;
    moveOnly.transparent = 0;
    moveOnly.progress = 0.1;
    Waves perspective = moveOnly;
    perspective.frequency = 5;
    perspective.angle = 4;
    perspective.progress = 0.35;
    perspective.height = 1;
    Waves colourOnly;  // the rows in place, orange on sharpened crests
    colourOnly.height = 0;
    colourOnly.strength = 2;
    colourOnly.transparent = 0.8;
    colourOnly.colour = {1, 0.2, 0, 1};
    colourOnly.frequency = 4;
    Waves both;  // the defaults with a red half-transparent colour at half opacity
    both.colour = {1, 0, 0, 0.5};
    both.opacity = 0.5;
    both.height = 1;
    const Case cases[] = {{"rows moved", moveOnly}, {"rows moved in perspective", perspective},
                          {"colour on the crests", colourOnly}, {"both at half opacity", both}};
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            const Image out = RenderWaves(fixture, c.w);
            double worst = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const Rgba want = ModelPixel(fixture, i, j, c.w);
                    for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::fabs(out.at(i, j, ch) - want[ch]));
                }
            EXPECT_LE(worst, 2.0);
            EXPECT_GT(MaxDifference(out, fixture), 6);  // the model's change is visible, not a copy
        }
    }
}

// The travel is the wave phase: one whole cycle shows the same picture, 0.5 travelled at frame 50
// (speed 0.25) the picture of progress + 0.5 at frame 0; opacity 0 is the picture itself.
TEST(Waterwave, TheTravelIsThePhaseOfTheWavesAndOpacityZeroKeepsThePicture) {
    const Image fixture = distorttest::SmoothAlpha48x64();
    Waves w;
    w.height = 1;
    w.progress = 0.2;
    const Image base = RenderWaves(fixture, w);
    Waves cycle = w;
    cycle.progress = 1.2;
    EXPECT_LE(MaxDifference(RenderWaves(fixture, cycle), base), 1);
    Waves half = w;
    half.progress = 0.7;
    const Image halfWay = RenderWaves(fixture, half);
    EXPECT_GT(MaxDifference(halfWay, base), 6);

    auto e = MakeLoaded("1_53_0");
    Apply(*e, w);
    SetFrameWithKeyFrames(*e, 25, 50, "_Speed", ConstantKeyFrames(0.25, 60));
    EXPECT_LE(MaxDifference(RenderRoot(*e, fixture), halfWay), 1);

    Waves none = w;
    none.opacity = 0;
    EXPECT_EQ(RenderWaves(fixture, none), fixture);
}

TEST(Waterwave, TheDefaultsVisiblyChangeBothFixtures) {
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        auto e = MakeLoaded("1_53_0");
        SetFrameWithKeyFrames(*e, 30, 12, "_Speed", ConstantKeyFrames(1.0, 30));
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_GT(MaxDifference(out, fixture), 10);
        const Waves defaults;
        Waves travelled = defaults;
        travelled.progress = 1 + 12.0 / 30.0;
        double worst = 0;
        for (int j = 0; j < out.h; ++j)
            for (int i = 0; i < out.w; ++i) {
                const Rgba want = ModelPixel(fixture, i, j, travelled);
                for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::fabs(out.at(i, j, ch) - want[ch]));
            }
        EXPECT_LE(worst, 2.0);
    }
}

}  // namespace
}  // namespace waterwave_test
