// Colour mixing 3_48_0: schema, its schedule (two passes into two temporaries of the output's
// size, blended through 2_999_0 in "_BlendMode", the tint on top, at full opacity), its pixels
// against the formulas in its shader's header through the blend reference, and the blend's status.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/library/cat3_colour/3_48_ColorizePro/ETEffect_3_48_0_ColorizePro.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/StatusStandInTestSupport.h"
#include "support/EffectBlendReference.h"

namespace colorize_pro_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETRenderStatus;
using orvik::Color;
namespace ref = orvik::effect_reference;

// The expected defaults are in normalised form: the effect declares a colour as "1.0, 0.2667,
// 0.2667, 1.0" and the schema reports "RGBA(1, 0.2667, 0.2667, 1)", just as "1.0" is reported as
// "1".
TEST(ColorizePro, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_48_0", &ET::ETEffect_3_48_0_ColorizePro::GetEffectDescription, "<3_48_0>[彩色混合]", 20221024,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Shadow", ETParamType::Color, "RGBA(1, 0.2667, 0.2667, 1)", "阴影"},
                    {"_Midtone", ETParamType::Color, "RGBA(0.9569, 0.7059, 0.2745, 1)", "中间调"},
                    {"_Highlight", ETParamType::Color, "RGBA(0.9804, 0.9137, 0.3961, 1)", "高光"},
                    {"_Luma", ETParamType::Double, "1", "辉度", Style::Slider, 0, 2},
                    {"_Degree", ETParamType::Double, "1.5", "混合程度", Style::Slider, 0, 2},
                    {"_Threshold", ETParamType::Int, "1", "图层阈值", Style::Slider, 0, 1},
                    {"_Shadow_S", ETParamType::Double, "0.4", "阴影", Style::Slider, 0, 1},
                    {"_Highlight_S", ETParamType::Double, "0.7", "高光", Style::Slider, 0, 1},
                    {"_Feather", ETParamType::Double, "0.5", "羽化", Style::Slider, 0, 10},
                    {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                    {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, 1, 3},
                    {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                     {{"正常", "0"},
                      {"相加", "20"},
                      {"叠加", "30"},
                      {"正片叠底", "11"},
                      {"柔光", "31"},
                      {"强光", "32"},
                      {"亮光", "34"},
                      {"颜色加深", "13"}}},
                    {"_Strength", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1}}});
}

// The field defaults repeat those of the effect's schema, so Mix{} describes the effect as a host
// first gets it. The CPU reference reads the same struct that SetMix writes to the effect, which
// keeps both sides on equal inputs.
struct Mix {
    Color shadow{1.0f, 0.2667f, 0.2667f, 1.0f};
    Color midtone{0.9569f, 0.7059f, 0.2745f, 1.0f};
    Color highlight{0.9804f, 0.9137f, 0.3961f, 1.0f};
    double luma = 1, degree = 1.5;
    int threshold = 1;
    double shadowS = 0.4, highlightS = 0.7, feather = 0.5, opacity = 1, brightness = 1, strength = 1;
};

// Sets each parameter except the input texture, so a test does not lean on the schema defaults
// even when it passes Mix{}. The blend mode is a separate argument because the reference picks its
// blend by function pointer, not from Mix.
void SetMix(ET::ETEffect& e, const Mix& m, int mode) {
    SetColor(e, "_Shadow", m.shadow);
    SetColor(e, "_Midtone", m.midtone);
    SetColor(e, "_Highlight", m.highlight);
    SetDouble(e, "_Luma", m.luma);
    SetDouble(e, "_Degree", m.degree);
    SetInt(e, "_Threshold", m.threshold);
    SetDouble(e, "_Shadow_S", m.shadowS);
    SetDouble(e, "_Highlight_S", m.highlightS);
    SetDouble(e, "_Feather", m.feather);
    SetDouble(e, "_Opacity", m.opacity);
    SetDouble(e, "_Brightness", m.brightness);
    SetDouble(e, "_Strength", m.strength);
    SetInt(e, "_BlendMode", mode);
}

// Needs e0 and e1 to differ, since their distance is the divisor; the mixes in these tests all
// have a feather above 0. With the default shadow edge 0.375 to 0.425, x = 0.4 gives t = 0.5 and
// the result 0.5.
double Smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// The clamp comes after the gain, so with luma 1.4 a grey of 0.8 reaches 1.12 and counts as 1.
// Both passes use this value.
double LumaOf(const Rgba& p, const Mix& m) { return std::clamp(Luma601(p[0], p[1], p[2]) * m.luma, 0.0, 1.0); }

// Pass 0: the tone colour of the pixel's luma (soft edges of half width feather / 20 at the
// shadow and highlight thresholds), brightened and mixed into the input by degree / 2.
Rgba Tint(const Rgba& p, const Mix& m) {
    const double y = LumaOf(p, m), f = m.feather * 0.05;
    const double ws = 1 - Smoothstep(m.shadowS - f, m.shadowS + f, y);
    const double wh = Smoothstep(m.highlightS - f, m.highlightS + f, y);
    // The midtone takes what the other two weights leave, so the sum is at least 1 and is safe to
    // divide by. With shadow threshold 0.8, highlight threshold 0.3 and feather 1, a luma of 0.5
    // has ws = wh = 1 and wm = 0; the sum 2 then makes the tone an even mix of shadow and
    // highlight.
    const double wm = std::max(1 - ws - wh, 0.0), sum = ws + wm + wh;
    auto tone = [&](double s, double mid, double h) { return (ws * s + wm * mid + wh * h) / sum; };
    const double tr = tone(m.shadow.r, m.midtone.r, m.highlight.r), tg = tone(m.shadow.g, m.midtone.g, m.highlight.g),
                 tb = tone(m.shadow.b, m.midtone.b, m.highlight.b), ta = tone(m.shadow.a, m.midtone.a, m.highlight.a);
    // The degree runs to 2, so the default 1.5 gives k = 0.75, and 2 replaces the input by the
    // brightened tone altogether.
    const double k = std::clamp(m.degree / 2, 0.0, 1.0);
    auto ch = [&](double in, double t) { return std::clamp(in + (t * m.brightness - in) * k, 0.0, 1.0); };
    // Opacity acts on the alpha alone, together with the tone colour's own alpha; the blend later
    // turns that alpha into coverage.
    return {ch(p[0], tr), ch(p[1], tg), ch(p[2], tb), p[3] * ta * std::clamp(m.opacity, 0.0, 1.0)};
}
// Pass 1: the input moved towards its grey luma by strength when the threshold switch is on.
Rgba Base(const Rgba& p, const Mix& m) {
    // With the switch off the strength has no effect and the base is the untouched input.
    if (m.threshold == 0) return p;
    const double y = LumaOf(p, m), k = std::clamp(m.strength, 0.0, 1.0);
    return {p[0] + (y - p[0]) * k, p[1] + (y - p[1]) * k, p[2] + (y - p[2]) * k, p[3]};
}

ref::RGBA ToRef(const Image& img, int x, int y) {
    return {img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0, img.at(x, y, 3) / 255.0};
}

// The two passes as their 8-bit temporaries hold them, blended (tint on top) by the reference.
Image Expected(const Image& in, const Mix& m, ref::RGBA (*blend)(const ref::PixelInputs&)) {
    // Both layers become whole 8-bit images before they are blended. Blending the unrounded values
    // instead would leave out the rounding that the effect's temporaries bring in.
    const Image top = MapPixels(in, [&](const Rgba& p) { return Tint(p, m); });
    const Image bottom = MapPixels(in, [&](const Rgba& p) { return Base(p, m); });
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        ref::PixelInputs px;
        px.top = ToRef(top, x, y);
        px.bottom = ToRef(bottom, x, y);
        px.opacity = 1;
        const ref::RGBA r = blend(px);
        return {int(std::lround(r.r * 255)), int(std::lround(r.g * 255)), int(std::lround(r.b * 255)),
                int(std::lround(r.a * 255))};
    });
}

// The 64 columns run from 1 to 253 in steps of 4, so the grey row crosses both default thresholds,
// at about 102 and 179. Row 0 is opaque; rows 1 and 2 are coloured, with alpha 180 and 240, so
// that the blends also meet partial coverage. Green wraps round: v = 53 gives 265 % 256 = 9.
Image ToneRamp() {
    return MakeImage(64, 3, [](int x, int y) -> std::array<int, 4> {
        const int v = 4 * x + 1;
        if (y == 0) return {v, v, v, 255};
        return {v, (v * 5) % 256, 255 - v, 120 + 60 * y};
    });
}

// Ties a "_BlendMode" value to the shader name expected in the draw record and to the reference
// function that computes the same blend.
struct ModeCase {
    int mode;
    const char* member;
    ref::RGBA (*blend)(const ref::PixelInputs&);
};
// Four of the eight modes in the schema's list; a mode added here needs both its shader name and a
// reference function.
const ModeCase kModes[] = {
    {0, "ETEffect_2_0_1_normal", &ref::NormalAlpha},
    {11, "ETEffect_2_11_0_blendMultiply", &ref::SeparableOf<11>},
    {30, "ETEffect_2_30_0_blendOverlay", &ref::SeparableOf<30>},
    {20, "ETEffect_2_20_1_blendAdd", &ref::AddAlpha},
};

// Pass 0 into one temporary, pass 1 into another, both of the output's size, then the mode's
// member draws them (tint top, base bottom, opacity 1) into the output.
TEST(ColorizePro, TwoTemporariesBlendedInTheChosenMode) {
    for (const ModeCase& k : kModes) {
        SCOPED_TRACE(k.mode);
        // A new effect for each mode, so the cached blend found at the end was made by this mode's
        // render.
        auto e = MakeLoaded("3_48_0");
        SetMix(*e, Mix{}, k.mode);
        // The input is 64 x 3 and the output 40 x 24, so the size checks below can tell
        // temporaries sized by the output from ones sized by the input.
        SetTexture(*e, "_InputTex", MakeTexture(ToneRamp()));
        auto out = MakeTarget(40, 24);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // An ASSERT, because the lines below index the record up to rec[2].
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_48_0_ColorizePro");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[1].shader, "ETEffect_3_48_0_ColorizePro");
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_EQ(rec.Targets(out.get()).size(), 2u);
        for (int i : {0, 1}) {
            EXPECT_NE(rec[i].target.id, out.get());
            EXPECT_EQ(rec[i].target.width, 40);
            EXPECT_EQ(rec[i].target.height, 24);
        }
        EXPECT_EQ(rec[2].shader, k.member);
        EXPECT_EQ(rec[2].target.id, out.get());
        // The order of the layers matters: with the two swapped, normal blend would lay the opaque
        // base over the tint and hide it.
        EXPECT_EQ(rec[2].Texture("_InputTexTop").id, rec[0].target.id);
        EXPECT_EQ(rec[2].Texture("_InputTexBottom").id, rec[1].target.id);
        EXPECT_FLOAT_EQ(rec[2].Float("_Opacity"), 1.0f);
        EXPECT_TRUE(e->GetCacheEffect("2_999_0"));
    }
}

TEST(ColorizePro, PixelsFollowThePassesAndTheBlend) {
    // Feather 3 gives a half width of 0.15, so the shadow edge runs from 0.25 to 0.55 and the
    // highlight edge from 0.55 to 0.85. The midtone's alpha of 0.8 makes the tint partly
    // transparent there.
    Mix cool;
    cool.shadow = Color(0.1f, 0.2f, 0.6f, 1);
    cool.midtone = Color(0.3f, 0.7f, 0.5f, 0.8f);
    cool.highlight = Color(1, 0.95f, 0.8f, 1);
    cool.degree = 1;
    cool.feather = 3;
    cool.strength = 0.5;
    // Copied after cool is complete, so it keeps those colours, the degree and the feather. The
    // strength of 0.5 comes along too but does nothing, as the threshold switch is turned off.
    Mix bright = cool;
    bright.luma = 1.4;
    bright.brightness = 1.8;
    bright.threshold = 0;
    bright.opacity = 0.6;
    bright.shadowS = 0.2;
    bright.highlightS = 0.85;
    Mix crossed;  // thresholds crossed: shadow and highlight weights overlap
    crossed.shadowS = 0.8;
    crossed.highlightS = 0.3;
    crossed.degree = 2;
    crossed.feather = 1;
    for (const Mix& m : {Mix{}, cool, bright, crossed}) {
        for (const ModeCase& k : kModes) {
            SCOPED_TRACE(std::to_string(k.mode) + " luma " + std::to_string(m.luma) + " degree " + std::to_string(m.degree));
            auto e = MakeLoaded("3_48_0");
            SetMix(*e, m, k.mode);
            // Both pictures go through the same effect one after the other, so the second render
            // must not keep anything of the first. Two levels of difference are allowed because
            // each pixel is rounded in the temporaries and again in the output.
            for (const Image& in : {ToneRamp(), GradientFixture()})
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), Expected(in, m, k.blend)), 2);
        }
    }
}

// By hand: a mid grey 0.5 with the defaults lies between the thresholds, away from the feather
// (0.4 + 0.025 < 0.5 < 0.7 - 0.025): the tint is 0.25 in + 0.75 midtone; the base is the grey
// itself; normal blend shows the tint.
TEST(ColorizePro, MidGreyByHand) {
    auto e = MakeLoaded("3_48_0");
    SetMix(*e, Mix{}, 0);
    const double g = 128 / 255.0;
    // The factor 0.75 is the default degree 1.5 halved. Red is 0.25 x 128 + 0.75 x 0.9569 x 255 =
    // 215, and in the same way green is 167 and blue 84.
    const std::array<int, 4> want{int(std::lround((0.25 * g + 0.75 * 0.9569) * 255)),
                                  int(std::lround((0.25 * g + 0.75 * 0.7059) * 255)),
                                  int(std::lround((0.25 * g + 0.75 * 0.2745) * 255)), 255};
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {128, 128, 128, 255})), Flat(4, 4, want)), 1);
}

// The effect answers the blend's status.
TEST(ColorizePro, ReturnsTheBlendsStatus) {
    for (const ETRenderStatus status : {ETRenderStatus::RenderingError, ETRenderStatus::UnRender}) {
        const auto reg = BindStatusStandIn("2_11_0", status);
        auto e = MakeLoaded("3_48_0");
        SetMix(*e, Mix{}, 11);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {100, 100, 100, 255})));
        auto out = MakeTarget(4, 4);
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), status);
        // The temporaries must go back even when the blend reports no picture; a return before the
        // releases would leave two held.
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace
}  // namespace colorize_pro_test
