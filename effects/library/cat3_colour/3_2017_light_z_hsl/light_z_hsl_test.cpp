// HSL adjustment 3_2017_0: schema, the whole-picture and per-hue-range adjustments against a CPU
// reference of the documented formula, pure colours by hand, and the identity at zero.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_2017_light_z_hsl/ETEffect_3_2017_0_light_z_hsl.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace light_z_hsl_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Vector4;

// The order is that of HslSettings::ranges and of the first eight centres in HslReference, because
// one index addresses all three. Moving a key here without moving the others would send a range's
// values to the wrong uniform.
const char* const kRangeKeys[8] = {"_IntensityRed",  "_IntensityOrange", "_IntensityYellow", "_IntensityGreen",
                                   "_IntensityCyan", "_IntensityBlue",   "_IntensityPurple", "_IntensityMagenta"};

TEST(LightZHsl, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2017_0", &ET::ETEffect_3_2017_0_light_z_hsl::GetEffectDescription, "<3_2017_0>[LightZHSL]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Vector4, "(0, 0, 0, 0)", "RGB"},
                           {"_IntensityRed", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Red"},
                           {"_IntensityOrange", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Orange"},
                           {"_IntensityYellow", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Yellow"},
                           {"_IntensityGreen", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Green"},
                           {"_IntensityCyan", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Cyan"},
                           {"_IntensityBlue", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Blue"},
                           {"_IntensityPurple", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Purple"},
                           {"_IntensityMagenta", ETParamType::Vector4, "(0, 0, 0, 0)", "Hue_Magenta"}}});
}

// One full set of adjustments. Each triple holds hue, saturation and lightness: a hue of 1 turns
// by 60 degrees, while saturation and lightness are relative changes in which 0 means none.
struct HslSettings {
    const char* name;
    // Applied at full strength whatever the pixel's chroma, so unlike the ranges it also lightens
    // or darkens greys.
    std::array<double, 3> global;
    std::array<std::array<double, 3>, 8> ranges;  // red .. magenta
};

// Writes all nine vectors, zeros included, so nothing depends on the schema defaults. The fourth
// component is 0 throughout.
void SetHsl(ET::ETEffect& e, const HslSettings& s) {
    SetVector(e, "_Intensity", Vector4(float(s.global[0]), float(s.global[1]), float(s.global[2]), 0));
    for (size_t i = 0; i < 8; ++i)
        SetVector(e, kRangeKeys[i], Vector4(float(s.ranges[i][0]), float(s.ranges[i][1]), float(s.ranges[i][2]), 0));
}

// The range centres in turns; the pixel's hue falls between two of them (magenta wraps to red).
Rgba HslReference(const Rgba& p, const HslSettings& s) {
    // The spacing is uneven: 1/12 of a turn from red to yellow and from blue to magenta, 1/6
    // elsewhere. The ninth entry is red again at 1, which closes the last interval.
    const double centres[9] = {0, 1.0 / 12, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 5.0 / 6, 1};
    const auto hsl = RgbToHsl(p[0], p[1], p[2]);
    // Scales the range adjustments, so a pure colour takes them in full and a grey, with chroma 0,
    // takes only the global one.
    const double chroma = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    std::array<double, 3> a = s.global;
    for (size_t i = 0; i < 8; ++i) {
        // The intervals are half open, so a hue exactly on a centre falls in the interval that
        // starts there, and a hue in [0, 1) matches one interval only.
        if (hsl[0] < centres[i] || hsl[0] >= centres[i + 1]) continue;
        // Share of the upper neighbour. Hue 0.125 lies midway between orange (1/12) and yellow
        // (1/6), so wb is 0.5 and both count half; on a centre wb is 0 and the neighbour has no
        // effect.
        const double wb = (hsl[0] - centres[i]) / (centres[i + 1] - centres[i]);
        const auto& va = s.ranges[i];
        // The modulo pairs magenta, index 7, with red, index 0.
        const auto& vb = s.ranges[(i + 1) % 8];
        for (size_t k = 0; k < 3; ++k) a[k] += chroma * ((1 - wb) * va[k] + wb * vb[k]);
    }
    // Yellow at 1/6 with a hue value of 1 becomes 1/3, which is green.
    const double h = hsl[0] + a[0] / 6;
    const double sat = std::clamp(hsl[1] * (1 + a[1]), 0.0, 1.0);
    // Positive values close part of the gap to white, negative ones scale towards black: 0.5
    // becomes 0.75 with +0.5 and 0.3 with -0.4. The result stays in 0..1 only while a[2] is within
    // -1..1.
    const double l = a[2] >= 0 ? hsl[2] + a[2] * (1 - hsl[2]) : hsl[2] * (1 + a[2]);
    // Subtracting the floor wraps the hue both ways, so -0.08 becomes 0.92.
    const auto rgb = HslToRgb(h - std::floor(h), sat, l);
    return {rgb[0], rgb[1], rgb[2], p[3]};
}

// Every hue in steps across the rows, saturation and lightness down the columns, greys in the
// last column.
Image HueFixture() {
    // The eleven hues, from 0.01 to about 0.92, put at least one column in each of the eight
    // intervals of HslReference. Down the rows saturation falls from 1 to 0.3, lightness rises
    // from 0.3 to 0.72 and alpha drops from 255 to 115.
    return MakeImage(12, 8, [](int x, int y) -> std::array<int, 4> {
        if (x == 11) return {y * 36, y * 36, y * 36, 255};
        const auto rgb = HslToRgb(x / 11.0 + 0.01, 1.0 - y * 0.1, 0.3 + y * 0.06);
        return {int(std::lround(rgb[0] * 255)), int(std::lround(rgb[1] * 255)), int(std::lround(rgb[2] * 255)), 255 - y * 20};
    });
}

// Omitted triples are zero-initialised, so "red hue" sets range 0 alone and "green and blue" sets
// indices 3 and 5. The last entry makes both neighbours of any hue non-zero and adds a global
// part.
const HslSettings kSettings[] = {
    {"global hue", {0.5, 0, 0}, {}},
    {"global desaturate and darken", {0, -0.6, -0.4}, {}},
    {"global saturate and lighten", {0, 0.7, 0.3}, {}},
    {"red hue", {}, {{{1, 0, 0}}}},
    {"green and blue", {}, {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0.8, 0.2}, {0, 0, 0}, {-0.5, 0, -0.5}}}},
    {"every range", {0.1, -0.1, 0.05},
     {{{0.3, 0.2, -0.2}, {-0.4, 0.5, 0.1}, {0.2, -0.7, 0.3}, {-0.1, 0.3, -0.3}, {0.6, 0.1, 0.2}, {-0.3, -0.2, 0.4}, {0.5, 0.6, -0.1},
       {-0.6, -0.4, 0.2}}}},
};

TEST(LightZHsl, PixelsFollowTheWholeAndPerRangeAdjustments) {
    for (const HslSettings& s : kSettings) {
        SCOPED_TRACE(s.name);
        auto e = MakeLoaded("3_2017_0");
        SetHsl(*e, s);
        for (const Image& in : {GradientFixture(), HueFixture()})
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return HslReference(p, s); })), 1);
    }
}

// One flat input colour with a single range vector set; the global vector and the other seven
// ranges keep their defaults.
struct PureColourCase {
    const char* name;
    std::array<int, 3> in;
    size_t range;  // the range vector that is set
    std::array<double, 3> value;
    std::array<int, 3> want;
};

// By hand: a range centre belongs to that range alone; greys have no hue range.
TEST(LightZHsl, PureColoursByHand) {
    // Blue has lightness 0.5, and +0.5 closes half the gap to 1, giving 0.75 and so 128, 128, 255.
    // Cyan without saturation keeps lightness 0.5, which is 128 in all channels.
    const PureColourCase cases[] = {
        {"red darkened to black by the red range", {255, 0, 0}, 0, {0, 0, -1}, {0, 0, 0}},
        {"red untouched by the orange range", {255, 0, 0}, 1, {1, 1, -1}, {255, 0, 0}},
        {"yellow turned 60 degrees to green by its range", {255, 255, 0}, 2, {1, 0, 0}, {0, 255, 0}},
        {"blue lightened halfway to white", {0, 0, 255}, 5, {0, 0, 0.5}, {128, 128, 255}},
        {"cyan desaturated to its grey", {0, 255, 255}, 4, {0, -1, 0}, {128, 128, 128}},
        {"grey untouched by the red range", {128, 128, 128}, 0, {0.5, 1, 1}, {128, 128, 128}},
    };
    for (const PureColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("3_2017_0");
        SetVector(*e, kRangeKeys[c.range], Vector4(float(c.value[0]), float(c.value[1]), float(c.value[2]), 0));
        const Image out = RenderRoot(*e, Flat(8, 8, {c.in[0], c.in[1], c.in[2], 255}));
        // Compares red, green and blue of one inner pixel; alpha is left out.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(out.at(4, 4, k), c.want[static_cast<size_t>(k)], 1) << "channel " << k;
    }
}

TEST(LightZHsl, AllZeroKeepsTheInput) {
    auto e = MakeLoaded("3_2017_0");
    SetHsl(*e, HslSettings{"zero", {}, {}});
    for (const Image& in : {GradientFixture(), HueFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace light_z_hsl_test
