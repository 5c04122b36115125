// The fast glow 3_77_0: schema, the black glow of a zero or negative strength (no blur drawn), the
// glow of flat pictures against the pass formula, SetupParams reaching the pass and the blur, the
// dark picture and the bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace fast_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

constexpr const char* kShader = "ETEffect_3_77_0_fastGlow";
constexpr const char* kBlur = "ETEffect_4_6_8_dualKawaseBlur";

TEST(FastGlowKeys, SchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_77_0", &ET::ETEffect_3_77_0_fastGlow::GetEffectDescription, "<3_77_0>[快速发光]", 20231219,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                    {"_Threshold", ETParamType::Double, "0.6", "阈值", Style::Slider, 0, 1},
                    {"_Intensity", ETParamType::Double, "2", "强度", Style::Slider, 0, 5},
                    {"_Strength", ETParamType::Double, "30", "范围", Style::Slider, 0, 100}}});
}

// out.rgb = min(p.rgb + g.rgb g.a w C.rgb C.a I, 1), out.a = max(p.a, max channel of the glow),
// w = smoothstep(t / 4, t, Y) of the blurred colour's luma Y (1 for t <= 0).
double FastGlowWeight(const Rgba& g, double t) {
    if (t <= 0) return 1.0;
    const double x = std::clamp((Luma601(g[0], g[1], g[2]) - 0.25 * t) / (0.75 * t), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}
Image FastGlowReference(const Image& picture, const Rgba& glowPixel, double t, double intensity, const orvik::Color& c) {
    const double w = FastGlowWeight(glowPixel, t);
    const Rgba tint{c.r, c.g, c.b};
    return MapPixels(picture, [&](const Rgba& p) {
        Rgba o{};
        double most = 0;
        for (size_t k = 0; k < 3; ++k) {
            const double g = glowPixel[k] * glowPixel[3] * w * tint[k] * c.a * intensity;
            most = std::max(most, g);
            o[k] = std::min(p[k] + g, 1.0);
        }
        o[3] = std::max(p[3], std::min(most, 1.0));
        return o;
    });
}

// A 48 x 64 gradient with alpha.
Image AlphaGradient() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, 250 - y * 3, (x * 7 + y * 11) % 256, 40 + (x * 4 + y * 3) % 216};
    });
}

class FastGlowNoStrength : public ::testing::TestWithParam<double> {};

// The pass reads the black texture as its glow: the picture comes out as it went in, even with a
// threshold of 0, and no blur is drawn.
TEST_P(FastGlowNoStrength, HandsItsPassABlackGlow) {
    auto e = MakeLoaded("3_77_0");
    SetDouble(*e, "_Strength", GetParam());
    SetDouble(*e, "_Threshold", 0.0);
    const Image in = AlphaGradient();
    DrawRecorder rec;
    const Image out = RenderRoot(*e, in);
    EXPECT_TRUE(rec.DrawsOf(kBlur).empty());
    const std::vector<RecordedDraw> own = rec.DrawsOf(kShader);
    ASSERT_EQ(own.size(), 1u);
    const RecordedDraw pass = own[0];
    EXPECT_EQ(pass.pass, 0);
    const auto* glow = pass.Texture("_InputTex").id;
    bool blackCopied = false;
    for (const RecordedDraw& d : rec.Draws()) {
        if (d.isCopy() && d.target.id == glow && d.source.id == orvik::gpu::Texture2D::blackTexture().get()) {
            blackCopied = true;
        }
    }
    EXPECT_TRUE(blackCopied) << "the glow the pass reads is not the black texture";
    EXPECT_LE(MaxDifference(out, FastGlowReference(in, {0, 0, 0, 1}, 0.0, 2.0, orvik::Color(1, 1, 1, 1))), 1);
}
INSTANTIATE_TEST_SUITE_P(ZeroAndBelow, FastGlowNoStrength, ::testing::Values(0.0, -5.0));

struct FlatCase {
    std::array<int, 4> colour;
    double threshold, intensity;
    orvik::Color tint;
};
class FastGlowFlat : public ::testing::TestWithParam<FlatCase> {};

// A blur leaves a flat picture flat, so the glow is the pass formula applied to the colour itself.
TEST_P(FastGlowFlat, MatchesThePassFormula) {
    const FlatCase& c = GetParam();
    auto e = MakeLoaded("3_77_0");
    SetDouble(*e, "_Threshold", c.threshold);
    SetDouble(*e, "_Intensity", c.intensity);
    SetColor(*e, "_Color", c.tint);
    const Image in = Flat(40, 32, c.colour);
    const Rgba px{c.colour[0] / 255.0, c.colour[1] / 255.0, c.colour[2] / 255.0, c.colour[3] / 255.0};
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), FastGlowReference(in, px, c.threshold, c.intensity, c.tint)), 2);
}
INSTANTIATE_TEST_SUITE_P(Colours, FastGlowFlat,
                         ::testing::Values(FlatCase{{200, 180, 160, 255}, 0.6, 2.0, orvik::Color(1, 0.5f, 0.25f, 1)},
                                           FlatCase{{120, 60, 30, 255}, 0.1, 1.0, orvik::Color(0.5f, 1, 1, 0.5f)},
                                           FlatCase{{100, 100, 100, 255}, 0.6, 5.0, orvik::Color(1, 1, 1, 1)},
                                           FlatCase{{250, 250, 250, 255}, 0.9, 0.5, orvik::Color(0, 0, 1, 1)}));

// SetupParams lands every value where the pass and the blur read it.
TEST(FastGlowSetup, SetupParamsReachesThePassAndTheBlur) {
    auto e = MakeLoadedAs<ET::ETEffect_3_77_0_fastGlow>("3_77_0");
    auto in = TargetHolding(Flat(32, 24, {90, 200, 40, 255}));
    e->SetupParams(in, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f), 0.3, 1.5, 12.5);
    auto out = MakeTarget(32, 24);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    const std::vector<RecordedDraw> blur = rec.DrawsOf(kBlur);
    ASSERT_FALSE(blur.empty());
    for (const RecordedDraw& d : blur) EXPECT_FLOAT_EQ(d.Float("_Intensity"), 12.5f);
    EXPECT_EQ(blur[0].Texture("_InputTex").id, in.get());
    const std::vector<RecordedDraw> own = rec.DrawsOf(kShader);
    ASSERT_EQ(own.size(), 1u);
    const RecordedDraw pass = own[0];
    EXPECT_FLOAT_EQ(pass.Float("_Threshold"), 0.3f);
    EXPECT_FLOAT_EQ(pass.Float("_Intensity"), 1.5f);
    EXPECT_FLOAT_EQ(pass.Float("_Strength"), 12.5f);
    EXPECT_EQ(pass.Vector("_Color"), orvik::Vector4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(pass.Texture("_InputTexBottom").id, in.get());
    EXPECT_EQ(pass.target.id, out.get());
}

// At the default threshold 0.6 (the blur widened so that it reaches past the disc on this small
// picture): the light glows beyond the edge.
TEST(FastGlowLook, DarkStaysDarkAndADiscGetsAHalo) {
    auto e = MakeLoaded("3_77_0");
    const Image dark = DarkFixture();
    ExpectNotBrighter(dark, RenderRoot(*e, dark));
    SetDouble(*e, "_Strength", 100);
    ExpectHaloAroundDisc(RenderRoot(*e, BrightDisc()));
}

}  // namespace
}  // namespace fast_glow_test
