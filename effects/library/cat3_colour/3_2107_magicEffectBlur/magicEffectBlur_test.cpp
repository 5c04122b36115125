// The two-pass blur 3_2107_0: schema, both passes against a CPU Gaussian, size 0 as identity.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2107_magicEffectBlur/ETEffect_3_2107_0_magicEffectBlur.h"
#include "effects/library/cat3_colour/testing/MosaicTestSupport.h"
#include "platform/gpu/Graphics.h"

namespace magic_effect_blur_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

// With _BlurSize at 0 by default, a new blur leaves the picture as it is until a size is set,
// although _BlurSigma already starts at 7.
TEST(MosaicBlur, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2107_0", &ET::ETEffect_3_2107_0_magicEffectBlur::GetEffectDescription,
                   "<3_2106_0>[R505][马赛克MosaicPixelate]", 20220501,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_BlurSigma", ETParamType::Double, "7", "_BlurSigma"},
                    {"_BlurSize", ETParamType::Double, "0", "_BlurSize"},
                    {"_ImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "_ImageSize"}}});
}

// The blur along one axis: taps i = -R..R, R = round(2 sigma), size / sigma pixels apart, weights
// exp(-i^2 / (2 sigma^2)) normalised, reads clamped to the edge. Chosen so taps land on pixels.
Image BlurReference(const Image& in, double sigma, double size, bool vertical) {
    // Adding 0.5 before floor rounds to the nearest whole number: sigma 2 gives r = 4 and 9 taps,
    // sigma 1.5 gives r = 3 and 7 taps. Sigma must not be 0 in this function, as it is a divisor
    // below.
    const int r = static_cast<int>(std::floor(2 * sigma + 0.5));
    // Exact only when size / sigma is a whole number, as in 2 / 1 = 2. Any other ratio is rounded
    // here, and the reference would then read other places than taps spaced by the true ratio.
    const int stepPx = static_cast<int>(std::lround(size / sigma));
    return MapXY(in.w, in.h, [&](int x, int y) {
        Rgba sum{0, 0, 0, 0};
        double total = 0;
        for (int i = -r; i <= r; ++i) {
            // For sigma 2 the centre tap weighs 1, its neighbours exp(-1 / 8), about 0.88, and the
            // outermost taps at 4 exp(-2), about 0.14.
            const double w = std::exp(-double(i * i) / (2 * sigma * sigma));
            // Only the blurred axis moves. A tap beyond the edge reads the edge pixel again and
            // keeps its weight.
            const int sx = vertical ? x : std::clamp(x + i * stepPx, 0, in.w - 1);
            const int sy = vertical ? std::clamp(y + i * stepPx, 0, in.h - 1) : y;
            const Rgba p = PixelOf(in, sx, sy);
            for (size_t k = 0; k < 4; ++k) sum[k] += w * p[k];
            total += w;
        }
        // Dividing by the weights actually summed keeps a flat area at its own value.
        for (double& v : sum) v /= total;
        return sum;
    });
}

struct BlurCase {
    double sigma, size;
};
// Sigma, then size. The taps lie 1, 2, 1 and 1 pixels apart, with r = 4, 2, 6 and 3; a new case
// needs a whole ratio as well.
const BlurCase kBlurCases[] = {{2, 2}, {1, 2}, {3, 3}, {1.5, 1.5}};

// The picture with one bright pixel shows where the taps land, and its unequal sides of 16 and 12
// would reveal swapped axes; the gradient gives every tap something to read.
std::vector<Image> BlurFixtures() { return {BrightPixelFixture(16, 12, 7, 5), GradientFixture()}; }

// Created as a root effect it draws pass 0: the vertical blur.
TEST(MosaicBlur, RootDrawsTheVerticalPass) {
    for (const Image& input : BlurFixtures())
        for (const BlurCase& c : kBlurCases) {
            SCOPED_TRACE(c.sigma);
            auto e = MakeLoaded("3_2107_0");
            SetDouble(*e, "_BlurSigma", c.sigma);
            SetDouble(*e, "_BlurSize", c.size);
            SetVector(*e, "_ImageSize", ImageSizeOf(input));
            // Tells a wrong pass apart from wrong pixels in the check that follows.
            EXPECT_EQ(DrawnPass(*e, input), 0);
            EXPECT_LE(MaxDifference(RenderRoot(*e, input), BlurReference(input, c.sigma, c.size, true)), 1);
        }
}

// Pass 1, as the cross stitch draws it, blurs horizontally.
TEST(MosaicBlur, PassOneIsTheHorizontalPass) {
    for (const Image& input : BlurFixtures())
        for (const BlurCase& c : kBlurCases) {
            SCOPED_TRACE(c.sigma);
            auto e = MakeLoaded("3_2107_0");
            // The values go straight to the effect's setters with their shader IDs, because the
            // root render used in the other tests would draw pass 0.
            e->SetupDoubleValue("_BlurSigma", ETShaderFactory::P_BlurSigma, c.sigma);
            e->SetupDoubleValue("_BlurSize", ETShaderFactory::P_BlurSize, c.size);
            e->SetupVector4Value("_ImageSize", ETShaderFactory::P_ImageSize, ImageSizeOf(input));
            e->SetupUrlInputValue("_InputTex", ETShaderFactory::P_InputTex, MakeTexture(input), "");
            auto out = MakeTarget(input.w, input.h);
            // The picture is already bound as _InputTex, so the black texture only fills the
            // source argument. The final 1 selects the horizontal pass.
            orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), out, *e->GetMaterial(), 1);
            EXPECT_LE(MaxDifference(ReadBack(*out), BlurReference(input, c.sigma, c.size, false)), 1);
        }
}

// A single bright pixel spreads symmetrically along the column only.
TEST(MosaicBlur, BrightPixelSpreadsSymmetricallyAlongTheColumn) {
    const Image input = BrightPixelFixture(16, 16, 8, 8);
    auto e = MakeLoaded("3_2107_0");
    SetDouble(*e, "_BlurSigma", 2);
    SetDouble(*e, "_BlurSize", 2);
    SetVector(*e, "_ImageSize", ImageSizeOf(input));
    const Image got = RenderRoot(*e, input);
    // Sigma 2 and size 2 give taps 1 pixel apart and up to 4 away, so rows 4 to 12 must be lit.
    // That range stays inside the 16 rows, so no edge clamping disturbs the symmetry.
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(got.at(8, 8 + d, 0), got.at(8, 8 - d, 0)) << d;
        EXPECT_GT(got.at(8, 8 + d, 0), 0) << d;
    }
    // The column beside the bright pixel must stay black over its whole height; any sideways blur
    // would light it.
    for (int y = 0; y < 16; ++y) EXPECT_EQ(got.at(7, y, 0), 0);
}

// Size 0 keeps the input, as does sigma 0.
TEST(MosaicBlur, ZeroSizeOrSigmaKeepsTheInput) {
    for (const Image& input : BlurFixtures())
        for (const BlurCase& c : {BlurCase{7, 0}, BlurCase{0, 5}}) {
            auto e = MakeLoaded("3_2107_0");
            SetDouble(*e, "_BlurSigma", c.sigma);
            SetDouble(*e, "_BlurSize", c.size);
            SetVector(*e, "_ImageSize", ImageSizeOf(input));
            // Compared with the input itself, since BlurReference cannot take sigma 0. With size 0
            // every tap falls on the same pixel, so the weighted mean is that pixel.
            EXPECT_LE(MaxDifference(RenderRoot(*e, input), input), 1);
        }
}

}  // namespace
}  // namespace magic_effect_blur_test
