// Colorizes 3_16_0, 3_16_1 and 3_16_2: schemas, the colour and the hue-saturation-value colorize
// against CPU references, zero opacity or alpha keeping the input, and 3_16_2 drawing pass 0 when
// asked for pass 1.
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_16_gradientMap/ETGradientMap.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace gradient_map_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Color;

// One expected schema serves 3_16_1 and 3_16_2, so the test fails if their lists drift apart.
std::vector<ParamSpec> HsvSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Channel_H", ETParamType::Double, "0", "色相", Style::Slider, 0, 360},
            {"_Channel_S", ETParamType::Double, "1", "饱和度", Style::Slider, 0, 1},
            {"_Channel_V", ETParamType::Double, "1", "亮度", Style::Slider, 0, 1},
            {"_Channel_A", ETParamType::Double, "0", "Alpha", Style::Slider, 0, 1}};
}

// Each KeySpec below becomes a test of its own, so a failure names the key concerned.
class ColorizeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ColorizeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Colorize, ColorizeSchema,
    ::testing::Values(KeySpec{"3_16_0", &ET::ETEffect_3_16_0_gradientMap::GetEffectDescription, "<3_16_0>[MX][彩色化]", 20220129,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "颜色"},
                               {"_Opacity", ETParamType::Double, "0", "混合不透明度", Style::Slider, 0, 1}}},
                      KeySpec{"3_16_1", &ET::ETEffect_3_16_1_gradientMap::GetEffectDescription, "<3_16_1>[MX][彩色化]", 20220824,
                              HsvSchema()},
                      KeySpec{"3_16_2", &ET::ETEffect_3_16_2_gradientMap::GetEffectDescription, "<3_16_2>[彩色化]", 20240817,
                              HsvSchema()}),
    KeySpecName);

std::vector<Image> ColorizeFixtures() {
    // Red rises from 30 to 226 and green falls from 220 to 45, so the largest channel changes
    // across the ramp. That matters for the value taken from it in the hue colorize.
    return {GradientFixture(), MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                return {30 + x * 28, 220 - y * 25, (x * 31 + y * 17) % 256, 255};
            })};
}

// The luminosity model of the Color blend: Lum weights 0.3, 0.59, 0.11, SetLum moving a colour to a
// luminosity and clipping it back into [0, 1] at that luminosity.
double Lum(const std::array<double, 3>& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }
// Expects a colour within 0..1 and a luminosity within 0..1. The shift leaves the distance between
// channels at 1 or less, so a colour cannot fall below 0 and rise above 1 at once, and at most one
// of the two clips applies.
std::array<double, 3> SetLum(std::array<double, 3> c, double l) {
    // The weights add up to 1, so adding d to each channel moves the luminosity by exactly d.
    const double d = l - Lum(c);
    for (double& v : c) v += d;
    const double lum = Lum(c), n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
    // Pulls the channels towards the luminosity until the lowest is 0. Red moved to luminosity 0.1
    // is (0.8, -0.2, -0.2); scaling by 0.1 / 0.3 gives (0.333, 0, 0), whose luminosity is still
    // 0.1.
    if (n < 0)
        for (double& v : c) v = lum + (v - lum) * lum / (lum - n);
    // The same from above: the highest channel lands on 1 and the luminosity stays. x is above 1
    // here, so the divisor is not zero for a luminosity within 0..1.
    if (x > 1)
        for (double& v : c) v = lum + (v - lum) * (1 - lum) / (x - lum);
    return c;
}

Rgba ColourColorizeReference(const Rgba& p, const Color& colour, double opacity) {
    // The pixel gives just its luminosity and the colour gives the rest, so at full opacity two
    // pixels of equal luminosity come out the same.
    const auto k = SetLum({colour.r, colour.g, colour.b}, Lum({p[0], p[1], p[2]}));
    const double a = std::clamp(opacity, 0.0, 1.0);
    return {p[0] + (k[0] - p[0]) * a, p[1] + (k[1] - p[1]) * a, p[2] + (k[2] - p[2]) * a, p[3]};
}

TEST(Colorize, TowardsAColourMatchesTheReference) {
    // Opacities below 1 check the mix with the pixel, and the strong colours force clipping on
    // dark and bright pixels.
    const std::pair<Color, double> cases[] = {{Color(1.0f, 0.3f, 0.1f, 1), 1.0},
                                              {Color(0.1f, 0.5f, 0.9f, 1), 0.6},
                                              {Color(0.2f, 0.9f, 0.2f, 0), 0.35},  // the colour's alpha is not used
                                              {Color(1.0f, 1.0f, 0.0f, 1), 1.0}};
    for (const auto& [colour, opacity] : cases) {
        SCOPED_TRACE(::testing::Message() << colour.r << " " << colour.g << " " << colour.b << " at " << opacity);
        auto e = MakeLoaded("3_16_0");
        SetColor(*e, "_Color", colour);
        SetDouble(*e, "_Opacity", opacity);
        for (const Image& in : ColorizeFixtures())
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return ColourColorizeReference(p, colour, opacity); })), 1);
    }
}

// Hand value: opaque grey 128 towards pure red at full opacity: Lum(grey) = 128/255 = 0.502;
// red moved there is (1.202, 0.202, 0.202), clipped at Lum 0.502: 0.502 + 0.7 * 0.498 / 0.7 = 1 for
// red, 0.502 - 0.3 * 0.498 / 0.7 = 0.2886 for green and blue -> (255, 74, 74).
TEST(Colorize, GreyTowardsRedByHand) {
    auto e = MakeLoaded("3_16_0");
    SetColor(*e, "_Color", Color(1, 0, 0, 1));
    SetDouble(*e, "_Opacity", 1);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(8, 8, {128, 128, 128, 255})), Flat(8, 8, {255, 74, 74, 255})), 1);
}

// Filled by position as hue in degrees, saturation, value scale and strength.
struct HsvCase {
    double h, s, v, a;
};

// k = HSV(h / 360, s, max(pixel) * v), mixed in by a; alpha kept.
Rgba HsvColorizeReference(const Rgba& p, const HsvCase& c) {
    // The value is the largest channel, not the luma, so _Channel_V scales the pixel's own
    // brightness instead of replacing it.
    const double value = std::max({p[0], p[1], p[2]});
    // Keeps the fraction of a turn, so 360 becomes 0 and gives the same red as hue 0; -90 would
    // become 0.75.
    const double hue = c.h / 360.0 - std::floor(c.h / 360.0);
    const auto k = HsvToRgb(hue, std::clamp(c.s, 0.0, 1.0), std::clamp(value * c.v, 0.0, 1.0));
    const double a = std::clamp(c.a, 0.0, 1.0);
    return {p[0] + (k[0] - p[0]) * a, p[1] + (k[1] - p[1]) * a, p[2] + (k[2] - p[2]) * a, p[3]};
}

void SetHsv(ET::ETEffect& e, const HsvCase& c) {
    SetDouble(e, "_Channel_H", c.h);
    SetDouble(e, "_Channel_S", c.s);
    SetDouble(e, "_Channel_V", c.v);
    SetDouble(e, "_Channel_A", c.a);
}

TEST(Colorize, TowardsAHueMatchesTheReference) {
    // Hue 360 checks the wrap to 0. Saturation 0 makes the hue irrelevant: (200, 100, 50) becomes
    // grey at its largest channel, (200, 200, 200).
    const HsvCase cases[] = {{0, 1, 1, 1}, {120, 0.5, 1, 1}, {210, 0.8, 0.6, 0.7}, {300, 0.3, 0.9, 0.4}, {360, 1, 1, 1}, {45, 0, 1, 1}};
    for (const char* key : {"3_16_1", "3_16_2"}) {
        for (const HsvCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << key << " " << c.h << " " << c.s << " " << c.v << " " << c.a);
            // A new effect for each case keeps values from an earlier one out of the result.
            auto e = MakeLoaded(key);
            SetHsv(*e, c);
            for (const Image& in : ColorizeFixtures())
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return HsvColorizeReference(p, c); })), 1);
        }
    }
}

// Hand value: (200, 100, 50) towards hue 120 at saturation 1 and value scale 0.5, half mixed:
// k = (0, 100, 0), out = (100, 100, 25).
TEST(Colorize, HueByHand) {
    auto e = MakeLoaded("3_16_1");
    SetHsv(*e, {120, 1, 0.5, 0.5});
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(8, 8, {200, 100, 50, 255})), Flat(8, 8, {100, 100, 25, 255})), 1);
}

// Strength 0 has to win over strong settings: the colour, hue and value used here would change the
// picture plainly if any of them were mixed in.
TEST(Colorize, ZeroOpacityOrAlphaKeepsTheInput) {
    for (const Image& in : ColorizeFixtures()) {
        auto colour = MakeLoaded("3_16_0");
        SetColor(*colour, "_Color", Color(0.9f, 0.1f, 0.6f, 1));
        SetDouble(*colour, "_Opacity", 0);
        EXPECT_LE(MaxDifference(RenderRoot(*colour, in), in), 1);
        for (const char* key : {"3_16_1", "3_16_2"}) {
            SCOPED_TRACE(key);
            auto e = MakeLoaded(key);
            SetHsv(*e, {200, 0.9, 0.4, 0});
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
        }
    }
}

// 3_16_2 asked for pass 1 draws its pass 0 into the output.
TEST(Colorize, AskedForPassOneDrawsPassZero) {
    const Image in = ColorizeFixtures()[1];
    const HsvCase c{250, 0.7, 0.9, 0.8};
    auto e = MakeLoaded("3_16_2");
    using F = ETShaderFactory;
    // The values are set through the typed setters because this test calls DoBlit itself, which
    // lets it choose the pass index.
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(in), "");
    e->SetupDoubleValue(F::S_Channel_H, F::P_Channel_H, c.h);
    e->SetupDoubleValue(F::S_Channel_S, F::P_Channel_S, c.s);
    e->SetupDoubleValue(F::S_Channel_V, F::P_Channel_V, c.v);
    e->SetupDoubleValue(F::S_Channel_A, F::P_Channel_A, c.a);
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::DrawRecorder rec;
    // The last argument is the pass index. A Rendered status alone would not tell which pass ran,
    // so the recorded draw is checked next.
    EXPECT_EQ(e->DoBlit(0, 0, out, 1), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    // A plain copy of the input would also fill the output, so it is ruled out before the pass is
    // looked at.
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].pass, 0);
    // The draw is recorded under the effect's own name, although its formula is that of 3_16_1.
    EXPECT_EQ(rec[0].shader, "ETEffect_3_16_2_gradientMap");
    EXPECT_EQ(rec[0].target.id, out.get());
    // Finally the pixels are compared, which shows that the pass drew with the values set above.
    EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return HsvColorizeReference(p, c); })), 1);
}

}  // namespace
}  // namespace gradient_map_test
