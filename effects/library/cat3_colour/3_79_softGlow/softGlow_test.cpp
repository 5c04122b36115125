// The soft light 3_79_0: schema, the blur child's input and strength, flat pictures against the
// composite formula (highlight, shadow, brightness, contrast, colour mixing), and the dark picture
// and the bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/library/cat3_colour/3_79_softGlow/ETEffect_3_79_0_softGlow.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"

namespace soft_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

constexpr const char* kShader = "ETEffect_3_79_0_softGlow";

TEST(SoftGlowKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    // The expected defaults are in printed form, not as declared: "1,1,1,1" reads back as RGBA(1,
    // 1, 1, 1) and "1.0" as 1.
    ExpectKeySpec({"3_79_0", &ET::ETEffect_3_79_0_softGlow::GetEffectDescription, "<3_79_0>[柔光]", 20240918,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                    {"_Opacity", T::Double, "1", "颜色混合", Style::Slider, 0, 1},
                    {"_Threshold", T::Double, "0.746", "阈值", Style::Slider, 0.01, 1},
                    {"_BlurSize", T::Double, "50", "范围", Style::Slider, 0, 100},
                    {"_Highlight", T::Double, "1", "强度", Style::Slider, 0, 2},
                    {"_Shadow", T::Double, "1", "强度", Style::Slider, 0, 2},
                    {"_Brightness", T::Double, "0", "亮度", Style::Slider, -1, 1},
                    {"_Contrast", T::Double, "0", "对比度", Style::Slider, -1, 1}}});
}

// The bright parts go into the output, the child blurs the output by "_BlurSize" into a temporary,
// and the composite reads the input and that blur.
TEST(SoftGlowDraws, BlurTheBrightPartsInTheOutput) {
    auto e = MakeLoaded("3_79_0");
    // Differs from the default 50, so a child left with the default strength would fail, and 37.5
    // is exact in float.
    SetDouble(*e, "_BlurSize", 37.5);
    auto in = MakeTexture(Flat(48, 40, {200, 150, 100, 255}));
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(48, 40);
    DrawRecorder rec;
    RenderInto(*e, out);
    const std::vector<RecordedDraw> blur = rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur");
    ASSERT_FALSE(blur.empty());
    for (const RecordedDraw& d : blur) EXPECT_FLOAT_EQ(d.Float("_Intensity"), 37.5f);
    // The first blur draw must sample the output, where pass 0 has just left the bright parts, and
    // not the input picture.
    EXPECT_EQ(blur[0].Texture("_InputTex").id, out.get());
    const std::vector<RecordedDraw> own = rec.DrawsOf(kShader);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].pass, 0);
    EXPECT_EQ(own[1].pass, 1);
    EXPECT_EQ(own[1].target.id, out.get());
    EXPECT_EQ(own[1].Texture("_InputTex").id, in.get());
    // Ties the composite to the target of the last blur draw, so an intermediate blur level bound
    // by mistake would fail.
    EXPECT_EQ(own[1].Texture("_InputTex1").id, blur.back().target.id);
}

// One flat picture colour in bytes 0..255, with the settings in slider units and the tint for
// "_Color".
struct FlatCase {
    std::array<int, 4> colour;
    double threshold, highlight, shadow, brightness, contrast, opacity;
    orvik::Color tint;
};
class SoftGlowFlat : public ::testing::TestWithParam<FlatCase> {};

// A blur leaves flat bright parts B flat: g = B mix(1, C, o), e = clamp((c - 0.5)(1 + contrast)
// + 0.5 + brightness), out = clamp(e + H g (1 - e) - S (1 - g) e (1 - e)), alpha max(c.a, H max g).
TEST_P(SoftGlowFlat, MatchesTheCompositeFormula) {
    const FlatCase& c = GetParam();
    auto e = MakeLoaded("3_79_0");
    SetDouble(*e, "_Threshold", c.threshold);
    SetDouble(*e, "_Highlight", c.highlight);
    SetDouble(*e, "_Shadow", c.shadow);
    SetDouble(*e, "_Brightness", c.brightness);
    SetDouble(*e, "_Contrast", c.contrast);
    SetDouble(*e, "_Opacity", c.opacity);
    SetColor(*e, "_Color", c.tint);
    const Image in = Flat(40, 32, c.colour);
    const Rgba px{c.colour[0] / 255.0, c.colour[1] / 255.0, c.colour[2] / 255.0, c.colour[3] / 255.0};
    // Computed once outside the pixel loop, because each pixel of the flat picture has the same
    // bright part.
    const Rgba b = GlowBright(px, c.threshold);
    const double tint[3] = {c.tint.r, c.tint.g, c.tint.b};
    const Image want = MapPixels(in, [&](const Rgba& p) {
        Rgba o{};
        double most = 0;
        for (size_t k = 0; k < 3; ++k) {
            // The opacity moves the factor from 1 to the tint: a tint channel of 0.5 at opacity
            // 0.5 gives 0.75, and opacity 0 gives 1 whatever the tint.
            const double g = b[k] * (1 + (tint[k] - 1) * c.opacity);
            // Contrast scales around 0.5 before brightness is added: byte 120 (0.471) with
            // contrast 0.5 and brightness 0.25 gives -0.044 + 0.75 = 0.706.
            const double ev = std::clamp((p[k] - 0.5) * (1 + c.contrast) + 0.5 + c.brightness, 0.0, 1.0);
            // With highlight 1 and shadow 0 this is the screen blend. The shadow term vanishes
            // where ev is 0 or 1, so it darkens the middle tones most.
            o[k] = ev + c.highlight * g * (1 - ev) - c.shadow * (1 - g) * ev * (1 - ev);
            most = std::max(most, c.highlight * g);
        }
        // The glow can raise alpha but not lower it, and the cap at 1 matters because highlight
        // goes up to 2.
        o[3] = std::max(p[3], std::min(most, 1.0));
        return o;
    });
    // Two byte steps of tolerance leave room for the rounding of the 8-bit passes in between.
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 2);
}
// The rows vary one concern at a time where they can: neutral settings, a half-mixed tint without
// shadow, a colour whose brightest channel (160 / 255 = 0.627) lies under the threshold 0.746,
// raised brightness and contrast, lowered ones with a black tint that opacity 0 must cancel, and a
// half-transparent picture for the alpha rule.
INSTANTIATE_TEST_SUITE_P(
    Controls, SoftGlowFlat,
    ::testing::Values(FlatCase{{230, 210, 190, 255}, 0.5, 1, 1, 0, 0, 1, orvik::Color(1, 1, 1, 1)},
                      FlatCase{{230, 210, 190, 255}, 0.3, 2, 0, 0, 0, 0.5, orvik::Color(1, 0.5f, 0, 1)},
                      FlatCase{{120, 140, 160, 255}, 0.746, 1, 2, 0, 0, 1, orvik::Color(1, 1, 1, 1)},
                      FlatCase{{120, 140, 160, 255}, 0.2, 0.5, 0.5, 0.25, 0.5, 1, orvik::Color(0.2f, 0.4f, 1, 1)},
                      FlatCase{{200, 60, 90, 255}, 0.1, 1, 1, -0.3, -0.5, 0, orvik::Color(0, 0, 0, 1)},
                      FlatCase{{250, 250, 250, 128}, 0.4, 1, 1, 0, 0, 1, orvik::Color(1, 1, 1, 1)}));

TEST(SoftGlowLook, DarkStaysDarkAndADiscGetsAHalo) {
    auto e = MakeLoaded("3_79_0");
    const Image dark = DarkFixture();
    // Rendered with the default settings, before the threshold is lowered below.
    ExpectNotBrighter(dark, RenderRoot(*e, dark));
    // A low threshold lets more of the disc through, and the widest blur on the slider carries it
    // past the disc's border.
    SetDouble(*e, "_Threshold", 0.2);
    SetDouble(*e, "_BlurSize", 100);
    ExpectHaloAroundDisc(RenderRoot(*e, BrightDisc()));
}

}  // namespace
}  // namespace soft_glow_test
