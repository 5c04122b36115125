// Change to colour 3_9_0: schema, the defaults leave the picture as it is, hand-computed pixels
// inside, in the softness of and outside the hue tolerance, and a CPU reference over a hue wheel
// (hard and soft edges, the tolerance across hue 0).
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_9_aeChangeToColor/ETEffect_3_9_0_aeChangeToColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_change_to_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(AeChangeToColor, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_9_0", &ET::ETEffect_3_9_0_aeChangeToColor::GetEffectDescription, "<3_9_0>[AE][更改为颜色]", 20220525,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_ColorFrom", ETParamType::Color, "RGBA(1, 1, 1, 1)", "自"},
                           {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "至"},
                           {"_Hue", ETParamType::Double, "0", "色相", Style::Slider, 0, 0.499},
                           {"_Level", ETParamType::Double, "0", "柔和度", Style::Slider, 0, 1},
                           {"_Opacity", ETParamType::Double, "0", "混合程度", Style::Slider, 0, 1}}});
}

struct ChangeValues {
    Color from, to;
    double hue, level, opacity;
};

double HueDistance(const Rgba& p, const Color& c) {
    const double d = std::abs(RgbToHsv(p[0], p[1], p[2])[0] - RgbToHsv(c.r, c.g, c.b)[0]);
    return std::min(d, 1 - d);
}

Rgba ChangeReference(const Rgba& p, const ChangeValues& v) {
    const double dh = HueDistance(p, v.from);
    const double w = (v.level > 0 ? std::clamp(1 - (dh - v.hue) / v.level, 0.0, 1.0) : (dh <= v.hue ? 1.0 : 0.0)) *
                     std::clamp(v.opacity, 0.0, 1.0);
    const auto hsv = RgbToHsv(p[0], p[1], p[2]);
    const double step = RgbToHsv(v.to.r, v.to.g, v.to.b)[0] - RgbToHsv(v.from.r, v.from.g, v.from.b)[0];
    const auto c = HsvToRgb(hsv[0] + step, hsv[1], hsv[2]);
    return {p[0] + (c[0] - p[0]) * w, p[1] + (c[1] - p[1]) * w, p[2] + (c[2] - p[2]) * w, p[3]};
}

// 48 hues along x at three saturations and values along y, alphas varying.
Image HueWheel() {
    return MakeImage(48, 3, [](int x, int y) -> std::array<int, 4> {
        const auto c = HsvToRgb(x / 48.0 + 0.003, 1.0 - 0.3 * y, 1.0 - 0.2 * y);
        return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)), 255 - 40 * y};
    });
}

// At the defaults (mix 0, white to white) the picture is kept exactly.
TEST(AeChangeToColor, DefaultsKeepThePicture) {
    auto e = MakeLoaded("3_9_0");
    for (const Image& in : {HueWheel(), GradientFixture()}) EXPECT_EQ(MaxDifference(RenderRoot(*e, in), in), 0);
}

// Orange (hue 1/12) to azure (hue 7/12): the hue turns by half the circle. Tolerance 0.05, softness 0.1.
TEST(AeChangeToColor, HueToleranceSoftnessAndMixByHand) {
    auto e = MakeLoaded("3_9_0");
    SetColor(*e, "_ColorFrom", Color(1, 0.5f, 0, 1));
    SetColor(*e, "_ColorTo", Color(0, 0.5f, 1, 1));
    SetDouble(*e, "_Hue", 0.05);
    SetDouble(*e, "_Level", 0.1);
    SetDouble(*e, "_Opacity", 1);
    struct PixelCase {
        std::array<int, 4> in, out;
    };
    const std::vector<PixelCase> cases = {
        // hue 128/255/6 = 0.0837, inside: hue 0.5837, (0, 0.498, 1)
        {{255, 128, 0, 255}, {0, 127, 255, 255}},
        // (0.902, 1, 0): hue (2 - 0.902) / 6 = 0.1830, 0.0997 away: weight 1 - 0.0497 / 0.1 = 0.503;
        // turned to hue 0.6830, (0.098, 0, 1), mixed half way: (0.497, 0.497, 0.503)
        {{230, 255, 0, 180}, {127, 127, 128, 180}},
        // green, hue 1/3: 0.25 away, kept
        {{0, 255, 0, 255}, {0, 255, 0, 255}},
        // a grey keeps its colour whatever its hue counts as
        {{90, 90, 90, 255}, {90, 90, 90, 255}},
    };
    const Image in = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].in; });
    const Image want = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].out; });
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
}

TEST(AeChangeToColor, HueWheelMatchesTheReference) {
    const std::vector<ChangeValues> cases = {
        {Color(1, 0.5f, 0, 1), Color(0, 0.5f, 1, 1), 0.1, 0.0, 1.0},              // hard edge
        {Color(0.2f, 0.8f, 0.2f, 1), Color(0.8f, 0.2f, 0.8f, 1), 0.05, 0.1, 0.7},  // soft edge, partial mix
        {Color(1, 0, 0.1f, 1), Color(1, 1, 0, 1), 0.08, 0.05, 1.0},               // tolerance across hue 0
        {Color(0, 0, 1, 1), Color(0, 1, 0, 1), 0.45, 0.0, 0.4},                    // nearly every hue
    };
    const Image in = HueWheel();
    for (size_t i = 0; i < cases.size(); ++i) {
        const ChangeValues& v = cases[i];
        SCOPED_TRACE(i);
        int changed = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const Rgba p{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0, 1};
                const double dh = HueDistance(p, v.from);
                if (v.level == 0) {
                    ASSERT_GT(std::abs(dh - v.hue), 1e-4) << x << "," << y;  // no pixel on the hard edge
                }
                changed += dh < v.hue + v.level;
            }
        EXPECT_GT(changed, 0);
        EXPECT_LT(changed, in.w * in.h);
        auto e = MakeLoaded("3_9_0");
        SetColor(*e, "_ColorFrom", v.from);
        SetColor(*e, "_ColorTo", v.to);
        SetDouble(*e, "_Hue", v.hue);
        SetDouble(*e, "_Level", v.level);
        SetDouble(*e, "_Opacity", v.opacity);
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return ChangeReference(p, v); })), 1);
    }
}

}  // namespace
}  // namespace ae_change_to_color_test
