// Tone curve 3_49_0: schema, the signed squared weights it sends, and its pixels against the
// curve written in its shader's header.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat3_colour/3_49_ToneCurve/ETEffect_3_49_0_ToneCurve.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace tone_curve_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(ToneCurve, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The expected defaults are in parsed form, not as declared: the empty texture default reads
    // "null", "0.0" reads "0" and "1.0" reads "1".
    ExpectKeySpec({"3_49_0", &ET::ETEffect_3_49_0_ToneCurve::GetEffectDescription, "<3_49_0>[阶调曲线]", 20221024,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Highlight", ETParamType::Double, "0", "高光", Style::Slider, -1, 1},
                    {"_Luma", ETParamType::Double, "0", "光", Style::Slider, -1, 1},
                    {"_Shadow", ETParamType::Double, "0", "阴影", Style::Slider, -1, 1},
                    {"_DarkCorner", ETParamType::Double, "0", "暗", Style::Slider, -1, 1},
                    {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1}}});
}

// The fields stand in the order of the components of "_Weight", so a brace list of sliders lines
// up with the vector expected from it.
struct Sliders {
    double luma, highlight, shadow, dark;
};

void SetSliders(ET::ETEffect& e, const Sliders& s) {
    SetDouble(e, "_Luma", s.luma);
    SetDouble(e, "_Highlight", s.highlight);
    SetDouble(e, "_Shadow", s.shadow);
    SetDouble(e, "_DarkCorner", s.dark);
}

// "_Weight" = (sign(L) L², sign(H) H², sign(S) S², sign(D) D²).
TEST(ToneCurve, SendsTheSignedSquaresOfItsSliders) {
    struct Case {
        Sliders s;
        orvik::Vector4 weight;
    };
    // The third case gives each component a different size, so two swapped sliders can't pass; the
    // negative entries fail if a sign gets lost in the squaring.
    const Case cases[] = {
        {{-0.5, 0, 0, 0}, {-0.25f, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0.5, -1, 0.3, -0.2}, {0.25f, -1, 0.09f, -0.04f}},
        {{0, 0.9, -0.7, 1}, {0, 0.81f, -0.49f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s.luma) + " " + std::to_string(c.s.highlight));
        auto e = MakeLoaded("3_49_0");
        SetSliders(*e, c.s);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(4, 4, {100, 100, 100, 255}));
        // ASSERT leaves the test on a mismatch, so rec[0] is read only when exactly one draw was
        // recorded.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_49_0_ToneCurve");
        const orvik::Vector4 w = rec[0].Vector("_Weight");
        EXPECT_NEAR(w.x, c.weight.x, 1e-6);
        EXPECT_NEAR(w.y, c.weight.y, 1e-6);
        EXPECT_NEAR(w.z, c.weight.z, 1e-6);
        EXPECT_NEAR(w.w, c.weight.w, 1e-6);
    }
}

// The curve: zones at 0.6 (light), 0.8 (highlights), 0.4 (shadows), 0.2 (dark), each a bump
// (1 - t²)² of half width 0.2, scaled by 0.25 and the weight; mixed with the input by opacity.
double Zone(double x, double centre) {
    // t is the distance from the centre in half widths. The cut at 0 has to come before the
    // squaring: at a distance of 0.4, t is 2 and 1 - t² is -3, which would square to 9 instead of
    // leaving the pixel alone.
    const double t = (x - centre) / 0.2, u = std::max(1 - t * t, 0.0);
    return u * u;
}
double Curve(double x, const Sliders& s) {
    // The signed square is worked out again here rather than taken from the effect, so an error
    // there can't hide in the expected pixels.
    auto sq = [](double v) { return v < 0 ? -v * v : v * v; };
    // The centres lie one half width apart, so at a centre only its own zone acts, and between two
    // centres both do. At x = 0.7 the light and highlight zones each give 0.75² = 0.5625; with
    // both sliders at 1 the shift is 1.125 and the result 0.98125.
    const double shift = sq(s.luma) * Zone(x, 0.6) + sq(s.highlight) * Zone(x, 0.8) + sq(s.shadow) * Zone(x, 0.4) +
                         sq(s.dark) * Zone(x, 0.2);
    // The clamp matters near the ends: a highlight slider of 1 at x = 0.8 would reach 1.05, and a
    // dark slider of -1 at x = 0.2 would reach -0.05.
    return std::clamp(x + 0.25 * shift, 0.0, 1.0);
}

// Row 0 is grey from 2 to 254 in steps of 4. Rows 1 and 2 carry a different value in each channel
// and alphas of 120 and 180, which shows that the curve works on each channel by itself and leaves
// alpha alone.
Image GreyAndColourRamp() {
    return MakeImage(64, 3, [](int x, int y) -> std::array<int, 4> {
        const int v = x * 4 + 2;
        if (y == 0) return {v, v, v, 255};
        return {v, 255 - v, (v * 3) % 256, 60 + y * 60};
    });
}

TEST(ToneCurve, PixelsFollowTheCurve) {
    // All sliders at zero must give back the input; the next four rows move one zone each, and the
    // last two mix zones of both signs.
    const Sliders sliders[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0.6, 0},
                               {0, 0, 0, -0.8}, {0.5, 0.5, -0.5, 0.7}, {-1, 1, -1, 1}};
    for (const Sliders& s : sliders) {
        for (const double opacity : {1.0, 0.4}) {
            SCOPED_TRACE(std::to_string(s.luma) + " " + std::to_string(s.highlight) + " " + std::to_string(s.shadow) +
                         " " + std::to_string(s.dark) + " opacity " + std::to_string(opacity));
            auto e = MakeLoaded("3_49_0");
            SetSliders(*e, s);
            SetDouble(*e, "_Opacity", opacity);
            for (const Image& in : {GreyAndColourRamp(), GradientFixture()}) {
                const Image want = MapPixels(in, [&](const Rgba& p) {
                    Rgba r = p;
                    // Opacity moves each channel that share of the way to its curve value, so 0.4
                    // applies 40% of the shift. The loop stops before alpha, which keeps its input
                    // value.
                    for (size_t k = 0; k < 3; ++k) r[k] = p[k] + (Curve(p[k], s) - p[k]) * opacity;
                    return r;
                });
                // One byte step of difference is allowed for rounding to 8 bits.
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
            }
        }
    }
}

// Hand-computed: a light weight of 1 at 0.6 lifts it by 0.25; a dark weight of -1 at 0.2 sinks it
// to 0; black and white stay whatever the weights.
TEST(ToneCurve, HandComputedPixels) {
    struct Case {
        Sliders s;
        int in, out;
    };
    // 153 is 0.6, and 0.85 * 255 = 216.75 rounds to 217. 51 is 0.2, which sinks below zero and
    // clamps to 0. Black and white lie a full half width from the nearest centre, where the bump
    // has just reached 0.
    const Case cases[] = {{{1, 0, 0, 0}, 153, 217},  {{0, 0, 0, -1}, 51, 0},  {{1, 1, 1, 1}, 0, 0},
                          {{-1, -1, -1, -1}, 255, 255}, {{0, 0.5, 0, 0}, 204, 220}};  // 0.8 + 0.25 * 0.25
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto e = MakeLoaded("3_49_0");
        SetSliders(*e, c.s);
        EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {c.in, c.in, c.in, 255})), Flat(4, 4, {c.out, c.out, c.out, 255})),
                  1);
    }
}

}  // namespace
}  // namespace tone_curve_test
