// Colour balance 3_82_0: schema, the three tonal ranges (hand-computed greys), and the balance with
// and without the lightness kept against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_82_colorBalance/ETEffect_3_82_0_colorBalance.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace color_balance_3_82_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(TonalColorBalance, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{
        "3_82_0", &ET::ETEffect_3_82_0_colorBalance::GetEffectDescription, "<3_82_0>[色彩平衡]", 20240819,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
         {"_ColorRed1", ETParamType::Double, "0", "红", Style::Slider, -100, 100},
         {"_ColorGreen1", ETParamType::Double, "0", "绿", Style::Slider, -100, 100},
         {"_ColorBlue1", ETParamType::Double, "0", "蓝", Style::Slider, -100, 100},
         {"_ColorRed2", ETParamType::Double, "0", "红", Style::Slider, -100, 100},
         {"_ColorGreen2", ETParamType::Double, "0", "绿", Style::Slider, -100, 100},
         {"_ColorBlue2", ETParamType::Double, "0", "蓝", Style::Slider, -100, 100},
         {"_ColorRed3", ETParamType::Double, "0", "红", Style::Slider, -100, 100},
         {"_ColorGreen3", ETParamType::Double, "0", "绿", Style::Slider, -100, 100},
         {"_ColorBlue3", ETParamType::Double, "0", "蓝", Style::Slider, -100, 100},
         {"_Type", ETParamType::Int, "0", "保留亮度", Style::Slider, 0, 1}}});
}

// The shifts of one render: set k (1 shadows, 2 midtones, 3 highlights) as red, green, blue.
struct Balance {
    std::array<std::array<double, 3>, 3> shifts{};
    int type = 0;
};

void Apply(ET::ETEffect& e, const Balance& b) {
    const char* channels[] = {"Red", "Green", "Blue"};
    for (size_t k = 0; k < 3; ++k)
        for (size_t c = 0; c < 3; ++c)
            SetDouble(e, std::string("_Color") + channels[c] + std::to_string(k + 1), b.shifts[k][c]);
    SetInt(e, "_Type", b.type);
}

Rgba BalanceReference(const Rgba& p, const Balance& b) {
    const double l = (std::max({p[0], p[1], p[2]}) + std::min({p[0], p[1], p[2]})) / 2;
    auto ramp = [](double t) { return std::clamp(t / 0.25 + 0.5, 0.0, 1.0); };
    const std::array<double, 3> w = {0.7 * ramp(1.0 / 3 - l), 0.7 * ramp(l - 1.0 / 3) * ramp(2.0 / 3 - l), 0.7 * ramp(l - 2.0 / 3)};
    Rgba r = p;
    for (size_t c = 0; c < 3; ++c) {
        double shift = 0;
        for (size_t k = 0; k < 3; ++k) shift += w[k] * b.shifts[k][c];
        r[c] = std::clamp(p[c] + shift / 100, 0.0, 1.0);
    }
    if (b.type == 1) {
        const auto hsl = RgbToHsl(r[0], r[1], r[2]);
        const auto back = HslToRgb(hsl[0], hsl[1], l);
        r = {back[0], back[1], back[2], p[3]};
    }
    return r;
}

// Black, a quarter grey, a middle grey and white under one set's shift, computed by hand
// (L = the grey, weights 0.7 clamp(...) as documented in the shader).
TEST(TonalColorBalance, EachSetShiftsItsOwnTonalRange) {
    struct ToneCase {
        const char* what;
        Balance b;
        std::array<std::array<int, 3>, 4> want;  // black, grey 64, grey 128, white
    };
    const std::vector<ToneCase> cases = {
        // Shadows red +60: black 0.42 -> 107; grey 64: ws = 0.7 (0.0824 / 0.25 + 0.5) = 0.5806, red
        // 0.2510 + 0.3483 = 0.5993 -> 153; grey 128 and white have ws 0.
        {"shadows", {{{{60, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, 0}, {{{107, 0, 0}, {153, 64, 64}, {128, 128, 128}, {255, 255, 255}}}},
        // Midtones green +50: grey 128 has wm 0.7, 0.502 + 0.35 -> 217; grey 64: wm = 0.7 x (-0.0824 / 0.25
        // + 0.5) = 0.1194, 0.2510 + 0.0597 = 0.3107 -> 79; black and white have wm 0.
        {"midtones", {{{{0, 0, 0}, {0, 50, 0}, {0, 0, 0}}}, 0}, {{{0, 0, 0}, {64, 79, 64}, {128, 217, 128}, {255, 255, 255}}}},
        // Highlights blue -60: white 1 - 0.42 -> 148; the greys and black have wh 0.
        {"highlights", {{{{0, 0, 0}, {0, 0, 0}, {0, 0, -60}}}, 0}, {{{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, {255, 255, 148}}}},
        // Shadows red +60 keeping the lightness: black stays black; grey 64 becomes (0.5993, 0.2510,
        // 0.2510), HSL saturation 0.3483 / 0.8503 = 0.4097 at lightness 0.2510: chroma 0.2056, red
        // 0.2510 + 0.1028 -> 90, green and blue 0.2510 - 0.1028 -> 38.
        {"shadows, lightness kept", {{{{60, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, 1}, {{{0, 0, 0}, {90, 38, 38}, {128, 128, 128}, {255, 255, 255}}}},
    };
    const std::array<int, 4> greys = {0, 64, 128, 255};
    const Image in = MakeImage(4, 1, [&](int x, int) -> std::array<int, 4> {
        const int v = greys[static_cast<size_t>(x)];
        return {v, v, v, 200};
    });
    for (const ToneCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto e = MakeLoaded("3_82_0");
        Apply(*e, tc.b);
        const Image got = RenderRoot(*e, in);
        for (int x = 0; x < 4; ++x) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(got.at(x, 0, c), tc.want[static_cast<size_t>(x)][static_cast<size_t>(c)], 1) << "pixel " << x << " channel " << c;
            }
            EXPECT_EQ(got.at(x, 0, 3), 200);
        }
    }
}

TEST(TonalColorBalance, AllThreeSetsMatchTheReference) {
    const std::vector<Balance> cases = {
        {},  // all 0: a copy
        {{{{60, -40, 20}, {-50, 30, 80}, {20, 40, -100}}}, 0},
        {{{{60, -40, 20}, {-50, 30, 80}, {20, 40, -100}}}, 1},
        {{{{-100, 100, 0}, {100, -100, 50}, {-30, 0, 100}}}, 1},
    };
    const Image ramp = MakeImage(64, 2, [](int x, int y) -> std::array<int, 4> { return {4 * x, 4 * x + 2 * y, 255 - 3 * x, 255}; });
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        auto e = MakeLoaded("3_82_0");
        if (i > 0) Apply(*e, cases[i]);
        for (const Image& in : {GradientFixture(), ramp}) {
            const Image want = MapPixels(in, [&](const Rgba& p) { return BalanceReference(p, cases[i]); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

}  // namespace
}  // namespace color_balance_3_82_test
