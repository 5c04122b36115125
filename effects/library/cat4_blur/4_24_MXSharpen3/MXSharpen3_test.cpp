// The sharpen family of category 4 (4_24_0): schema, the radius scaled to the output width, and
// the sharpened picture against a CPU reference of the pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_24_MXSharpen3/ETEffect_4_24_0.h"
#include "platform/gpu/DrawRecorder.h"

namespace mx_sharpen3_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_24_0";

TEST(SharpenSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec({kKey, &ET::ETEffect_4_24_0_MX锐化3::GetEffectDescription, "<4_24_0>[MX][锐化3]", 20240708,
                             {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                              {"_Radio", ETParamType::Int, "0", "NOISE Type", Style::Slider, 0, 3},
                              {"_Radius", ETParamType::Double, "1", "radius", Style::Slider, 1, 10},
                              {"_Sharpeness", ETParamType::Double, "1", "strength", Style::Slider, -100, 100},
                              {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1}}});
}

// ---- the radius follows the output width --------------------------------------------------------

struct RadiusCase {
    int outW, outH;
    double radius;
    float radiusA;  // radius x width / 1920
};

class SharpenRadius : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(SharpenRadius, RadiusAIsTheRadiusScaledByOutputWidthOver1920) {
    const RadiusCase& c = GetParam();
    auto effect = cat4test::MakeLoaded(kKey);
    cat4test::SetDouble(*effect, "_Radius", c.radius);
    cat4test::SetTexture(*effect, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(c.outW, c.outH);
    // Built after the effect, texture and target, so the draw count below covers the render alone
    // and not the set-up.
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*effect, out);
    // ASSERT, not EXPECT: without a recorded draw, rec[0] below would read past the end.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_FLOAT_EQ(rec[0].Float("_RadiusA"), c.radiusA);
}

// Equal widths with different heights expect the same result, which shows that height has no part
// in it. The last case, 120 x 16 / 1920 = 1, uses a radius above the slider's limit of 10 that
// must reach the draw unclamped; SharpenPixels relies on that.
INSTANTIATE_TEST_SUITE_P(Widths, SharpenRadius,
                         ::testing::Values(RadiusCase{1920, 4, 3.5, 3.5f}, RadiusCase{1920, 1080, 3.5, 3.5f},
                                           RadiusCase{960, 4, 3.5, 1.75f}, RadiusCase{960, 2000, 3.5, 1.75f},
                                           RadiusCase{480, 8, 10.0, 2.5f}, RadiusCase{16, 16, 120.0, 1.0f}));

// ---- the pass against a CPU reference -----------------------------------------------------------

// The pass as its shader comment defines it, with the radius a whole number of pixels r so that
// every read lands on a texel centre (reads beyond the edge take the edge pixel).
Image Reference(const Image& in, int r, int noiseType, double k, double alpha) {
    return cat4test::MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        // Channel value in 0 … 1, with both coordinates clamped to the picture, so a read at x =
        // -1 returns column 0.
        auto px = [&](int xi, int yi, int c) { return in.at(std::clamp(xi, 0, in.w - 1), std::clamp(yi, 0, in.h - 1), c) / 255.0; };
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) {
            // Mean of the eight neighbours; the centre is left out, so each weighs 1/8 and the
            // weights add up to 1.
            double m = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    if (i != 0 || j != 0) m += px(x + i * r, y + j * r, c) / 8.0;
            const double s = px(x, y, c), d = s - m;
            double sharp;
            if (k >= 0) {
                // Differences no larger than t count as noise and add nothing; larger ones lose t.
                // With noiseType 2, t = 0.04, so d = 0.1 becomes 0.06 and, at k = 3, adds 0.18 to
                // s.
                const double t = noiseType * 0.02;
                const double cored = (d > 0 ? 1 : d < 0 ? -1 : 0) * std::max(std::abs(d) - t, 0.0);
                sharp = s + k * cored;
            } else {
                // No coring here. With k = -1 the result is s - (s - m) = m, the plain mean, and
                // the floor at -1 stops stronger settings from going past it: -80 gives the mean
                // too.
                sharp = s + std::max(k, -1.0) * d;
            }
            // Clamped before the mix, so alpha blends the source with a colour already in range;
            // alpha 0 gives back the source.
            out[static_cast<size_t>(c)] = static_cast<int>(std::lround((s + (std::clamp(sharp, 0.0, 1.0) - s) * alpha) * 255.0));
        }
        // The picture's own alpha channel is copied; the parameter alpha affects colour alone.
        out[3] = in.at(x, y, 3);
        return out;
    });
}

struct PixelCase {
    const char* name;
    int noiseType;
    double strength, alpha;
};

class SharpenPixels : public ::testing::TestWithParam<PixelCase> {};

// A 16-pixel-wide output with _Radius 120 gives _RadiusA exactly 1 pixel.
TEST_P(SharpenPixels, MatchesTheReference) {
    const PixelCase& c = GetParam();
    const Image input = cat4test::GradientFixture();
    auto effect = cat4test::MakeLoaded(kKey);
    cat4test::SetDouble(*effect, "_Radius", 120.0);
    cat4test::SetInt(*effect, "_Radio", c.noiseType);
    cat4test::SetDouble(*effect, "_Sharpeness", c.strength);
    cat4test::SetDouble(*effect, "_Alpha", c.alpha);
    const Image got = cat4test::RenderRoot(*effect, input);
    // A difference of one level is allowed for rounding between the rendered picture and the
    // doubles used in Reference.
    EXPECT_LE(cat4test::MaxDifference(got, Reference(input, 1, c.noiseType, c.strength, c.alpha)), 1);
    // Guards against an effect that passes by returning its input; skipped when alpha or strength
    // is 0, where the output equals the source.
    if (c.alpha > 0 && c.strength != 0) { EXPECT_GE(cat4test::MaxDifference(got, input), 10) << "it changes the picture"; }
}

INSTANTIATE_TEST_SUITE_P(Cases, SharpenPixels,
                         ::testing::Values(PixelCase{"Defaults", 0, 1.0, 1.0}, PixelCase{"StrongCoredHalfAlpha", 2, 3.0, 0.5},
                                           PixelCase{"MostNoiseCoredAway", 3, 2.0, 1.0}, PixelCase{"NegativeSoftens", 1, -0.5, 1.0},
                                           PixelCase{"VeryNegativeIsTheMean", 0, -80.0, 1.0}, PixelCase{"ZeroAlphaIsTheSource", 0, 50.0, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// On one colour the neighbour mean equals the centre, so d = 0 and both the positive and the
// negative branch return s. Radius 240 at width 16 gives a reach of 2 pixels, and no rounding
// tolerance is granted.
TEST(SharpenFlat, AFlatPictureStaysFlatAtAnyStrength) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 180});
    for (double k : {100.0, -100.0}) {
        auto effect = cat4test::MakeLoaded(kKey);
        cat4test::SetDouble(*effect, "_Radius", 240.0);
        cat4test::SetInt(*effect, "_Radio", 0);
        cat4test::SetDouble(*effect, "_Sharpeness", k);
        EXPECT_EQ(cat4test::MaxDifference(cat4test::RenderRoot(*effect, flat), flat), 0) << "strength " << k;
    }
}

}  // namespace
}  // namespace mx_sharpen3_test
