// Burning wipe 5_46_0: schema, the one pass and the values it takes, and the picture: a straight
// front without a threshold (against a CPU reference of the wipe), a front roughened within its
// bounds by the noise otherwise, the ends of the progress and the opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_46_BurningWipe/ETEffect_5_46_0_BurningWipe.h"
#include "effects/library/cat5_key/testing/BurnFadeTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace burning_wipe_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using cat5test::SetVector;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// Has to equal the width the shader draws: both the reference front and the far end of the glow
// are computed from it.
constexpr double kBand = 0.08;  // the glowing band's width on the wipe coordinate

// Defaults are compared in the text form of the parsed value, not as the schema spells them:
// "0.772, 0.227, 0.106, 1.0" reads back as "RGBA(0.772, 0.227, 0.106, 1)", and the empty input
// default as "null".
TEST(BurningWipe, KeyHasItsSchemaDescriptionAndDate) {
    ExpectKeySpec(KeySpec{"5_46_0", &ET::ETEffect_5_46_0_BurningWipe::GetEffectDescription, "<5_46_0>[燃烧过渡]",
                          20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Color", ETParamType::Color, "RGBA(0.772, 0.227, 0.106, 1)", "颜色"},
                           {"_BackgroundColor", ETParamType::Color, "RGBA(0.357, 0.667, 0.357, 0)", "背景颜色"},
                           DoubleSlider("_Progress", "0.5", "进度", 0, 1),
                           DoubleSlider("_Threshold", "0.5", "阈值", -5, 5),
                           DoubleSlider("_Evolution", "15.1", "演化", -5, 50),
                           DoubleSlider("_Seed", "0", "种子", -15, 15),
                           DoubleSlider("_Scale", "1", "缩放", 0.01, 50),
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置", Style::Position},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸", Style::Position},
                           DoubleSlider("_Angle", "0", "角度", 0, 360),
                           DoubleSlider("_Alpha", "1", "不透明度", 0, 1)}});
    // Both position handles drive the X and Y components.
    auto e = MakeLoaded("5_46_0");
    for (const auto& p : e->OrgParameters())
        if (p->paramKey == "_Position" || p->paramKey == "_Stretch") {
            SCOPED_TRACE(p->paramKey);
            // Stops the test here when a style is absent, since the next two checks dereference
            // it.
            ASSERT_TRUE(p->paramStyle);
            EXPECT_EQ(p->paramStyle->position_X_index, 0);
            EXPECT_EQ(p->paramStyle->position_Y_index, 1);
        }
}

TEST(BurningWipe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    burnfadetest::ExpectEveryKeyRendersBothFixtures({{"5_46_0", false, true}});
}

// One full set of wipe settings. The defaults differ from the schema on purpose of the tests:
// threshold 0 gives a straight front, and an opaque background makes burnt pixels visible in all
// four channels.
struct Look {
    double progress = 0.5, threshold = 0, evolution = 15.1, seed = 0, scale = 1, angle = 0, alpha = 1;
    orvik::Vector4 position{0, 0, 0, 0}, stretch{1, 1, 0, 0};
    orvik::Color color{0.772f, 0.227f, 0.106f, 1.0f}, background{0.2f, 0.4f, 0.9f, 1.0f};
};

// Sets every parameter except the input texture, so a render depends on the Look alone and not on
// the schema defaults.
void Apply(ET::ETEffect& e, const Look& l) {
    SetDouble(e, "_Progress", l.progress);
    SetDouble(e, "_Threshold", l.threshold);
    SetDouble(e, "_Evolution", l.evolution);
    SetDouble(e, "_Seed", l.seed);
    SetDouble(e, "_Scale", l.scale);
    SetDouble(e, "_Angle", l.angle);
    SetDouble(e, "_Alpha", l.alpha);
    SetVector(e, "_Position", l.position);
    SetVector(e, "_Stretch", l.stretch);
    SetColor(e, "_Color", l.color);
    SetColor(e, "_BackgroundColor", l.background);
}

// Loads a new effect for each call, so two renders can be compared without settings carried over
// from the first.
Image Render(const Look& l, const Image& in) {
    auto e = MakeLoaded("5_46_0");
    Apply(*e, l);
    return RenderRoot(*e, in);
}

// Red and blue rise with x at different rates while green and alpha fall with y, so a swapped axis
// or channel shows up, and alpha is tested along with the colours.
Image Picture(int w = 40, int h = 24) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> { return {x * 6, 250 - y * 8, 60 + x * 3, 255 - y * 2}; });
}

// The wipe coordinate of the pixel (x, y): 0 .. 1 across the picture along the angle.
double WipeT(int x, int y, int w, int h, double angleDeg) {
    // Degrees to radians.
    const double a = angleDeg * 0.017453292;
    // Pixel centres relative to the middle of the picture, each axis scaled by its own size; on a
    // 40 pixel width x = 0 gives u = -0.4875.
    const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
    // The projection reaches at most half of |cos| + |sin| at a corner, so dividing by that sum
    // keeps t within 0 .. 1 at any angle. At 0 degrees t is (x + 0.5) / w, at 90 degrees (y + 0.5)
    // / h, and at 180 degrees the wipe runs from right to left.
    return (u * std::cos(a) + v * std::sin(a)) / (std::abs(std::cos(a)) + std::abs(std::sin(a))) + 0.5;
}

// The front: -a - b + progress (1 + 2a + 2b), a = 0.05 |threshold|.
double Front(double progress, double threshold) {
    const double a = 0.05 * std::abs(threshold);
    // The margins take the front and its band fully off the picture at both ends. With threshold
    // 0, progress 0 gives -0.08, so the band ends at 0 and nothing is touched; progress 1 gives
    // 1.08, so every pixel has burnt; progress 0.5 gives 0.5. With threshold 3, a is 0.15 and the
    // range widens to -0.23 .. 1.23.
    return -a - kBand + progress * (1 + 2 * a + 2 * kBand);
}

TEST(BurningWipe, WithoutThresholdTheFrontIsStraightAndFollowsProgressAngleColoursAndOpacity) {
    // Without a threshold the noise takes no part: position, stretch, scale, seed and evolution
    // change nothing, and each pixel is burnt, glowing or kept by its wipe coordinate alone.
    struct Case {
        Look look;
        int w, h;
    };
    // The threshold stays at the 0 of Look, which this test depends on.
    auto look = [](double progress, double angle, double alpha) {
        Look l;
        l.progress = progress;
        l.angle = angle;
        l.alpha = alpha;
        return l;
    };
    // Covers both axes, slanted and reversed directions, a portrait and a square picture, both
    // ends of the progress, and partial opacity.
    std::vector<Case> cases = {
        {look(0.5, 0, 1), 40, 24},   {look(0.3, 90, 1), 40, 24}, {look(0.7, 45, 0.6), 40, 24},
        {look(0.55, 200, 1), 24, 40}, {look(0.0, 30, 1), 40, 24}, {look(1.0, 300, 1), 40, 24},
        {look(1.0, 0, 0.25), 24, 24},
    };
    // Moves each noise setting away from its default while the threshold stays 0. The reference
    // ignores these settings, so any influence they had on the picture would fail the comparison.
    // The half transparent glow and the fully transparent background also check that alpha is
    // mixed like a colour channel.
    Look odd = look(0.45, 135, 0.8);
    odd.position = {0.3f, -0.2f, 0, 0};
    odd.stretch = {3, 0.5f, 0, 0};
    odd.scale = 7;
    odd.seed = -4;
    odd.evolution = 33;
    odd.color = {0.1f, 0.9f, 0.3f, 0.5f};
    odd.background = {0.9f, 0.1f, 0.6f, 0.0f};
    cases.push_back({odd, 40, 24});
    for (const Case& c : cases) {
        const Look& l = c.look;
        SCOPED_TRACE("progress " + std::to_string(l.progress) + " angle " + std::to_string(l.angle) + " alpha " +
                     std::to_string(l.alpha));
        const Image in = Picture(c.w, c.h);
        const Image out = Render(l, in);
        const double front = Front(l.progress, 0);
        const std::array<double, 4> col{l.color.r, l.color.g, l.color.b, l.color.a};
        const std::array<double, 4> bg{l.background.r, l.background.g, l.background.b, l.background.a};
        int checked = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double t = WipeT(x, y, c.w, c.h, l.angle);
                // Rounding may put a pixel this close to a limit on either side of it, and at the
                // front itself the result jumps from background to glow colour.
                if (std::abs(t - front) < 2e-3 || std::abs(t - front - kBand) < 2e-3) continue;  // on an edge
                ++checked;
                for (int ch = 0; ch < 4; ++ch) {
                    const double src = in.at(x, y, ch) / 255.0;
                    // A pixel beyond the band keeps its source value. Inside the band the glow is
                    // pure "_Color" at the front and fades linearly to the source: 0.04 past the
                    // front it is an even mix of the two.
                    double burnt = src;
                    if (t < front)
                        burnt = bg[ch];
                    else if (t < front + kBand)
                        burnt = col[ch] + (src - col[ch]) * (t - front) / kBand;
                    // The opacity blends the wiped result over the source instead of scaling the
                    // output alpha: at progress 1 and opacity 0.25 a pixel is three quarters
                    // source and one quarter background.
                    const double want = src + (burnt - src) * l.alpha;
                    ASSERT_NEAR(out.at(x, y, ch), want * 255.0, 1.5) << "pixel " << x << "," << y << " channel " << ch;
                }
            }
        // Keeps the edge exclusion from hollowing out the test: of 960 pixels more than 864 must
        // have been compared.
        EXPECT_GT(checked, c.w * c.h * 9 / 10);
    }
}

TEST(BurningWipe, TheThresholdRoughensTheFrontWithinItsBounds) {
    // f = t + 0.1 threshold (n - 0.5) with n in [0, 1]: a pixel with t < front - a has burnt, one with
    // t >= front + b + a is kept, a = 0.05 |threshold|; between them the noise decides, so the
    // front is no longer straight, and it moves with the seed and the evolution.
    struct Case {
        double threshold, progress, angle, seed, evolution, scale;
        orvik::Vector4 position, stretch;
    };
    // Both signs of the threshold, with different directions, noise scales and stretches. For the
    // first case a = 0.15 and the front lies at 0.5, so pixels below t = 0.35 must be burnt and
    // those from 0.73 on must be kept.
    const Case cases[] = {
        {3, 0.5, 0, 0, 15.1, 1, {0, 0, 0, 0}, {1, 1, 0, 0}},
        {-5, 0.4, 90, 2, 0, 0.5, {0.1f, 0.2f, 0, 0}, {1, 1, 0, 0}},
        {5, 0.6, 30, -7, 40, 0.3, {0, 0, 0, 0}, {0.5f, 2, 0, 0}},
    };
    const int w = 48, h = 48;
    // A flat grey makes each pixel's state readable from its colour alone, whatever its place in
    // the picture.
    const Image in = MakeImage(w, h, [](int, int) -> std::array<int, 4> { return {200, 200, 200, 255}; });
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + " seed " + std::to_string(c.seed));
        Look l;
        l.threshold = c.threshold;
        l.progress = c.progress;
        l.angle = c.angle;
        l.seed = c.seed;
        l.evolution = c.evolution;
        l.scale = c.scale;
        l.position = c.position;
        l.stretch = c.stretch;
        // Opaque blue, so that a burnt pixel reads red 0 and blue 255.
        l.background = {0, 0, 1, 1};
        const Image out = Render(l, in);
        const double a = 0.05 * std::abs(c.threshold), front = Front(c.progress, c.threshold);
        int burntBeyondStraight = 0, keptBeforeStraight = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double t = WipeT(x, y, w, h, c.angle);
                // A glowing pixel cannot pass for a burnt one: its red runs from about 197 at the
                // front to the 200 of the source and never reaches 0.
                const bool burnt = out.at(x, y, 2) == 255 && out.at(x, y, 0) == 0;
                const bool kept = out.at(x, y, 0) == 200 && out.at(x, y, 2) == 200;
                // The small margin keeps rounding at the exact bounds out of the two assertions.
                if (t < front - a - 1e-3) { ASSERT_TRUE(burnt) << x << "," << y; }
                if (t >= front + kBand + a + 1e-3) { ASSERT_TRUE(kept) << x << "," << y; }
                // Against the straight front of the same progress without noise.
                if (burnt && t >= front) ++burntBeyondStraight;
                // Glowing pixels count here too, as they lie ahead of the front. A straight front
                // would leave both counters at zero, so a positive sum shows that the noise took
                // part.
                if (!burnt && t < front) ++keptBeforeStraight;
            }
        EXPECT_GT(burntBeyondStraight + keptBeforeStraight, 0) << "the noise moved no pixel across the front";
        // Only the seed differs from the first render. A pixel that switches between burnt and
        // kept changes by 200 in red, so the limit of 100 asks for a real change of state and not
        // for rounding.
        Look seeded = l;
        seeded.seed += 3.7;
        EXPECT_GT(MaxDifference(Render(seeded, in), out), 100) << "the seed moves the noise";
        Look evolved = l;
        evolved.evolution += 2.5;
        EXPECT_GT(MaxDifference(Render(evolved, in), out), 100) << "the evolution moves the noise";
    }
}

// Checks the values handed to the shader rather than the picture. The negative threshold matters
// here, because the bounds used above depend only on its magnitude and would not show a lost sign.
TEST(BurningWipe, OneRenderDrawsPassZeroWithTheValuesSet) {
    auto e = MakeLoaded("5_46_0");
    Look l;
    l.progress = 0.25;
    l.threshold = -1.5;
    l.evolution = 7;
    l.seed = 3;
    l.scale = 2;
    l.angle = 120;
    l.alpha = 0.75;
    l.position = {0.1f, 0.2f, 0, 0};
    l.stretch = {2, 3, 0, 0};
    Apply(*e, l);
    // Created before the render, so that the draw happens while the recorder exists.
    DrawRecorder rec;
    RenderRoot(*e, Picture());
    // Has to abort on a wrong count, since everything below reads the first record.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_5_46_0_BurningWipe");
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_FLOAT_EQ(rec[0].Float("_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Threshold"), -1.5f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Evolution"), 7.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Seed"), 3.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Scale"), 2.0f);
    // The angle arrives in degrees; any conversion to radians is left to the shader.
    EXPECT_FLOAT_EQ(rec[0].Float("_Angle"), 120.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Alpha"), 0.75f);
    EXPECT_EQ(rec[0].Vector("_Position"), l.position);
    EXPECT_EQ(rec[0].Vector("_Stretch"), l.stretch);
    // Both colours come from the defaults of Look, which Apply also sets.
    EXPECT_EQ(rec[0].Vector("_Color"), orvik::Vector4(0.772f, 0.227f, 0.106f, 1.0f));
    EXPECT_EQ(rec[0].Vector("_BackgroundColor"), orvik::Vector4(0.2f, 0.4f, 0.9f, 1.0f));
}

}  // namespace
}  // namespace burning_wipe_test
