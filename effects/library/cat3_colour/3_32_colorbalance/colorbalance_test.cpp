// Colour balance 3_32_0: schema and the three channel gains against hand-computed pixels and a CPU
// reference (clamp(c * gain, 0, 1) per colour channel, alpha kept).
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_32_colorbalance/ETEffect_3_32_0_colorbalance.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace colorbalance_3_32_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

TEST(ColorBalance, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_32_0", &ET::ETEffect_3_32_0_colorbalance::GetEffectDescription, "<3_32_0>[颜色平衡, RGB分离]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_ColorRed", ETParamType::Double, "1", "Red"},
                    {"_ColorGreen", ETParamType::Double, "1", "Green"},
                    {"_ColorBlue", ETParamType::Double, "1", "Blue"}}});
}

// Plain factors with no limits: the cases below go from -1, which clips a channel to 0, up to 4.
struct Gains {
    double r, g, b;
};

// Sets all three gains, so the schema's defaults play no part in the results; the returned effect
// can render several images with the same gains.
std::shared_ptr<ET::ETEffect> Balanced(const Gains& k) {
    auto e = MakeLoaded("3_32_0");
    SetDouble(*e, "_ColorRed", k.r);
    SetDouble(*e, "_ColorGreen", k.g);
    SetDouble(*e, "_ColorBlue", k.b);
    return e;
}

struct GainPixel {
    Gains gains;
    std::array<int, 4> in, out;
};

TEST(ColorBalance, EachChannelTakesItsOwnGain) {
    // The input channels mostly differ from each other, so a gain applied to the wrong channel
    // shows up. In the mixed case 100 * 2 = 200, 240 * 0 = 0 and 60 * 3 = 180.
    const GainPixel cases[] = {
        {{1, 1, 1}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {{0.5, 1, 1}, {200, 100, 50, 255}, {100, 100, 50, 255}},  // red only
        {{1, 0.5, 1}, {200, 100, 50, 255}, {200, 50, 50, 255}},   // green only
        {{1, 1, 0.5}, {200, 100, 40, 128}, {200, 100, 20, 128}},  // blue only, alpha kept
        {{2, 0, 3}, {100, 240, 60, 255}, {200, 0, 180, 255}},
        {{2, 2, 2}, {200, 100, 50, 30}, {255, 200, 100, 30}},  // clipped at 1
        {{-1, 1, 1}, {200, 100, 50, 255}, {0, 100, 50, 255}},  // clipped at 0
    };
    for (const GainPixel& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gains.r << " " << c.gains.g << " " << c.gains.b);
        auto e = Balanced(c.gains);
        // Created before the render so that the draw is counted.
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, Flat(4, 4, c.in));
        EXPECT_EQ(rec.size(), 1u);
        if (rec.size() == 1) {
            EXPECT_EQ(rec[0].pass, 0);
        }
        // No tolerance is needed: each product is a whole byte value or is clipped, such as 200 *
        // 2 = 400 to 255.
        EXPECT_EQ(MaxDifference(out, Flat(4, 4, c.out)), 0);
    }
}

TEST(ColorBalance, FixturesMatchTheReference) {
    for (const Gains& k : {Gains{1.3, 0.7, 0.2}, Gains{0, 1.5, 1}, Gains{0.25, 0.5, 4}}) {
        SCOPED_TRACE(testing::Message() << k.r << " " << k.g << " " << k.b);
        auto e = Balanced(k);
        for (const Image& in : ColourFixtures({70, 160, 220, 200})) {
            // The lambda does not clamp, and a blue of 0.5 with gain 4 gives 2, so the comparison
            // relies on MapPixels to limit the result to the byte range.
            const Image want = MapPixels(in, [&](const Rgba& p) { return Rgba{p[0] * k.r, p[1] * k.g, p[2] * k.b, p[3]}; });
            // Gains such as 1.3 give fractional bytes, hence a tolerance of 1.
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

}  // namespace
}  // namespace colorbalance_3_32_test
