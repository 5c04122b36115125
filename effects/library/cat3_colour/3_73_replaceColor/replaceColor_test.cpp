// Colour replacement 3_73_0: schema, and the replacement with threshold, feather edge, opacity and
// the luminance lock against a CPU reference, on colours spread around the colour replaced.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_73_replaceColor/ETEffect_3_73_0_replaceColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace replace_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(ReplaceColor, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_73_0", &ET::ETEffect_3_73_0_replaceColor::GetEffectDescription, "<3_73_0>[MX][替代颜色]", 20221201,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_ColorFrom", ETParamType::Color, "RGBA(1, 0, 0, 1)", "替换颜色"},
                           {"_ColorTo", ETParamType::Color, "RGBA(0, 0, 1, 1)", "新颜色"},
                           {"_Threshold", ETParamType::Double, "0.06", "阈值", Style::Slider, 0, 1},
                           {"_Feather", ETParamType::Double, "0.06", "羽化", Style::Slider, 0, 1},
                           {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                           {"_Mode", ETParamType::Int, "0", "锁定亮度", Style::Slider, 0, 1}}});
}

// 32 x 8 colours leaving pure red along x (distance 0 to about 0.37 of black-to-white) with
// alphas falling along y.
Image AroundRed() {
    return MakeImage(32, 8, [](int x, int y) -> std::array<int, 4> { return {255 - 4 * x, 3 * x + 2 * y, 2 * y, 255 - 6 * y}; });
}

struct ReplaceValues {
    Color from, to;
    double threshold, feather, opacity;
    int mode;
};

double Distance(const Rgba& p, const Color& c) {
    return std::sqrt(std::pow(p[0] - c.r, 2) + std::pow(p[1] - c.g, 2) + std::pow(p[2] - c.b, 2)) / std::sqrt(3.0);
}
double Weight(double d, double threshold, double feather) {
    if (feather > 0) return std::clamp(1 - (d - threshold) / feather, 0.0, 1.0);
    return d <= threshold ? 1.0 : 0.0;
}
// The colour moved to luminosity l (weights 0.3, 0.59, 0.11) and clipped into 0..1 keeping it.
std::array<double, 3> WithLuminosity(const Color& c, double l) {
    auto lum = [](const std::array<double, 3>& v) { return 0.3 * v[0] + 0.59 * v[1] + 0.11 * v[2]; };
    std::array<double, 3> v{c.r, c.g, c.b};
    const double shift = l - lum(v);
    for (double& k : v) k += shift;
    const double m = lum(v), lo = std::min({v[0], v[1], v[2]}), hi = std::max({v[0], v[1], v[2]});
    if (lo < 0) {
        for (double& k : v) k = m + (k - m) * m / (m - lo);
    }
    if (hi > 1) {
        for (double& k : v) k = m + (k - m) * (1 - m) / (hi - m);  // lo, hi and m of the moved colour
    }
    return v;
}

Rgba ReplaceReference(const Rgba& p, const ReplaceValues& v) {
    const double w = Weight(Distance(p, v.from), v.threshold, v.feather) * std::clamp(v.opacity, 0.0, 1.0);
    const std::array<double, 3> n =
        v.mode == 1 ? WithLuminosity(v.to, 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) : std::array<double, 3>{v.to.r, v.to.g, v.to.b};
    return {p[0] + (n[0] - p[0]) * w, p[1] + (n[1] - p[1]) * w, p[2] + (n[2] - p[2]) * w, p[3]};
}

TEST(ReplaceColor, ThresholdFeatherOpacityAndLuminanceLockMatchTheReference) {
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const std::vector<ReplaceValues> cases = {
        {red, blue, 0.06, 0.06, 1, 0},                        // the defaults (rendered as loaded)
        {red, Color(0.1f, 0.8f, 0.3f, 1), 0.1, 0.15, 0.6, 0},  // wide feather, partial opacity
        {red, blue, 0.1, 0.15, 1, 1},                         // luminance kept: blue brightened, clipped
        {Color(0.8f, 0.2f, 0.1f, 1), Color(0.9f, 0.9f, 0.2f, 0.5f), 0.12, 0.0, 1, 1},  // hard edge, darkened
        {red, blue, 0.2, 0.1, 0, 0},                          // opacity 0 keeps the picture
    };
    const Image in = AroundRed();
    for (size_t i = 0; i < cases.size(); ++i) {
        const ReplaceValues& v = cases[i];
        SCOPED_TRACE(i);
        if (v.feather == 0) {  // no pixel so near the hard edge that rounding could flip it
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const Rgba q{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0, 1};
                    ASSERT_GT(std::abs(Distance(q, v.from) - v.threshold), 1e-4) << x << "," << y;
                }
        }
        auto e = MakeLoaded("3_73_0");
        if (i > 0) {
            SetColor(*e, "_ColorFrom", v.from);
            SetColor(*e, "_ColorTo", v.to);
            SetDouble(*e, "_Threshold", v.threshold);
            SetDouble(*e, "_Feather", v.feather);
            SetDouble(*e, "_Opacity", v.opacity);
            SetInt(*e, "_Mode", v.mode);
        }
        const Image want = MapPixels(in, [&](const Rgba& p) { return ReplaceReference(p, v); });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

// The fixture shows each zone: fully replaced, in the feather, and kept (default values).
TEST(ReplaceColor, FeatherEdgeFallsLinearlyFromTheThreshold) {
    auto e = MakeLoaded("3_73_0");  // red to blue, threshold 0.06, feather 0.06
    const Image got = RenderRoot(*e, AroundRed());
    // Row 0, x = 1: (251, 3, 0), distance sqrt(16 + 9) / 255 / sqrt(3) = 0.0113: blue.
    EXPECT_EQ(got.at(1, 0, 0), 0);
    EXPECT_EQ(got.at(1, 0, 2), 255);
    // x = 8: (223, 24, 0), distance sqrt(32^2 + 24^2) / 255 / sqrt(3) = 40 / 441.67 = 0.0906: weight
    // 1 - (0.0906 - 0.06) / 0.06 = 0.4904; red 223 (1 - w) = 113.6, blue 255 w = 125.1.
    EXPECT_NEAR(got.at(8, 0, 0), 114, 1);
    EXPECT_NEAR(got.at(8, 0, 2), 125, 1);
    // x = 16: (191, 48, 0), distance 0.181: kept.
    EXPECT_EQ(got.at(16, 0, 0), 191);
    EXPECT_EQ(got.at(16, 0, 1), 48);
    EXPECT_EQ(got.at(16, 0, 2), 0);
}

}  // namespace
}  // namespace replace_color_test
