// The light glow 3_39_0: schema, the smoothing map of its dual Kawase blur, which blur engine each
// "_Top" takes, the working sizes, a first frame against a later one, the fast Gaussian without
// iterations against a CPU reference of the key, exposure and composite, its sparse reads of an
// already smooth input against dense reads, and the dark picture and the bright disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_39_lightGlow/ETEffect_3_39_0_lightGlow.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace light_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

constexpr const char* kShader = "ETEffect_3_39_0_lightGlow";
constexpr const char* kKawase = "ETEffect_4_6_2_dualKawaseBlur";
constexpr const char* kGauss = "ETEffect_4_0_2_guassBlur";
constexpr const char* kKey = "ETEffect_5_3_1_lumaKey";

std::vector<RecordedDraw> PassesOf(const DrawRecorder& rec, const std::string& shader, int pass) {
    std::vector<RecordedDraw> r;
    for (const RecordedDraw& d : rec.DrawsOf(shader))
        if (d.pass == pass) r.push_back(d);
    return r;
}

TEST(LightGlowKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    ExpectKeySpec({"3_39_0", &ET::ETEffect_3_39_0_lightGlow::GetEffectDescription, "<3_39_0>[浅色发光]", 20220616,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Color", T::Color, "RGBA(0.9921, 0.9933, 0, 1)", "颜色"},
                    {"_Threshold", T::Double, "70", "阈值", Style::Slider, 0, 255},
                    {"_Feather", T::Double, "0.5", "扩散", Style::Slider, 0, 1},
                    {"_Strength", T::Double, "0.6", "强度", Style::Slider, 0, 1},
                    {"_OpacityColor", T::Double, "0.25", "颜色混合", Style::Slider, 0, 1},
                    {"_Opacity", T::Double, "0.5", "混合程度", Style::Slider, 0, 1},
                    {"_Top", T::Int, "2", "合并blit", Style::List, 0, 0, {{"CS", "0"}, {"双重模糊", "1"}, {"快高斯", "2"}}},
                    {"_Iterations", T::Int, "7", "迭代次数", Style::Slider, 0, 15},
                    {"_SampleRange", T::Double, "1", "采样比例", Style::Slider, 0, 1}}});
}

// The smoothing map from a blur strength to the dual Kawase size and pass count.
TEST(LightGlowKawaseMap, StrengthGivesSizeAndPasses) {
    struct Case {
        double s, size;
        int passes;
    };
    const Case cases[] = {{0.0, 0.0, 1}, {0.075, 1.8796, 2}, {0.15, std::sqrt(0.79550625), 4}, {0.75, 5.19140625, 4},
                          {1.5, 17.0625, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const ET::light_glow::KawaseSize k = ET::light_glow::SmoothedKawaseSize(c.s);
        EXPECT_NEAR(k.blurSize, c.size, 5e-5);
        EXPECT_EQ(k.iterations, c.passes);
    }
}

// Every "_Top" but 0 and 2 takes the dual Kawase child: strengths 1.5 fe and 3 fe through the map,
// its passes at s = size x (48 / 480) on the 48-pixel side, and the exposure at 5 st. Feather 0.05
// gives 0.075 and 0.15, feather 0.5 gives 0.75 and 1.5.
TEST(LightGlowEngines, OtherTopValuesTakeTheDualKawase) {
    struct Case {
        int top;
        double feather;
        int firstPasses;
        double firstSize;
        int secondPasses;
        double secondSize;
    };
    const Case cases[] = {{1, 0.05, 2, 1.8796, 4, 0.8919116}, {3, 0.05, 2, 1.8796, 4, 0.8919116},
                          {-1, 0.5, 4, 5.19140625, 4, 17.0625}, {1, 0.5, 4, 5.19140625, 4, 17.0625}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        SCOPED_TRACE(c.feather);
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Top", c.top);
        SetDouble(*e, "_Feather", c.feather);
        DrawRecorder rec;
        RenderRoot(*e, BrightDisc(), 48, 48);
        const std::vector<RecordedDraw> down = PassesOf(rec, kKawase, 0);
        ASSERT_EQ(down.size(), static_cast<size_t>(c.firstPasses + c.secondPasses));
        for (int i = 0; i < c.firstPasses + c.secondPasses; ++i) {
            const double size = i < c.firstPasses ? c.firstSize : c.secondSize;
            EXPECT_NEAR(down[static_cast<size_t>(i)].Float("_BlurSize"), size * 0.1, 2e-5) << "pass " << i;
        }
        EXPECT_EQ(PassesOf(rec, kKawase, 1).size(), down.size());
        EXPECT_TRUE(rec.DrawsOf(kGauss).empty());
        EXPECT_TRUE(PassesOf(rec, kShader, 2).empty());
        EXPECT_FLOAT_EQ(e->GetCacheEffect("3_22_2")->GetMatFloat(ET::ETShaderFactory::P_Intensity), 3.0f);
    }
}

// "_Top" 0 blurs with the Gaussian child (radius 5 fe, then 10 fe, 4 iterations both times, image
// divisor 2; no radius at feather 0); "_Top" 2 with the own passes and the exposure raised to 7.5 st.
TEST(LightGlowEngines, GaussianAndFastGaussian) {
    {
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Top", 0);
        SetDouble(*e, "_Feather", 0.4);
        DrawRecorder rec;
        RenderRoot(*e, BrightDisc(), 48, 48);
        const std::vector<RecordedDraw> g = rec.DrawsOf(kGauss);
        ASSERT_FALSE(g.empty());
        for (const RecordedDraw& d : g) {
            EXPECT_EQ(d.Int("_Iterations"), 4);
            EXPECT_EQ(d.Int("_BlurImageSize"), 2);
        }
        EXPECT_FLOAT_EQ(g.front().Float("_Radius"), 2.0f);
        EXPECT_FLOAT_EQ(g.back().Float("_Radius"), 4.0f);
        EXPECT_TRUE(rec.DrawsOf(kKawase).empty());
        EXPECT_FLOAT_EQ(e->GetCacheEffect("3_22_2")->GetMatFloat(ET::ETShaderFactory::P_Intensity), 3.0f);
    }
    {
        // Feather 0 gives the Gaussian a radius of 0: it copies, and draws no pass.
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Top", 0);
        SetDouble(*e, "_Feather", 0.0);
        DrawRecorder rec;
        RenderRoot(*e, BrightDisc(), 48, 48);
        EXPECT_TRUE(rec.DrawsOf(kGauss).empty());
        EXPECT_FLOAT_EQ(e->GetCacheEffect("4_0_2")->GetMatFloat(ET::ETShaderFactory::P_Radius), 0.0f);
    }
    {
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Iterations", 3);
        DrawRecorder rec;
        RenderRoot(*e, BrightDisc(), 48, 48);
        EXPECT_EQ(PassesOf(rec, kShader, 2).size(), 6u);
        EXPECT_EQ(PassesOf(rec, kShader, 3).size(), 6u);
        EXPECT_TRUE(rec.DrawsOf(kKawase).empty());
        EXPECT_TRUE(rec.DrawsOf(kGauss).empty());
        EXPECT_FLOAT_EQ(e->GetCacheEffect("3_22_2")->GetMatFloat(ET::ETShaderFactory::P_Intensity), 4.5f);
    }
}

// The fast Gaussian's sigma: k = m / 480, n = trunc(e + 0.8 (k - 1) e), sigma = 4.8 s k e / n.
TEST(LightGlowEngines, FastGaussianSigma) {
    struct Case {
        double s;
        int e, m;
        double sigma;
    };
    const Case cases[] = {
        {1.5, 7, 1080, 1.5 * 4.8 * 2.25 * 7.0 / 14.0},  // n = trunc(7 + 7) = 14
        {3.0, 7, 480, 3.0 * 4.8},                       // k = 1, n = e
        {1.5, 7, 240, 1.5 * 4.8 * 0.5 * 7.0 / 4.0},    // n = trunc(7 - 2.8) = 4
        {1.0, 2, 48, 1.0 * 4.8 * 0.1 * 2.0 / 1.0},     // n = trunc(2 - 1.44) = 0, held at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        EXPECT_NEAR(ET::light_glow::FastGaussSigma(c.s, c.e, c.m), c.sigma, 1e-5 * c.sigma);
    }
}

// The stages work at the source's size unless the source has more pixels than the output (equal
// counts keep the source's size); the fast Gaussian at that size times "_SampleRange", never
// below 1 x 1.
TEST(LightGlowSizes, BaseAndSampledSizes) {
    struct Case {
        int sw, sh, ow, oh;
        double range;
        int bw, bh, pw, ph;
    };
    const Case cases[] = {{48, 40, 24, 20, 1.0, 24, 20, 24, 20}, {24, 20, 48, 40, 1.0, 24, 20, 24, 20},
                          {48, 20, 40, 24, 0.5, 48, 20, 24, 10}, {48, 40, 48, 40, 0.0, 48, 40, 1, 1},
                          {48, 40, 48, 40, 0.01, 48, 40, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " range " + std::to_string(c.range));
        auto e = MakeLoaded("3_39_0");
        SetDouble(*e, "_SampleRange", c.range);
        SetInt(*e, "_Iterations", 2);
        DrawRecorder rec;
        const Image out = RenderRoot(*e, Flat(c.sw, c.sh, {255, 255, 255, 255}), c.ow, c.oh);
        const std::vector<RecordedDraw> key = rec.DrawsOf(kKey);
        ASSERT_EQ(key.size(), 1u);
        EXPECT_EQ(key[0].target.width, c.bw);
        EXPECT_EQ(key[0].target.height, c.bh);
        const std::vector<RecordedDraw> h = PassesOf(rec, kShader, 2);
        ASSERT_EQ(h.size(), 4u);
        for (const RecordedDraw& d : h) {
            EXPECT_EQ(d.target.width, c.pw);
            EXPECT_EQ(d.target.height, c.ph);
        }
        // A white picture keeps white through every stage.
        EXPECT_EQ(MaxDifference(out, Flat(c.ow, c.oh, {255, 255, 255, 255})), 0);
    }
}

// A new effect's first frame is the frame every later render of the same values gives (the
// Gaussian child draws with 4 iterations from the first blur on).
TEST(LightGlowFrames, FirstFrameEqualsALaterOne) {
    for (int top : {0, 1, 2}) {
        SCOPED_TRACE(top);
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Top", top);
        const Image first = RenderRoot(*e, BrightDisc(), 64, 64);
        const Image second = RenderRoot(*e, BrightDisc(), 64, 64);
        const Image third = RenderRoot(*e, BrightDisc(), 64, 64);
        EXPECT_EQ(MaxDifference(first, second), 0);
        EXPECT_EQ(MaxDifference(first, third), 0);
    }
}

// With "_Iterations" 0 the fast Gaussian hands its input on: the picture is the key, the exposure
// and the composite of every pixel on its own. Reference at the defaults (threshold 70, strength
// 0.6, colour mixing 0.25, opacity 0.5, colour (0.9921, 0.9933, 0)): key alpha 0 where the luma
// (0..255) is below 70; exposure 2^4.5 on all four channels, clamped; l = g.rgb g.a
// mix(1, colour, 0.25); k = clamp(0.6 l); composite c + k (1 - c), alpha max(c.a, max k); then the
// mix halfway with the picture. Every stage stored in bytes.
TEST(LightGlowFastGauss, NoIterationsCopiesItsInput) {
    const std::vector<std::array<int, 4>> colours = {
        {0, 0, 0, 255},     {255, 255, 255, 255}, {60, 60, 60, 255},  {80, 80, 80, 255},  {255, 0, 0, 255},
        {0, 0, 255, 255},   {40, 200, 40, 255},   {10, 9, 8, 255},    {200, 180, 30, 128}, {90, 40, 20, 255},
        {72, 72, 72, 255},  {120, 160, 200, 255}, {30, 60, 90, 200},  {255, 255, 0, 255}, {0, 255, 255, 64},
        {128, 128, 128, 255}};
    const Image in = MakeImage(4, 4, [&](int x, int y) { return colours[static_cast<size_t>(y * 4 + x)]; });
    auto e = MakeLoaded("3_39_0");
    SetInt(*e, "_Iterations", 0);
    DrawRecorder rec;
    const Image got = RenderRoot(*e, in);
    EXPECT_TRUE(PassesOf(rec, kShader, 2).empty());

    const double gain = std::pow(2.0, 4.5);
    const double tint[3] = {1 + 0.25 * (0.9921 - 1), 1 + 0.25 * (0.9933 - 1), 1 + 0.25 * (0.0 - 1)};
    const Image want = MapPixels(in, [&](const Rgba& c) {
        Rgba key = c;
        if (Luma601(c[0], c[1], c[2]) * 255.0 < 70.0) key[3] = 0;
        Rgba g{};
        for (size_t i = 0; i < 4; ++i) g[i] = Byte01(key[i] * gain);
        Rgba comp{};
        double kmax = 0;
        for (size_t i = 0; i < 3; ++i) {
            const double k = std::clamp(0.6 * g[i] * g[3] * tint[i], 0.0, 1.0);
            kmax = std::max(kmax, k);
            comp[i] = Byte01(c[i] + k * (1 - c[i]));
        }
        comp[3] = Byte01(std::max(c[3], kmax));
        Rgba r{};
        for (size_t i = 0; i < 4; ++i) r[i] = c[i] + 0.5 * (comp[i] - c[i]);
        return r;
    });
    EXPECT_LE(MaxDifference(got, want), 2);
    // The bright pixels did get light (the reference is not the picture itself).
    EXPECT_GT(MaxDifference(want, in), 40);
}

// The fast Gaussian reads its input densely in its first iteration (the input is sharp) and
// sparsely from the second on (the input is already blurred by sigma both ways). On a sharp
// picture (the bright disc with a black and white checker of 3-pixel cells beside it) the glow
// with the sparse reads stays within 2 levels of the glow with every pass read densely at the
// default 7 iterations. At 240 x 240 the two Gaussians then have sigma 4.2 x 1.5 and 4.2 x 3
// pixels (k = 0.5, n = 4), so the dense reads take 10 and 12 taps a side, the sparse ones 5. The
// temporaries hold 8 bits and the exposure multiplies the first blur by 2^4.5: a rounding in the
// faint edge of the first glow that either kind of read moves by a level shows as up to 3 levels
// at other iteration counts (3 iterations: n = 1, sigma 10.8 and 21.6).
TEST(LightGlowFastGauss, SparseReadsOfTheSmoothInputMatchDenseReads) {
    struct Case {
        int iterations;
        double range;
        int maxLevels;
        double meanLevels;
    };
    const Case cases[] = {{7, 1.0, 2, 0.1}, {7, 0.5, 2, 0.1}, {3, 1.0, 3, 0.15}, {15, 1.0, 2, 0.15}};
    const Image in = MakeImage(kDiscSize, kDiscSize, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - kDiscSize / 2, dy = y + 0.5 - kDiscSize / 2;
        const bool disc = dx * dx + dy * dy <= kDiscRadius * kDiscRadius;
        const bool checker = y >= 16 && y < 64 && x >= 24 && x < 216 && (x / 3 + y / 3) % 2 == 0;
        const int v = disc || checker ? 255 : 0;
        return {v, v, v, 255};
    });
    const std::string smooth = ET::light_glow::kSmoothInputKeyword;
    for (const Case& c : cases) {
        SCOPED_TRACE("iterations " + std::to_string(c.iterations) + " range " + std::to_string(c.range));
        auto dense = MakeLoadedAs<ET::ETEffect_3_39_0_lightGlow>("3_39_0");
        auto sparse = MakeLoadedAs<ET::ETEffect_3_39_0_lightGlow>("3_39_0");
        dense->SetSparseSmoothReads(false);
        for (auto* e : {dense.get(), sparse.get()}) {
            SetInt(*e, "_Iterations", c.iterations);
            SetDouble(*e, "_SampleRange", c.range);
        }
        Image denseOut, sparseOut;
        {
            DrawRecorder rec;
            denseOut = RenderRoot(*dense, in);
            for (int pass : {2, 3})
                for (const RecordedDraw& d : PassesOf(rec, kShader, pass)) EXPECT_EQ(d.keywords.count(smooth), 0u);
        }
        {
            DrawRecorder rec;
            sparseOut = RenderRoot(*sparse, in);
            for (int pass : {2, 3}) {
                const std::vector<RecordedDraw> draws = PassesOf(rec, kShader, pass);
                ASSERT_EQ(draws.size(), static_cast<size_t>(2 * c.iterations));
                for (int i = 0; i < 2 * c.iterations; ++i)
                    EXPECT_EQ(draws[static_cast<size_t>(i)].keywords.count(smooth), i % c.iterations == 0 ? 0u : 1u)
                        << "pass " << pass << " draw " << i;
            }
            for (const RecordedDraw& d : rec.DrawsOf(kShader)) {
                if (d.pass < 2) {
                    EXPECT_EQ(d.keywords.count(smooth), 0u) << "pass " << d.pass;
                }
            }
        }
        double sum = 0;
        for (size_t i = 0; i < denseOut.px.size(); ++i) sum += std::abs(int(denseOut.px[i]) - int(sparseOut.px[i]));
        EXPECT_LE(MaxDifference(sparseOut, denseOut), c.maxLevels);
        EXPECT_LE(sum / static_cast<double>(denseOut.px.size()), c.meanLevels);
        // The pictures compared carry a glow (the black between the disc and the checker is lit).
        EXPECT_GT(MaxDifference(denseOut, in), 40);
    }
}

// The glow leaves a dark picture as it is and lights the black around a bright disc, with every
// blur engine.
TEST(LightGlowPictures, DarkStaysDarkAndTheDiscGlows) {
    for (int top : {0, 1, 2}) {
        SCOPED_TRACE(top);
        auto e = MakeLoaded("3_39_0");
        SetInt(*e, "_Top", top);
        const Image dark = DarkFixture();
        ExpectNotBrighter(dark, RenderRoot(*e, dark));
        ExpectHaloAroundDisc(RenderRoot(*e, BrightDisc()));
    }
}

}  // namespace
}  // namespace light_glow_test
