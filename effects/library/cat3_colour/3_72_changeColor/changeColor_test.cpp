// Colour replacement 3_72_0: schema, the default source colour ",1,1,1,1" read as white, and the
// replacement inside the colour range against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/library/cat3_colour/3_72_changeColor/ETEffect_3_72_0_changeColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace change_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(ChangeColor, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_72_0", &ET::ETEffect_3_72_0_changeColor::GetEffectDescription, "<3_72_0>[替换颜色]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_ColorFrom", ETParamType::Color, "RGBA(1, 1, 1, 1)", "需要替换的颜色"},
                           {"_Limit", ETParamType::Double, "0.05", "色彩范围"},
                           {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "新颜色"}}});
}

// The plain RGB distance of the pixel to `from`, black to white sqrt(3).
double RgbDistance(const Rgba& p, const Color& from) {
    return std::sqrt(std::pow(p[0] - from.r, 2) + std::pow(p[1] - from.g, 2) + std::pow(p[2] - from.b, 2));
}

// Within the range the colour becomes `to`, alpha kept; outside the pixel is kept.
Rgba ChangeReference(const Rgba& p, const Color& from, double limit, const Color& to) {
    if (RgbDistance(p, from) <= limit) return {to.r, to.g, to.b, p[3]};
    return p;
}

// The default text begins with an empty field, which the schema parser skips: the loaded default
// is white. Rendered with that default (only the new colour set), white and the colours within 0.05
// of it (plain RGB distance) turn red; a parse that took the empty field as 0 would match cyan instead.
TEST(ChangeColor, DefaultSourceColourIsWhite) {
    auto e = MakeLoaded("3_72_0");
    const auto loaded = e->LoadedParameter("_ColorFrom");
    ASSERT_TRUE(loaded);
    const Color c = std::get<Color>(loaded->paramValue);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);

    struct PixelCase {
        std::array<int, 4> in, out;
    };
    const std::vector<PixelCase> cases = {
        {{255, 255, 255, 255}, {255, 0, 0, 255}},  // white
        {{255, 255, 255, 128}, {255, 0, 0, 128}},  // white, half transparent: alpha kept
        {{250, 250, 250, 255}, {255, 0, 0, 255}},      // distance 5 sqrt(3)/255 = 0.034
        {{245, 245, 245, 255}, {245, 245, 245, 255}},  // 10 sqrt(3)/255 = 0.068: outside
        {{255, 255, 243, 255}, {255, 0, 0, 255}},      // one channel off by 12: 12/255 = 0.047
        {{255, 255, 242, 255}, {255, 255, 242, 255}},  // off by 13: 0.051, outside
        {{255, 255, 235, 255}, {255, 255, 235, 255}},  // off by 20: 0.078, outside
        {{247, 252, 255, 255}, {255, 0, 0, 255}},      // sqrt(8^2 + 3^2)/255 = 0.034
        {{0, 255, 255, 255}, {0, 255, 255, 255}},      // cyan: far from white
        {{255, 200, 255, 255}, {255, 200, 255, 255}},  // 55/255 = 0.216
    };
    const Image in = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].in; });
    const Image want = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].out; });
    SetColor(*e, "_ColorTo", Color(1, 0, 0, 1));
    EXPECT_EQ(MaxDifference(RenderRoot(*e, in), want), 0);
}

// The range is the plain RGB distance (0 .. sqrt(3)). From white at "_Limit" 1, a grey g lies at
// (1 - g) sqrt(3): replaced down to g = 1 - 1/sqrt(3) = 0.4226 (107.8 of 255), black at 1.732 kept.
TEST(ChangeColor, FromWhiteAtLimitOneMidGreyIsReplacedAndBlackKept) {
    struct PixelCase {
        std::array<int, 4> in, out;
    };
    const std::vector<PixelCase> cases = {
        {{128, 128, 128, 255}, {0, 0, 255, 255}},  // 0.5: distance 127 sqrt(3)/255 = 0.863
        {{108, 108, 108, 200}, {0, 0, 255, 200}},  // 147 sqrt(3)/255 = 0.998, alpha kept
        {{107, 107, 107, 255}, {107, 107, 107, 255}},  // 148 sqrt(3)/255 = 1.005: outside
        {{77, 77, 77, 255}, {77, 77, 77, 255}},        // 0.3: 1.209
        {{0, 0, 0, 255}, {0, 0, 0, 255}},              // black: 1.732
        {{255, 80, 80, 255}, {0, 0, 255, 255}},        // 175 sqrt(2)/255 = 0.971
        {{255, 70, 70, 255}, {255, 70, 70, 255}},      // 185 sqrt(2)/255 = 1.026: outside
    };
    const Image in = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].in; });
    const Image want = MakeImage(static_cast<int>(cases.size()), 1, [&](int x, int) { return cases[static_cast<size_t>(x)].out; });
    auto e = MakeLoaded("3_72_0");
    SetColor(*e, "_ColorFrom", Color(1, 1, 1, 1));
    SetDouble(*e, "_Limit", 1.0);
    SetColor(*e, "_ColorTo", Color(0, 0, 1, 1));
    EXPECT_EQ(MaxDifference(RenderRoot(*e, in), want), 0);
}

struct RangeCase {
    Color from;
    double limit;
    Color to;
};

TEST(ChangeColor, ColoursWithinTheRangeAreReplaced) {
    const std::vector<RangeCase> cases = {
        {Color(0.4f, 0.5f, 0.6f, 1), 0.25, Color(1, 0.8f, 0, 1)},
        {Color(0.4f, 0.5f, 0.6f, 1), 0.4, Color(0.2f, 0.1f, 0.9f, 0.3f)},  // the new colour's alpha is not used
        {Color(0.4f, 0.5f, 0.6f, 1), 0.0, Color(1, 0.8f, 0, 1)},            // nothing lies at distance 0
    };
    const Image in = GradientFixture();
    for (const RangeCase& rc : cases) {
        SCOPED_TRACE(rc.limit);
        // The fixture holds pixels on both sides, none so near the edge that rounding could flip it.
        int inside = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const Rgba p{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0, 1};
                const double d = RgbDistance(p, rc.from);
                ASSERT_GT(std::abs(d - rc.limit), 1e-4) << x << "," << y;
                inside += d <= rc.limit;
            }
        if (rc.limit > 0) {
            EXPECT_GT(inside, 20);
            EXPECT_LT(inside, in.w * in.h - 20);
        }
        auto e = MakeLoaded("3_72_0");
        SetColor(*e, "_ColorFrom", rc.from);
        SetDouble(*e, "_Limit", rc.limit);
        SetColor(*e, "_ColorTo", rc.to);
        const Image want = MapPixels(in, [&](const Rgba& p) { return ChangeReference(p, rc.from, rc.limit, rc.to); });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

}  // namespace
}  // namespace change_color_test
