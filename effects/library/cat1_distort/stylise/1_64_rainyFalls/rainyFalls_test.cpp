// Rain curtain 1_64_0: schema, "_Intensity" (the phase plus the integrated speed, constant and
// ramped speeds, no jump), and the pixels: the picture warped by the noise, the streaks falling
// down the picture with the phase, the opacity, and the defaults with the noise picture by name.
//
// The rain (see the shader's header): n = the noise at fract(u / scale.x, v / scale.y + fallen);
// the picture is read at (u, v) + (n.rg - 0.5) x 2 warp and lit along the streaks by
// (1 - rgb) x 0.25 smoothstep(0.6, 0.9, n.b); the result mixed over the picture by the opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/library/cat1_distort/stylise/1_64_rainyFalls/ETEffect_1_64_0_rainyFalls.h"
#include "effects/library/cat1_distort/testing/DistortTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace rainy_falls_test {
namespace {

using namespace efftest;
using distorttest::Bilinear;
using distorttest::Rgba;
using ET::ETParamType;
using RainyFalls = ET::ETEffect_1_64_0_rainyFalls;

const std::string kShader = "ETEffect_1_64_0_rainyFalls";

TEST(RainyFalls, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"1_64_0", &RainyFalls::GetEffectDescription, "<1_64_0>[雨幕]", 20240817,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                    {"_InputTex1", ETParamType::UrlInput, "null", "噪声纹理"},
                    {"_Warp", ETParamType::Vector4, "(0.05, 0.01, 0, 0)", "扭曲"},
                    {"_Scale", ETParamType::Vector4, "(0.5, 12, 0, 0)", "拉伸"},
                    DoubleSlider("_Speed", "0", "速度", -10, 10),
                    DoubleSlider("_Phase", "0", "初始值", -1, 1),
                    DoubleSlider("_Opacity", "1", "不透明度", 0, 1)}});
}

// The tileable noise picture by name, as the host loads a picture (rows turned bottom-up).
std::shared_ptr<orvik::gpu::Texture2D> NamedNoise() {
    return MakeTexture(distorttest::PictureByName("ET_OpticCompesation"));
}
void BindNoise(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& noise) {
    e.UpdateEffectParameterAsync(Param("_InputTex1", ETParamType::UrlInput, ET::ETTexturePtr(noise)));
}

// "_Intensity" of the one draw at `frame` of a `fps` clip with the "_Speed" keyframes `speeds`.
float FallenAt(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, const KeyFrames& speeds) {
    SetFrameWithKeyFrames(e, fps, frame, "_Speed", speeds);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, distorttest::Smooth64x48());
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1) return -1;
    EXPECT_EQ(rec[0].shader, kShader);
    EXPECT_EQ(rec[0].pass, 0);
    return rec[0].Float("_Intensity");
}

TEST(RainyFalls, TheShaderGetsThePhasePlusTheIntegratedSpeed) {
    struct Case {
        double speed;
        std::int64_t frame;
        double fallen;  // phase 0.25 + speed x frame / 25
    };
    const auto noise = NamedNoise();
    for (const Case c : {Case{0.6, 0, 0.25}, Case{0.6, 50, 1.45}, Case{-0.4, 50, -0.55}, Case{0.0, 50, 0.25},
                         Case{0.0, 7, 0.25}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.frame));
        auto e = MakeLoaded("1_64_0");
        BindNoise(*e, noise);
        SetDouble(*e, "_Phase", 0.25);
        EXPECT_NEAR(FallenAt(*e, 25, c.frame, ConstantKeyFrames(c.speed, 60)), c.fallen, 1e-5);
    }
}

// Speed keyframed from 0 at frame 0 to s = -5 at frame 50, then kept: the phase plus the sum of
// s k / 50 / 25 over k < n, changing by at most |s| / 25 a frame (falling back up, monotonically).
TEST(RainyFalls, ARampedSpeedIsSummedOverThePastFramesWithoutAJump) {
    const double s = -5.0, phase = 0.1;
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t k = 0; k < 70; ++k) (*speeds)[k] = k <= 50 ? s * double(k) / 50.0 : s;
    auto e = MakeLoaded("1_64_0");
    BindNoise(*e, NamedNoise());
    SetDouble(*e, "_Phase", phase);
    float previous = float(phase);
    std::int64_t previousFrame = 0;
    for (std::int64_t n : {0, 1, 3, 10, 25, 50, 51, 52, 65}) {
        SCOPED_TRACE(n);
        const double want = phase + (n <= 51 ? double(n * (n - 1)) / 2.0 * s / 1250.0 : (25.5 + double(n - 51)) * s / 25.0);
        const float got = FallenAt(*e, 25, n, speeds);
        EXPECT_NEAR(got, want, 2e-5);
        EXPECT_LE(got, previous);
        EXPECT_LE(previous - got, double(n - previousFrame) * -s / 25 + 1e-5);
        previous = got;
        previousFrame = n;
    }
}

struct Curtain {
    std::array<double, 2> warp{0.05, 0.01}, scale{0.5, 12};
    double phase = 0, opacity = 1;
};

Image RenderCurtain(const Image& input, const std::shared_ptr<orvik::gpu::Texture>& noise, const Curtain& c) {
    auto e = MakeLoaded("1_64_0");
    BindNoise(*e, noise);
    SetFrameWithKeyFrames(*e, 25, 0, "_Speed", ConstantKeyFrames(0.0, 1));
    distorttest::SetVector(*e, "_Warp", {float(c.warp[0]), float(c.warp[1]), 0, 0});
    distorttest::SetVector(*e, "_Scale", {float(c.scale[0]), float(c.scale[1]), 0, 0});
    SetDouble(*e, "_Phase", c.phase);
    SetDouble(*e, "_Opacity", c.opacity);
    return RenderRoot(*e, input);
}

// A flat noise (every texel red 191, green 64, blue 0) moves every pixel's read by
// ((191 - 127.5) / 127.5 warp.x, (64 - 127.5) / 127.5 warp.y) and lights nothing.
TEST(RainyFalls, TheNoiseWarpsThePicture) {
    struct Case {
        std::array<double, 2> warp;
        double opacity;
    };
    const auto flatNoise = MakeTexture(Flat(4, 4, {191, 64, 0, 255}));
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        for (const Case k : {Case{{0.05, 0.01}, 1}, Case{{-0.1, 0.2}, 1}, Case{{0.15, -0.05}, 0.4}}) {
            SCOPED_TRACE(std::to_string(k.warp[0]) + ", " + std::to_string(k.warp[1]) + " on " + std::to_string(fixture.w));
            Curtain c;
            c.warp = k.warp;
            c.opacity = k.opacity;
            c.phase = 0.37;
            const Image out = RenderCurtain(fixture, flatNoise, c);
            const double dx = (191 - 127.5) / 127.5 * k.warp[0], dy = (64 - 127.5) / 127.5 * k.warp[1];
            double worst = 0;
            for (int j = 0; j < out.h; ++j)
                for (int i = 0; i < out.w; ++i) {
                    const Rgba read = Bilinear(fixture, (i + 0.5) / out.w + dx, (j + 0.5) / out.h + dy);
                    for (int ch = 0; ch < 4; ++ch) {
                        const double want = fixture.at(i, j, ch) + (read[ch] - fixture.at(i, j, ch)) * k.opacity;
                        worst = std::max(worst, std::fabs(out.at(i, j, ch) - want));
                    }
                }
            EXPECT_LE(worst, 1.5);
            EXPECT_GT(MaxDifference(out, fixture), 2);
        }
    }
}

// Streaks from a noise whose blue rises row by row (16 rows, 0 … 255): on a flat grey picture
// with no warp, a tile 0.5 high (32 of 64 rows) and the phase 0.25 later, the streaks have moved
// down by 0.25 x 32 = 8 rows; rows whose noise lies below 0.6 stay grey, the brightest gain
// 0.25 x (255 - 100).
TEST(RainyFalls, TheStreaksFallDownThePictureAsThePhaseGrows) {
    const auto rampNoise = MakeTexture(MakeImage(16, 16, [](int, int y) -> std::array<int, 4> { return {128, 128, y * 17, 255}; }));
    const Image grey = Flat(24, 64, {100, 100, 100, 255});
    Curtain c;
    c.warp = {0, 0};
    c.scale = {1, 0.5};
    const Image before = RenderCurtain(grey, rampNoise, c);
    c.phase = 0.25;
    const Image after = RenderCurtain(grey, rampNoise, c);
    int lit = 0, plain = 0;
    for (int j = 0; j + 8 < 64; ++j)
        for (int i = 0; i < 24; ++i)
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(after.at(i, j, ch), before.at(i, j + 8, ch), 1) << i << "," << j;
    for (int j = 0; j < 64; ++j) {
        const int level = before.at(5, j, 0);
        EXPECT_GE(level, 100);
        EXPECT_LE(level, 100 + 39);  // 0.25 x 155 = 38.75
        lit += level > 130 ? 1 : 0;
        plain += level == 100 ? 1 : 0;
    }
    EXPECT_GT(lit, 4);
    EXPECT_GT(plain, 20);
    // A whole tile later the streaks are back where they were.
    c.phase = 1.25;
    EXPECT_LE(MaxDifference(RenderCurtain(grey, rampNoise, c), after), 1);
}

TEST(RainyFalls, OpacityZeroKeepsThePictureAndTheDefaultsVisiblyChangeBothFixtures) {
    const auto noise = NamedNoise();
    for (const Image& fixture : {distorttest::Smooth64x48(), distorttest::SmoothAlpha48x64()}) {
        SCOPED_TRACE(std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
        Curtain none;
        none.opacity = 0;
        EXPECT_EQ(RenderCurtain(fixture, noise, none), fixture);

        auto e = MakeLoaded("1_64_0");
        BindNoise(*e, noise);
        SetFrameWithKeyFrames(*e, 30, 0, "_Speed", ConstantKeyFrames(0.0, 1));
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_GT(MaxDifference(out, fixture), 10);
    }
}

}  // namespace
}  // namespace rainy_falls_test
