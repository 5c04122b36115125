// The white balance 3_47_0: schema, the temperature stored in kelvin (as a host sets it and
// through SetupParams), 6500 K leaving the picture, and the tint against a CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_47_ColorTemperature/ETEffect_3_47_0_ColorTemperature.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace color_temperature_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;

TEST(KelvinWhiteBalance, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    using T = ETParamType;
    ExpectKeySpec({"3_47_0", &ET::ETEffect_3_47_0_ColorTemperature::GetEffectDescription, "<3_47_0>[白平衡]", 20221024,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Strength", T::Double, "1", "强度", Style::Slider, 0, 1},
                    {"_ColorTemperature", T::Double, "6.5", "色温", Style::Slider, 1, 40}}});
}

// The slider's 1 … 40 are stored as 1000 K … 40000 K; the strength as it is.
TEST(KelvinWhiteBalance, TemperatureIsStoredInKelvin) {
    const std::array<double, 2> cases[] = {{6.5, 6500}, {1, 1000}, {40, 40000}, {3.2, 3200}};
    for (const auto& [slider, kelvin] : cases) {
        SCOPED_TRACE(slider);
        auto hosted = MakeLoaded("3_47_0");
        SetDouble(*hosted, "_ColorTemperature", slider);
        SetDouble(*hosted, "_Strength", 0.4);
        RenderRoot(*hosted, GradientFixture());
        EXPECT_FLOAT_EQ(hosted->GetMatFloat(F::P_ColorTemperature), static_cast<float>(kelvin));
        EXPECT_FLOAT_EQ(hosted->GetMatFloat(F::P_Strength), 0.4f);

        auto e = MakeLoadedAs<ET::ETEffect_3_47_0_ColorTemperature>("3_47_0");
        const auto in = MakeTexture(GradientFixture());
        e->SetupParams(in, 0.8, slider);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_ColorTemperature), static_cast<float>(kelvin));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Strength), 0.8f);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), in);
    }
}

// The documented light colour of T kelvin (u = T / 100), each channel clamped to 0..1.
std::array<double, 3> Light(double kelvin) {
    const double u = kelvin / 100;
    const double r = u <= 66 ? 1.0 : 1.292936 * std::pow(u - 60, -0.1332048);
    const double g = u <= 66 ? 0.3900816 * std::log(u) - 0.6318414 : 1.1298909 * std::pow(u - 60, -0.0755148);
    const double b = u >= 66 ? 1.0 : (u <= 19 ? 0.0 : 0.5432068 * std::log(u - 10) - 1.1962541);
    return {std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0)};
}

// rgb' = rgb x mix(1, L(T) / L(6500), strength); alpha kept.
TEST(KelvinWhiteBalance, PixelsAreTintedByTheLightOfTheTemperature) {
    const std::array<double, 2> cases[] = {{6.5, 1}, {1, 1}, {3.2, 1}, {3.2, 0.5}, {10, 1}, {25, 0.7}, {40, 1}, {2, 0}};
    for (const auto& c : cases) {
        const double slider = c[0], strength = c[1];
        SCOPED_TRACE(std::to_string(slider) + " strength " + std::to_string(strength));
        auto e = MakeLoaded("3_47_0");
        SetDouble(*e, "_ColorTemperature", slider);
        SetDouble(*e, "_Strength", strength);
        const auto light = Light(slider * 1000), neutral = Light(6500);
        const auto reference = [&](const Rgba& p) {
            Rgba r = p;
            for (size_t k = 0; k < 3; ++k) r[k] = p[k] * (1 + (light[k] / neutral[k] - 1) * strength);
            return r;
        };
        for (const Image& in : ColourFixtures({200, 150, 90, 180})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, reference)), 1);
    }
}

// By hand: at 1000 K, L = (1, 0.3900816 ln 10 - 0.6318414, 0) = (1, 0.26635, 0) and L(6500) =
// (1, 0.99651, 0.98056), so white becomes (255, 68, 0); at 6500 K the picture is left as it is.
TEST(KelvinWhiteBalance, WhiteAtTheEndsOfTheSliderByHand) {
    auto e = MakeLoaded("3_47_0");
    SetDouble(*e, "_ColorTemperature", 1);
    const Image white = Flat(8, 8, {255, 255, 255, 255});
    Image got = RenderRoot(*e, white);
    EXPECT_NEAR(got.at(3, 3, 0), 255, 1);
    EXPECT_NEAR(got.at(3, 3, 1), 68, 1);
    EXPECT_NEAR(got.at(3, 3, 2), 0, 1);
    SetDouble(*e, "_ColorTemperature", 6.5);
    for (const Image& in : ColourFixtures({10, 130, 250, 90})) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace color_temperature_test
