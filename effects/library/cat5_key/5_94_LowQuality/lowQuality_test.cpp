// Low quality 5_94_0: schema; the plain copy without intensity; the sizes derived from the layer's
// width; the three passes and their textures; the pixels against a CPU blur and coarsening.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "effects/library/cat5_key/5_94_LowQuality/ETEffect_5_94_0_LowQuality.h"
#include "support/EffectFamilyTestSupport.h"

namespace low_quality_test {
namespace {

using namespace efftest;
using ET::ETParamType;

constexpr const char* kShader = "ETEffect_5_94_0_LowQuality";

TEST(LowQuality, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_94_0",
                          &ET::ETEffect_5_94_0_LowQuality::GetEffectDescription,
                          "<5_94_0>[低画质]",
                          20240830,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Sharpeness", "0", "锐化", 0, 3),
                           DoubleSlider("_Intensity", "0", "强度", 0, 1),
                           {"_Iterations", ETParamType::Int, "0", "迭代", Style::Slider, 0, 20}}});
}

TEST(LowQuality, WithoutIntensityTheLayerIsCopiedExactly) {
    for (double intensity : {0.0, -0.5}) {
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            SCOPED_TRACE(intensity);
            auto e = MakeLoaded("5_94_0");
            SetDouble(*e, "_Sharpeness", 2);
            SetDouble(*e, "_Intensity", intensity);
            SetInt(*e, "_Iterations", 5);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_TRUE(rec[0].isCopy());
            EXPECT_EQ(MaxDifference(out, fixture), 0);
        }
    }
}

// "_Step" = 3 s, "_BlurSize" = i W / 960, "_Sharpeness" = 3 s i W / 960, "_Sharpen" = 3 s i.
TEST(LowQuality, SizesFollowTheLayersWidth) {
    struct Case {
        double s, i;
        int w, h;
        float step, blurSize, sharpeness, sharpen;
    };
    const Case cases[] = {
        {1, 1, 1920, 2, 3, 2, 6, 3},
        {0.5, 0.25, 960, 3, 1.5f, 0.25f, 0.375f, 0.375f},
        {3, 0.5, 48, 8, 9, 0.025f, 0.225f, 4.5f},
        {0, 1, 480, 4, 0, 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        auto e = MakeLoaded("5_94_0");
        SetDouble(*e, "_Sharpeness", c.s);
        SetDouble(*e, "_Intensity", c.i);
        auto in = MakeTexture(Flat(c.w, c.h, {90, 120, 150, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(c.w, c.h);
        auto rec = std::make_unique<orvik::gpu::DrawRecorder>();
        RenderInto(*e, out);
        const auto draws = rec->Draws();
        rec.reset();
        ASSERT_EQ(draws.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(draws[k].shader, kShader);
            EXPECT_FLOAT_EQ(draws[k].Float("_Step"), c.step);
            EXPECT_FLOAT_EQ(draws[k].Float("_BlurSize"), c.blurSize);
            EXPECT_FLOAT_EQ(draws[k].Float("_Sharpeness"), c.sharpeness);
        }
        EXPECT_FLOAT_EQ(draws[2].Float("_Sharpen"), c.sharpen);
        // The passes: 0 from the layer into the output, 1 from the output into a temporary of the
        // output's size, 4 from that temporary into the output.
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_EQ(draws[0].Texture("_InputTex").id, in.get());
        EXPECT_EQ(draws[0].target.id, out.get());
        EXPECT_EQ(draws[1].pass, 1);
        EXPECT_EQ(draws[1].Texture("_InputTex").id, out.get());
        EXPECT_NE(draws[1].target.id, out.get());
        EXPECT_EQ(draws[1].target.width, c.w);
        EXPECT_EQ(draws[1].target.height, c.h);
        EXPECT_EQ(draws[2].pass, 4);
        EXPECT_EQ(draws[2].Texture("_InputTex").id, draws[1].target.id);
        EXPECT_EQ(draws[2].target.id, out.get());
        // The next frame takes the slider value again, not the derived one.
        orvik::gpu::DrawRecorder again;
        RenderInto(*e, out);
        ASSERT_EQ(again.size(), 3u);
        EXPECT_FLOAT_EQ(again[0].Float("_Sharpeness"), c.sharpeness);
        EXPECT_EQ(again[0].Texture("_InputTex").id, in.get());
    }
}

// CPU model with no sharpening (s = 0): five taps across then five down, the taps b texels apart,
// each tap bilinear with the edges clamped; the across result is stored in bytes; then, with
// iterations n > 0, each colour channel of the down result rounded to L + 1 levels, L = 2 + 60 / n.
Image BlurModel(const Image& in, double b, int iterations) {
    auto tapMean = [b](const Image& src, int x, int y, int dx, int dy) {
        std::array<double, 4> acc{};
        for (int k = -2; k <= 2; ++k) {
            const double u = (x + 0.5 + k * b * dx) / src.w, v = (y + 0.5 + k * b * dy) / src.h;
            const auto t = SampleBilinearClamped(src, u, v);
            for (int c = 0; c < 4; ++c) acc[c] += t[c] / 5.0;
        }
        return acc;  // 0..1
    };
    const Image across = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const auto m = tapMean(in, x, y, 1, 0);
        return {int(std::lround(m[0] * 255)), int(std::lround(m[1] * 255)), int(std::lround(m[2] * 255)),
                int(std::lround(m[3] * 255))};
    });
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        auto m = tapMean(across, x, y, 0, 1);
        if (iterations > 0) {
            const double levels = 2.0 + 60.0 / iterations;
            for (int c = 0; c < 3; ++c) m[c] = std::floor(m[c] * levels + 0.5) / levels;
        }
        return {int(std::lround(m[0] * 255)), int(std::lround(m[1] * 255)), int(std::lround(m[2] * 255)),
                int(std::lround(m[3] * 255))};
    });
}

TEST(LowQuality, PixelsAreTheBlurredCoarsenedLayer) {
    const Image checker = MakeImage(48, 12, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 3 + y / 3) % 2) ? 230 : 20;
        return {v, 255 - v, (x * 5) % 256, 255};
    });
    struct Case {
        double intensity;  // blur size = intensity x 48 / 960
        int iterations;
    };
    for (const Case c : {Case{20, 0}, Case{40, 0}, Case{20, 3}}) {
        SCOPED_TRACE(c.intensity);
        SCOPED_TRACE(c.iterations);
        auto e = MakeLoaded("5_94_0");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Iterations", c.iterations);
        const Image got = RenderRoot(*e, checker);
        const Image want = BlurModel(checker, c.intensity * 48 / 960, c.iterations);
        EXPECT_LE(MaxDifference(got, want), 3);
        EXPECT_GT(MaxDifference(got, checker), 60);  // the blur shows
    }
}

// Sharpening raises a flat step's contrast next to the edge and leaves flat parts alone.
TEST(LowQuality, SharpeningRaisesTheContrastAtAnEdge) {
    const Image step = MakeImage(32, 4, [](int x, int) -> std::array<int, 4> {
        const int v = x < 16 ? 100 : 160;
        return {v, v, v, 255};
    });
    auto soft = MakeLoaded("5_94_0");
    SetDouble(*soft, "_Intensity", 1);  // a blur of 1/30 texel: next to none
    const Image plain = RenderRoot(*soft, step);
    auto sharp = MakeLoaded("5_94_0");
    SetDouble(*sharp, "_Intensity", 1);
    SetDouble(*sharp, "_Sharpeness", 3);
    const Image got = RenderRoot(*sharp, step);
    EXPECT_LT(got.at(15, 1, 0), plain.at(15, 1, 0) - 5);
    EXPECT_GT(got.at(16, 1, 0), plain.at(16, 1, 0) + 5);
    EXPECT_EQ(got.at(4, 1, 0), plain.at(4, 1, 0));
    EXPECT_EQ(got.at(28, 1, 0), plain.at(28, 1, 0));
}

}  // namespace
}  // namespace low_quality_test
