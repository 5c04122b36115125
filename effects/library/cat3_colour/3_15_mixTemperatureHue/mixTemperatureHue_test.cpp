// Temperature and tint 3_15_0: schema, the channel gains against a CPU reference, and 0, 0 keeping
// the input.
#include <gtest/gtest.h>

#include "effects/library/cat3_colour/3_15_mixTemperatureHue/ETEffect_3_15_0_mixTemperatureHue.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace mix_temperature_hue_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// The names and slider ranges repeat GetParameters, so a change to the schema has to be made in
// both places.
TEST(TemperatureTint, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_15_0", &ET::ETEffect_3_15_0_mixTemperatureHue::GetEffectDescription, "<3_15_0>[色温色调]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_ColorTemperature", ETParamType::Double, "0", "色温", Style::Slider, -1, 1},
                    {"_Hue", ETParamType::Double, "0", "色调", Style::Slider, -1, 1}}});
}

std::vector<Image> TemperatureFixtures() {
    // The ramp stays within a byte: red runs from 200 down to 60, green from 90 to 230 and blue
    // from 40 to 215. Its bright values also reach the upper clamp, as 200 * 1.3 = 260 does.
    return {GradientFixture(), MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                return {200 - x * 20, 90 + y * 20, 40 + x * 25, 255};
            })};
}

// Gains red 1 + 0.3 T, green 1 - 0.3 H, blue 1 - 0.3 T with T and H clamped to -1..1; alpha kept.
Rgba TemperatureReference(const Rgba& p, double temperature, double tint) {
    // Clamping comes before the gains, so temperature 3 with tint -2 acts like 1 with -1: red and
    // green times 1.3, blue times 0.7.
    const double t = std::clamp(temperature, -1.0, 1.0), h = std::clamp(tint, -1.0, 1.0);
    return {std::clamp(p[0] * (1 + 0.3 * t), 0.0, 1.0), std::clamp(p[1] * (1 - 0.3 * h), 0.0, 1.0),
            std::clamp(p[2] * (1 - 0.3 * t), 0.0, 1.0), p[3]};
}

TEST(TemperatureTint, GainsMatchTheReference) {
    // The first four cases move one slider at a time to an end, the next two mix signs, and the
    // last lies outside the slider range.
    const std::pair<double, double> cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.4, -0.6}, {-0.25, 0.8}, {3, -2}};
    for (const auto& [temperature, tint] : cases) {
        SCOPED_TRACE(::testing::Message() << temperature << " " << tint);
        auto e = MakeLoaded("3_15_0");
        SetDouble(*e, "_ColorTemperature", temperature);
        SetDouble(*e, "_Hue", tint);
        for (const Image& in : TemperatureFixtures()) {
            const Image out = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(out, MapPixels(in, [&](const Rgba& p) { return TemperatureReference(p, temperature, tint); })), 1);
            // The picture must also change visibly, so an effect that passes the input through
            // cannot pass along with a faulty reference.
            EXPECT_GT(MaxDifference(out, in), 10);
        }
    }
}

// Warmer means more red and less blue, by hand: (100, 100, 100) at T = 1 is (130, 100, 70).
TEST(TemperatureTint, WarmGreyByHand) {
    auto e = MakeLoaded("3_15_0");
    // _Hue keeps its schema default 0, which is why green stays at 100.
    SetDouble(*e, "_ColorTemperature", 1);
    const Image out = RenderRoot(*e, Flat(8, 8, {100, 100, 100, 255}));
    EXPECT_LE(MaxDifference(out, Flat(8, 8, {130, 100, 70, 255})), 1);
}

TEST(TemperatureTint, ZeroKeepsTheInput) {
    // At 0, 0 each gain is exactly 1, and the tolerance covers rounding alone.
    auto e = MakeLoaded("3_15_0");
    SetDouble(*e, "_ColorTemperature", 0);
    SetDouble(*e, "_Hue", 0);
    for (const Image& in : TemperatureFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace mix_temperature_hue_test
