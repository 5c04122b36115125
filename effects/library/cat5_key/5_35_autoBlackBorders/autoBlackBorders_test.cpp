// Auto black borders 5_35_0: schema, the band ends and the strength it works out for the shader,
// the pass by "_Invert", and the bars' pixels against a CPU reference and by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_35_autoBlackBorders/ETEffect_5_35_0.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace auto_black_borders_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using ET::ETParamType;

const char* const kShader = "ETEffect_5_35_0_MX自动黑边";

// Defaults are compared as they read back, not as they were declared: the colour text "0,0,0,0"
// becomes "RGBA(0, 0, 0, 0)" and the empty texture default becomes "null".
TEST(AutoBlackBorders, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_35_0",
                          &ET::ETEffect_5_35_0_MX自动黑边::GetEffectDescription,
                          "<5_35_0>[MX][自动黑边]",
                          20240618,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Start", "20", "强度", -20, 100),
                           DoubleSlider("_Angle", "90", "角度", -720, 720),
                           {"_BackgroundColor", ETParamType::Color, "RGBA(0, 0, 0, 0)", "颜色"},
                           DoubleSlider("_Width", "1", "宽度", -2, 2),
                           DoubleSlider("_Offset", "0", "偏移", -2, 2),
                           DoubleSlider("_AngleA", "0", "角度", 0, 3600),
                           DoubleSlider("_FeatherA", "0", "羽化", 0, 100),
                           DoubleSlider("_Alpha", "1", "不透明度", 0, 1),
                           {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}}});
}

// Both fixtures render with one draw of the shader and no temporary left; opaque red bars change
// them.
TEST(AutoBlackBorders, RendersBothFixtures) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_35_0");
        // The default colour is fully transparent black; opaque red gives bars that must differ
        // from the fixture by more than 100 in some channel.
        SetColor(*e, "_BackgroundColor", {1, 0, 0, 1});
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is held
        // Stops the test on any other count, since rec[0] is read next.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_GT(MaxDifference(out, fixture), 100);
    }
}

// ---- what the shader is handed ------------------------------------------------------------------

TEST(AutoBlackBorders, BandEndsComeFromWidthAndOffset) {
    // Width and offset go in; startA and endA are the expected band ends, which come out in
    // reverse order for a negative width, as in the case -1, 0.5.
    struct Case {
        double width, offset, startA, endA;
    };
    // 0.5 - w / 2 + o and w / 2 + 0.5 + o.
    const Case cases[] = {{1, 0, 0, 1}, {0.5, 0.25, 0.5, 1.0}, {0, 0, 0.5, 0.5}, {2, -2, -2.5, -0.5},
                          {-1, 0.5, 1.5, 0.5}, {0.3, -0.1, 0.25, 0.55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.offset));
        // A new effect for each case, so no value is carried over from the one before.
        auto e = MakeLoaded("5_35_0");
        SetDouble(*e, "_Width", c.width);
        SetDouble(*e, "_Offset", c.offset);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        // Compared as floats with a few units of rounding allowed, because half the width is taken
        // in single precision: 0.3 with offset -0.1 has to come out as 0.25.
        EXPECT_FLOAT_EQ(rec[0].Float("_StartA"), static_cast<float>(c.startA));
        EXPECT_FLOAT_EQ(rec[0].Float("_EndA"), static_cast<float>(c.endA));
    }
}

// "_Start1" by the two segments -20..0 and 0..100 (s = 0 in the first), extrapolated beyond the
// slider, and the pass: 1 for every "_Invert" but 0, whatever pass was asked for.
TEST(AutoBlackBorders, StrengthMapsOntoTwoSegmentsAndInvertSelectsThePass) {
    // Expected "_Start1" for the strength s, once for "_Invert" 0 and once for every other value.
    struct Case {
        double s, plain, inverted;
    };
    // plain: -1 + 21 (s + 20) / 20 up to 0, then 20 + 51 s / 100; inverted: 141 - 21 (s + 20) / 20,
    // then 120 - 51 s / 100.
    const Case cases[] = {{-20, -1, 141}, {0, 20, 120},     {50, 45.5, 94.5},  {100, 71, 69},
                          {-10, 9.5, 130.5}, {200, 122, 18}, {-40, -22, 162}, {20, 30.2, 109.8}};
    for (const Case& c : cases)
        for (const int invert : {0, 1, 2, -1}) {
            SCOPED_TRACE(std::to_string(c.s) + " invert " + std::to_string(invert));
            auto e = MakeLoaded("5_35_0");
            // Values are set directly on the effect and DoBlit is called without a render around
            // it, which lets the test choose the pass index itself.
            e->SetupDoubleValue("_Start", ET::ETShaderFactory::P_Start, c.s);
            e->SetupIntegerValue("_Invert", ET::ETShaderFactory::P_Invert, invert);
            e->SetupUrlInputValue("_InputTex", ET::ETShaderFactory::P_InputTex, MakeTexture(GradientFixture()), "");
            auto out = MakeTarget(16, 16);
            orvik::gpu::DrawRecorder rec;
            // Asks for the opposite of the expected pass each time: pass 1 when not inverted, pass
            // 0 when inverted. A DoBlit that followed its argument would fail the pass check
            // below.
            EXPECT_EQ(e->DoBlit(0, 0, out, invert == 0 ? 1 : 0), ET::ETRenderStatus::Rendered);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, invert != 0 ? 1 : 0);
            // At strength 50 this is 20 + 25.5 = 45.5, or 120 - 25.5 = 94.5 inverted. At -40 the
            // first segment is carried on to -1 - 21 = -22, with no clamp.
            EXPECT_NEAR(rec[0].Float("_Start1"), invert == 0 ? c.plain : c.inverted, 1e-4);
        }
}

// ---- pixels ------------------------------------------------------------------------------------

Image ColourFixture() {
    // No channel leaves 0..255: red ends at 248, green at 7, and blue peaks at 155 + 93 = 248, so
    // the modulo never wraps. The upper half has alpha 160, which makes the comparison cover the
    // mixing of alpha too.
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        return {x * 8, 255 - y * 8, (x * 5 + y * 3) % 256, y < 16 ? 160 : 255};
    });
}

// One set of parameters for a reference case. The defaults are those of the schema except the
// colour, which is opaque black here so that the bars show.
struct Look {
    double start = 20, angle = 90, width = 1, offset = 0, angleA = 0, feather = 0, alpha = 1;
    int invert = 0;
    std::array<double, 4> color{0, 0, 0, 1};
};

// The strength curve written out a second time, apart from the effect's own code, so that the
// reference does not lean on what it checks. Both branches agree at 0 (20, or 120 inverted); -15
// gives -1 + 5.25 = 4.25.
double Start1Of(const Look& l) {
    const double s = l.start;
    if (l.invert == 0) return s <= 0 ? -1 + 21 * (s + 20) / 20 : 20 + 0.51 * s;
    return s <= 0 ? 141 - 21 * (s + 20) / 20 : 120 - 0.51 * s;
}

// Needs e0 and e1 to differ, as it divides by their distance; RampRef below sees to that. A
// quarter of the way along gives 0.0625 × 2.5 = 0.15625.
double SmoothStepRef(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}
// Without feather both edges coincide and the ramp becomes a hard step that is already 1 at t =
// e1.
double RampRef(double e0, double e1, double t) { return e1 > e0 ? SmoothStepRef(e0, e1, t) : (t >= e1 ? 1 : 0); }

// The colour's share at pixel (x, y) of a 32 x 32 target.
double CoverageRef(const Look& l, int x, int y) {
    // The two angles simply add up, in degrees: 20 and 25 turn the bars by 45.
    const double a = (l.angle + l.angleA) * 3.14159265358979 / 180;
    // Position along the band's direction, 0.5 at the centre of the picture. At 90 degrees it is
    // (y + 0.5) / 32, which puts the bars at top and bottom; at 0 degrees it is (x + 0.5) / 32,
    // which puts them left and right.
    const double t = ((x + 0.5) / 32 - 0.5) * std::cos(a) + ((y + 0.5) / 32 - 0.5) * std::sin(a) + 0.5;
    const double p1 = 0.5 - l.width / 2 + l.offset, p2 = l.width / 2 + 0.5 + l.offset;
    // Sorted because a negative width swaps the two ends.
    const double lo = std::min(p1, p2), hi = std::max(p1, p2);
    const double inside = t >= lo && t <= hi ? 1 : 0;
    // Each bar takes up to half of the band. Strength 20 gives "_Start1" 30.2 and so 0.151 of a
    // full band; from 100 upwards, after the clamp, the two bars meet in the middle.
    const double bar = std::clamp(Start1Of(l) / 100, 0.0, 1.0) * 0.5 * (hi - lo);
    const double f = l.feather / 1000;
    // Both ramps lie within the bars: the first fades out just before lo + bar, the second fades
    // in just after hi - bar. Feather thus softens the bars without reaching into the picture
    // between them. Outside the band there is no colour at all.
    const double bars = inside * std::max(1 - RampRef(lo + bar - f, lo + bar, t), RampRef(hi - bar, hi - bar + f, t));
    // Inverted, the colour goes to the part of the band between the bars.
    return (l.invert != 0 ? inside - bars : bars) * l.alpha;
}

Image Reference(const Image& in, const Look& l) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double k = CoverageRef(l, x, y);
        std::array<int, 4> px{};
        for (size_t c = 0; c < 4; ++c) {
            const double src = in.at(x, y, static_cast<int>(c)) / 255.0;
            // All four channels, alpha included, move towards the colour by the share k; k = 0
            // returns the source value exactly. Half a share of black over 255 gives 127.5,
            // rounded to 128.
            px[c] = static_cast<int>(std::lround((src + (l.color[c] - src) * k) * 255));
        }
        return px;
    });
}

// Writes every field of the Look, so a case does not depend on the effect's own defaults.
void Apply(ET::ETEffect& e, const Look& l) {
    SetDouble(e, "_Start", l.start);
    SetDouble(e, "_Angle", l.angle);
    SetDouble(e, "_Width", l.width);
    SetDouble(e, "_Offset", l.offset);
    SetDouble(e, "_AngleA", l.angleA);
    SetDouble(e, "_FeatherA", l.feather);
    SetDouble(e, "_Alpha", l.alpha);
    SetInt(e, "_Invert", l.invert);
    SetColor(e, "_BackgroundColor", {static_cast<float>(l.color[0]), static_cast<float>(l.color[1]),
                                     static_cast<float>(l.color[2]), static_cast<float>(l.color[3])});
}

TEST(AutoBlackBorders, BarsAgreeWithTheReference) {
    std::vector<std::pair<std::string, Look>> cases;
    // Each case starts from a fresh Look, and its lambda changes only what sets it apart.
    auto add = [&](const std::string& name, auto change) {
        Look l;
        change(l);
        cases.emplace_back(name, l);
    };
    add("defaults: transparent bars top and bottom", [](Look& l) { l.color = {0, 0, 0, 0}; });
    add("black letterbox at 50", [](Look& l) { l.start = 50; });
    add("pillarbox, red, half opacity", [](Look& l) { l.angle = 0; l.start = 80; l.color = {1, 0, 0, 1}; l.alpha = 0.5; });
    add("turned by both angles", [](Look& l) { l.angle = 20; l.angleA = 25; l.start = 60; l.color = {0, 0, 1, 1}; });
    // The band runs from 0.5 to 1.0, so the upper half stays untouched; each bar is 0.71 × 0.5 ×
    // 0.5 = 0.1775 thick.
    add("narrow band shifted", [](Look& l) { l.width = 0.5; l.offset = 0.25; l.start = 100; });
    add("feathered", [](Look& l) { l.start = 70; l.feather = 100; l.color = {0.2, 0.8, 0.4, 1}; });
    // "_Start1" is 4.25, so each bar is 0.02125 of the width, enough for one pixel column on each
    // side.
    add("negative strength", [](Look& l) { l.start = -15; l.angle = 0; });
    add("strength beyond the slider covers the band", [](Look& l) { l.start = 200; l.width = 0.6; });
    add("reversed at 100", [](Look& l) { l.invert = 1; l.start = 100; l.color = {1, 1, 0, 1}; });
    // "_Start1" is 109.8, clamped to a full half on each side, so nothing is left between the bars
    // to colour.
    add("reversed at 20 shows the picture", [](Look& l) { l.invert = 1; });
    add("reversed, feathered, turned", [](Look& l) { l.invert = 3; l.start = 90; l.feather = 60; l.angle = 0; });
    const Image in = ColourFixture();
    for (const auto& [name, look] : cases) {
        SCOPED_TRACE(name);
        auto e = MakeLoaded("5_35_0");
        Apply(*e, look);
        // Two steps of 255 are allowed for rounding between the shader and this double precision
        // model.
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), Reference(in, look)), 2);
    }
}

// By hand: "_Start" 50 gives "_Start1" 45.5, so each bar is 0.2275 of the 32 rows thick: the
// rows 0..6 and 25..31 turn red, the rows 7..24 keep the picture. Reversed, "_Start1" is
// 120 - 25.5 = 94.5: the bars are 0.4725 thick and only the rows 15 and 16 between them turn red.
TEST(AutoBlackBordersByHand, LetterboxRows) {
    const Image in = Flat(32, 32, {40, 90, 200, 255});
    for (const int invert : {0, 1}) {
        SCOPED_TRACE(invert);
        auto e = MakeLoaded("5_35_0");
        SetDouble(*e, "_Start", 50);
        SetInt(*e, "_Invert", invert);
        SetColor(*e, "_BackgroundColor", {1, 0, 0, 1});
        const Image out = RenderRoot(*e, in);
        for (int y = 0; y < 32; ++y) {
            // A row counts by its centre, (y + 0.5) / 32: row 6 lies at 0.203, within the bar of
            // 0.2275, and row 7 at 0.234, beyond it.
            const bool red = invert == 0 ? (y <= 6 || y >= 25) : (y == 15 || y == 16);
            // Red and blue are read in two different columns, so a bar has to run across the
            // picture.
            EXPECT_EQ(out.at(5, y, 0), red ? 255 : 40) << y;
            EXPECT_EQ(out.at(20, y, 2), red ? 0 : 200) << y;
        }
    }
}

}  // namespace
}  // namespace auto_black_borders_test
