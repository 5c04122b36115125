// HSL colour balance 3_143_0: schema and the hue, saturation and lightness moves against a CPU
// reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_143_colorbalancehsl/ETEffect_3_143_0_colorbalancehsl.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace colorbalancehsl_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(ColorBalanceHsl, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_143_0", &ET::ETEffect_3_143_0_colorbalancehsl::GetEffectDescription, "<3_143_0>[色彩平衡HSL]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Hue", ETParamType::Double, "0", "色相(-1080~1080)"},
                    {"_Saturation", ETParamType::Double, "0", "饱和度(-1~1)"},
                    {"_Brightness", ETParamType::Double, "0", "亮度(-1~1)"}}});
}

struct Balance {
    double hue, saturation, brightness;
};

// In HSL: hue + degrees / 360 around the circle, saturation times 1 + s (clamped), lightness
// towards white by b above 0 and towards black by -b below.
Rgba BalanceReference(const Rgba& p, const Balance& b) {
    auto hsl = RgbToHsl(p[0], p[1], p[2]);
    hsl[0] = hsl[0] + b.hue / 360;
    hsl[0] -= std::floor(hsl[0]);
    hsl[1] = std::clamp(hsl[1] * (1 + b.saturation), 0.0, 1.0);
    hsl[2] = b.brightness >= 0 ? hsl[2] + (1 - hsl[2]) * b.brightness : hsl[2] * (1 + b.brightness);
    const auto rgb = HslToRgb(hsl[0], hsl[1], hsl[2]);
    return {rgb[0], rgb[1], rgb[2], p[3]};
}

TEST(ColorBalanceHsl, MovesMatchTheReference) {
    const Balance cases[] = {
        {0, 0, 0},        {120, 0, 0},     {-1080, 0, 0}, {45, -0.5, 0}, {0, 1, 0},
        {0, 0, 0.3},      {0, 0, -0.4},    {-200, 0.4, -0.2}, {900, -1, 0.5},
    };
    for (const Balance& b : cases) {
        SCOPED_TRACE(std::to_string(b.hue) + " " + std::to_string(b.saturation) + " " + std::to_string(b.brightness));
        auto e = MakeLoaded("3_143_0");
        SetDouble(*e, "_Hue", b.hue);
        SetDouble(*e, "_Saturation", b.saturation);
        SetDouble(*e, "_Brightness", b.brightness);
        for (const Image& in : ColourFixtures({200, 40, 40, 255}))
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return BalanceReference(p, b); })), 2);
    }
}

// Hand values: pure red turned by 120 degrees is pure green, by -1080 stays red; its lightness 0.5
// raised by 0.5 is 0.75, (1, 0.5, 0.5); saturation -1 leaves the grey of its lightness.
TEST(ColorBalanceHsl, HandComputedRed) {
    struct Want {
        Balance b;
        std::array<int, 3> rgb;
    };
    const Want cases[] = {{{120, 0, 0}, {0, 255, 0}},
                          {{-1080, 0, 0}, {255, 0, 0}},
                          {{0, 0, 0.5}, {255, 128, 128}},
                          {{0, -1, 0}, {128, 128, 128}}};
    for (const Want& w : cases) {
        auto e = MakeLoaded("3_143_0");
        SetDouble(*e, "_Hue", w.b.hue);
        SetDouble(*e, "_Saturation", w.b.saturation);
        SetDouble(*e, "_Brightness", w.b.brightness);
        const Image got = RenderRoot(*e, Flat(8, 8, {255, 0, 0, 255}));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.at(4, 4, c), w.rgb[static_cast<size_t>(c)], 1) << w.b.hue;
    }
}

}  // namespace
}  // namespace colorbalancehsl_test
