// Vividness 3_2009_0: schema, the strength's mapping onto _IntensityTransformation, and the pixels
// against the vibrance formula.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2009_vividness/ETEffect_3_2009_0_vividness.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace vividness_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

TEST(Vividness, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_2009_0", &ET::ETEffect_3_2009_0_vividness::GetEffectDescription, "<3_2009_0>[鲜艳度]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "0", "程度 -1 ~ 1 默认0"}}});
}

// One strength and the value expected in the material. The pixel test feeds the second field to
// its reference, so that reference does not depend on the override's own arithmetic.
struct VividMapping {
    double intensity;
    float transformation;  // by hand: 0.9 v above 0, v otherwise
};

TEST(Vividness, StrengthBecomesTheTransformationOnly) {
    const VividMapping cases[] = {{0.5, 0.45f}, {-0.5, -0.5f}, {1.0, 0.9f}, {0.0, 0.0f}, {-1.0, -1.0f}, {0.2, 0.18f}};
    for (const VividMapping& c : cases) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoaded("3_2009_0");
        // The setter is called directly and the material read back without a draw, which tests the
        // mapping apart from the shader.
        e->SetupDoubleValue("_Intensity", ETShaderFactory::P_Intensity, c.intensity);
        EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_IntensityTransformation), c.transformation);
        // Holds because the effect is new and nothing else has written _Intensity. An override
        // that also forwarded the original key would fail here for every case but 0.
        EXPECT_EQ(e->GetMatFloat(ETShaderFactory::P_Intensity), 0.0f);
    }
    // Any other key reaches the material unchanged.
    auto e = MakeLoaded("3_2009_0");
    // This key takes the early return, so 0.5 stays 0.5 and is not scaled to 0.45.
    e->SetupDoubleValue("_IntensityTransformation", ETShaderFactory::P_IntensityTransformation, 0.5);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_IntensityTransformation), 0.5f);
}

// Saturated, pale and grey pixels with an alpha ramp.
Image VividFixture() {
    // All channels stay within 0..255 on the 8x8 grid. Pixel (0, 0) is (0, 250, 0), close to full
    // chroma, and alpha falls from 255 to 185 along x.
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 36, 250 - y * 30, (x * 7 + y * 11) % 8 * 32, 255 - x * 10};
    });
}

// L = Rec. 601 luma, S = max - min; rgb' = clamp(L + (c - L)(1 + t (1 - S))).
Rgba VividReference(const Rgba& p, double t) {
    const double l = Luma601(p[0], p[1], p[2]);
    const double s = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    // Needs channels in 0..1, since s is subtracted from 1. At s = 1 the factor is 1 and the
    // colour stays; a grey has c = l, so no factor moves it. For (200, 100, 100) and t = 0.9, s =
    // 100/255 and k is about 1.547, which gives about (238, 84, 84) in 8-bit levels.
    const double k = 1 + t * (1 - s);
    return {l + (p[0] - l) * k, l + (p[1] - l) * k, l + (p[2] - l) * k, p[3]};
}

TEST(Vividness, PixelsFollowTheVibranceFormula) {
    const VividMapping cases[] = {{0.5, 0.45f}, {1.0, 0.9f}, {-0.5, -0.5f}, {-1.0, -1.0f}};
    for (const VividMapping& c : cases) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoaded("3_2009_0");
        SetDouble(*e, "_Intensity", c.intensity);
        for (const Image& in : {GradientFixture(), VividFixture()}) {
            // The effect gets the raw strength but the reference the mapped one: 1.0 is compared
            // with t = 0.9.
            const Image want = MapPixels(in, [&](const Rgba& p) { return VividReference(p, c.transformation); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// Strength 0 maps to t = 0, which makes the factor 1 whatever the chroma, so pale and strong
// colours both stay.
TEST(Vividness, ZeroStrengthKeepsTheInput) {
    auto e = MakeLoaded("3_2009_0");
    SetDouble(*e, "_Intensity", 0.0);
    for (const Image& in : {GradientFixture(), VividFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

// Full desaturation of a grey-free colour: t = -1 with chroma S leaves L + (c - L) S.
TEST(Vividness, LowestStrengthPullsWeakColoursToGrey) {
    auto e = MakeLoaded("3_2009_0");
    SetDouble(*e, "_Intensity", -1.0);
    // (200, 100, 100): S = 100/255, L = (0.299 * 200 + 0.587 * 100 + 0.114 * 100) / 255 = 129.9 / 255.
    const Image out = RenderRoot(*e, Flat(8, 8, {200, 100, 100, 255}));
    // l is in 8-bit levels while s is a fraction. The factor 1 - (1 - s) is s itself, so red lands
    // near 157.4 and green and blue near 118.2.
    const double l = 129.9, s = 100.0 / 255.0;
    EXPECT_NEAR(out.at(3, 3, 0), l + (200 - l) * s, 1.0);
    EXPECT_NEAR(out.at(3, 3, 1), l + (100 - l) * s, 1.0);
    EXPECT_NEAR(out.at(3, 3, 2), l + (100 - l) * s, 1.0);
}

}  // namespace
}  // namespace vividness_test
