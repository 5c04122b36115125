// Starry sky 6_10_0: schema; no star above a highlight of 1; stars only add light, differ by seed
// and repeat for equal settings; brighter stars give more light; a CPU copy of the sky on one
// setting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "effects/library/cat6_generate/static/6_10_starField/ETEffect_6_10_0_starField.h"
#include "effects/library/cat6_generate/testing/StaticNoiseTestSupport.h"

namespace star_field_test {
namespace {

using namespace cat6noise;
using ET::ETParamType;

TEST(StarField, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"6_10_0", &ET::ETEffect_6_10_0_starField::GetEffectDescription, "<6_10_0>[星空]", 20240703,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 10},
                           {"_Brightness", ETParamType::Double, "0.0015", "亮度", Style::Slider, 0.0001, 0.03},
                           {"_Highlight", ETParamType::Double, "0.97", "高光", Style::Slider, 0.001, 2},
                           {"_Seed", ETParamType::Double, "0", "种子", Style::Slider, -360, 360},
                           {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360}}});
}

// Each call loads a fresh effect, so no setting carries over between skies; "_Offset" keeps its
// default. The numeric arguments are all doubles, so swapping two of them still compiles.
Image Sky(const Image& input, double highlight, double brightness, double seed, double angle = 0, double scale = 1) {
    auto e = MakeLoaded("6_10_0");
    SetDouble(*e, "_Highlight", highlight);
    SetDouble(*e, "_Brightness", brightness);
    SetDouble(*e, "_Seed", seed);
    SetDouble(*e, "_Angle", angle);
    SetDouble(*e, "_Scale", scale);
    return RenderRoot(*e, input);
}

// Sums every channel, alpha included, with its sign, so darkening in one place would cancel light
// in another. Both images must have the same size.
long Light(const Image& out, const Image& in) {
    long s = 0;
    for (size_t i = 0; i < out.px.size(); ++i) s += out.px[i] - in.px[i];
    return s;
}

// The brightness is the slider's maximum, so that even a single star would show.
TEST(StarField, AHighlightOfOneOrMoreLeavesThePicture) {
    for (const Image& input : {GradientFixture(), GreyChecker64()})
        for (const double highlight : {1.0, 1.5, 2.0}) EXPECT_EQ(Sky(input, highlight, 0.03, 3), input) << highlight;
}

TEST(StarField, StarsAddLightThatDependsOnSeedAndBrightness) {
    // A flat input has no variance of its own, so any variance in the result comes from the stars.
    const Image input = Flat(64, 64, {10, 20, 30, 255});
    const Image a = Sky(input, 0.5, 0.002, 0);
    EXPECT_EQ(Sky(input, 0.5, 0.002, 0), a);
    for (size_t i = 0; i < a.px.size(); ++i) ASSERT_GE(a.px[i], input.px[i]) << i;
    EXPECT_GT(Variance(a, 0), 10.0);
    const Image b = Sky(input, 0.5, 0.002, 11);
    EXPECT_GT(MaxDifference(a, b), 50);
    // Three times the brightness is only required to give more than twice the light, because
    // pixels near a star clip at full white.
    EXPECT_GT(Light(Sky(input, 0.5, 0.006, 0), input), Light(a, input) * 2);
    // Fewer cells hold a star at a higher highlight.
    EXPECT_LT(Light(Sky(input, 0.9, 0.002, 0), input), Light(a, input));
}

// The shader's sky computed on the CPU (single precision like the GPU) for one setting.
TEST(StarField, TheSkyMatchesItsFormula) {
    // Unequal sides, a fractional seed and a rotation make a swapped axis, a missing floor or a
    // wrong turn visible.
    const int w = 48, h = 32;
    const double highlight = 0.6, brightness = 0.004, seedValue = 5.7, angle = 30, scale = 2;
    const Image input = Flat(w, h, {0, 0, 0, 255});
    const Image out = Sky(input, highlight, brightness, seedValue, angle, scale);
    // The cell is 0.025 · 2 = 0.05 of the shorter side, here 1.6 pixels.
    const float side = 32.0f, cell = 0.025f * static_cast<float>(scale);
    const float a = static_cast<float>(angle * M_PI / 180.0);
    // 5.7 gives 5 · 7 = 35, and the four hashes of a cell use 35 to 38. The next seed starts at
    // 42, so neighbouring seeds share no hash.
    const int seed = static_cast<int>(std::floor(seedValue)) * 7;
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres measured from the middle in shorter sides: px runs to about ±0.73 and
            // py to about ±0.48, which keeps the cells square.
            const float px = ((x + 0.5f) / w - 0.5f) * w / side, py = ((y + 0.5f) / h - 0.5f) * h / side;
            const float rx = std::cos(a) * px - std::sin(a) * py, ry = std::sin(a) * px + std::cos(a) * py;
            const float qx = rx / cell, qy = ry / cell;
            // The cast alone would round -0.3 to cell 0; floor puts it in cell -1.
            const int bx = static_cast<int>(std::floor(qx)), by = static_cast<int>(std::floor(qy));
            double light = 0;
            // Only the 3 x 3 cells around the pixel count. The glow never quite reaches zero, so a
            // wider search would add light and no longer match.
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int cx = bx + i, cy = by + j;
                    if (LatticeHash(cx, cy, seed) <= highlight) continue;
                    const double sx = cx + LatticeHash(cx, cy, seed + 1), sy = cy + LatticeHash(cx, cy, seed + 2);
                    const double strength = 0.5 + 0.5 * LatticeHash(cx, cy, seed + 3);
                    const double d = std::hypot(qx - sx, qy - sy) * cell;
                    // The lower bound on the distance prevents a division by zero at a star's
                    // centre. One cell away (0.05) a star of strength 1 adds 0.004 / 0.05 = 0.08.
                    light += strength * brightness / std::max(d, 0.0005);
                }
            // The input is black, so the output is the summed light itself, cut off at 1.
            const int want = ToByte(std::min(light, 1.0));
            if (std::abs(want - out.at(x, y, 0)) > 2) ++bad;
            ASSERT_EQ(out.at(x, y, 0), out.at(x, y, 2));
        }
    // At most 15 of the 1536 pixels may differ: rounding can put a pixel on a cell border into the
    // neighbouring cell, which changes the stars it sees.
    EXPECT_LE(bad, w * h / 100) << "pixels off by more than 2";
    // Two empty skies would match as well; this makes sure there are stars to compare.
    EXPECT_GT(Variance(out, 0), 10.0);
}

}  // namespace
}  // namespace star_field_test
