// Colour intensity 3_74_0: schema, the colour times "_Intensity" with alpha kept, and the edge
// fade by "_SmoothIntensity" that a parent sets by key.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_74_colorIntensity/ETEffect_3_74_0_colorIntensity.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace color_intensity_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

TEST(ColorIntensity, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_74_0", &ET::ETEffect_3_74_0_colorIntensity::GetEffectDescription, "<3_74_0>[颜色系数]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Intensity", ETParamType::Double, "1", "强度系数"}}});
}

// rgb * intensity * mix(1, a, clamp(smooth, 0, 1)); alpha kept.
Rgba IntensityReference(const Rgba& p, double intensity, double smooth) {
    const double edge = 1 + std::clamp(smooth, 0.0, 1.0) * (p[3] - 1);
    return {p[0] * intensity * edge, p[1] * intensity * edge, p[2] * intensity * edge, p[3]};
}

TEST(ColorIntensity, MultipliesTheColourByTheIntensity) {
    struct Case {
        double intensity, smooth;  // smooth < 0: never set (the shader's 0)
    };
    const Case cases[] = {{1.0, -1}, {0.5, -1}, {0.0, -1}, {2.5, -1}, {0.8, 1.0}, {1.5, 0.5}, {1.0, 3.0}, {1.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.intensity) + " smooth " + std::to_string(c.smooth));
        auto e = MakeLoaded("3_74_0");
        SetDouble(*e, "_Intensity", c.intensity);
        if (c.smooth >= 0) e->SetupDoubleValue("_SmoothIntensity", ETShaderFactory::P_SmoothIntensity, c.smooth);
        for (const Image& in : ColourFixtures({90, 200, 30, 140})) {
            const Image want = MapPixels(in, [&](const Rgba& p) { return IntensityReference(p, c.intensity, std::max(c.smooth, 0.0)); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
        }
    }
}

// Hand-computed: (100, 40, 200, 128) times 2 is (200, 80, 255 clamped); with the full edge fade
// the colour is also weighted by alpha 128 / 255.
TEST(ColorIntensity, HandComputedPixels) {
    auto e = MakeLoaded("3_74_0");
    SetDouble(*e, "_Intensity", 2.0);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {100, 40, 200, 128})), Flat(4, 4, {200, 80, 255, 128})), 1);
    e->SetupDoubleValue("_SmoothIntensity", ETShaderFactory::P_SmoothIntensity, 1.0);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {100, 40, 200, 128})), Flat(4, 4, {100, 40, 201, 128})), 1);
}

}  // namespace
}  // namespace color_intensity_test
