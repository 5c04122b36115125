// The dilate / erode family 1_7_0 to 1_7_5: schemas, the resolution ratio and canvas enlargement,
// the iteration schedule of 1_7_5, and the pixels against CPU max / min filters.
//
// Neighbourhoods (the references below are plain max / min loops over them):
// - 1_7_0 to 1_7_4: one pass, every pixel of the square of R = round(r) pixels to each side (r =
//   |I| for 1_7_0 and 1_7_1, |I| x _Ratio for 1_7_2 to 1_7_4); texels clamped to the edge;
//   per-channel max (I > 0) or min (I < 0). 1_7_1 takes the whole texel with the largest /
//   smallest alpha (ties: the centre, then the first in row order).
// - 1_7_5: iteration j of the schedule (i iterations of step s) reaches round(2 k s j) pixels to
//   each side along x and then y, so the whole chain is the max / min over the square of the
//   summed reaches, about k s i (i + 1): the documented total reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETDilateErode.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "platform/gpu/Shader.h"
#include "render/ZRTempRenderTexture.h"
#include "support/EffectFamilyTestSupport.h"

namespace dilate_erode_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::RenderTextureFormat;
using E5 = ET::ETEffect_1_7_5_dilateErode;

const char* const kShader5 = "ETEffect_1_7_5_dilateErode";

// ---- fixtures -----------------------------------------------------------------------------------

// 64 x 48, 8-pixel cells of an opaque red and a translucent green.
Image Checkerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        if ((x / 8 + y / 8) % 2 == 0) return {230, 40, 90, 255};
        return {20, 180, 60, 100};
    });
}

// 48 x 64, colour gradients with a vertical alpha ramp and a horizontal ripple on it.
Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 255 - x * 5, 30 + y * 3 + (x % 5) * 7};
    });
}

// 64 x 48, a few isolated dots on a dim, uneven ground; `bright`: light dots on a dark ground
// (what dilation spreads), else the inverse (what erosion spreads). Every dot must reach every
// pixel of a kernel's square, so a kernel that skips offsets leaves visible holes.
Image Dots(bool bright) {
    return MakeImage(64, 48, [=](int x, int y) -> std::array<int, 4> {
        struct Dot {
            int x, y;
            std::array<int, 4> c;
        };
        const Dot dots[] = {{3, 4, {250, 120, 200, 255}},
                            {21, 30, {180, 240, 90, 230}},
                            {45, 9, {120, 160, 250, 245}},
                            {60, 44, {230, 200, 140, 250}},
                            {33, 21, {200, 90, 170, 240}}};
        std::array<int, 4> v{(x * 37 + y * 91) % 61, (x * 53 + y * 29) % 61, (x * 71 + y * 13) % 61,
                             120 + (x * 17 + y * 43) % 61};
        for (const Dot& d : dots)
            if (d.x == x && d.y == y) v = d.c;
        if (!bright)
            for (int& c : v) c = 255 - c;
        return v;
    });
}

// w x h opaque black with a white square [x0, x1) x [y0, y1).
Image WhiteSquare(int w, int h, int x0, int y0, int x1, int y1) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const int v = (x >= x0 && x < x1 && y >= y0 && y < y1) ? 255 : 0;
        return {v, v, v, 255};
    });
}

std::shared_ptr<orvik::gpu::Texture2D> R8Texture(const Image& img) {
    auto t = orvik::gpu::Texture2D::Create(img.w, img.h, orvik::gpu::TextureFormat::R8);
    std::vector<std::uint8_t> red(static_cast<size_t>(img.w * img.h));
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) red[static_cast<size_t>(y * img.w + x)] = img.at(x, y, 0);
    t->LoadRawTextureData(red);
    t->Apply();
    return t;
}

// ---- CPU references -------------------------------------------------------------------------------

std::array<int, 4> Texel(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.w - 1);
    y = std::clamp(y, 0, img.h - 1);
    return {img.at(x, y, 0), img.at(x, y, 1), img.at(x, y, 2), img.at(x, y, 3)};
}

// Max (dilate) or min per channel over every pixel of the square of `reach` pixels to each side;
// alphaOnly: 1_7_1's choice of the whole texel by alpha.
Image SquareMorph(const Image& in, int reach, bool dilate, bool alphaOnly = false) {
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            std::array<int, 4> acc = Texel(in, x, y);
            for (int oy = -reach; oy <= reach; ++oy)
                for (int ox = -reach; ox <= reach; ++ox) {
                    const auto c = Texel(in, x + ox, y + oy);
                    if (alphaOnly) {
                        if (dilate ? c[3] > acc[3] : c[3] < acc[3]) acc = c;
                    } else {
                        for (int k = 0; k < 4; ++k) acc[k] = dilate ? std::max(acc[k], c[k]) : std::min(acc[k], c[k]);
                    }
                }
            for (int k = 0; k < 4; ++k) out.at(x, y, k) = static_cast<std::uint8_t>(acc[k]);
        }
    return out;
}

// ---- schemas --------------------------------------------------------------------------------------

class DilateErodeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(DilateErodeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入"};
const ParamSpec kIntensity100{"_Intensity", ETParamType::Int, "0", "膨胀系数", Style::Slider, -100, 100};

INSTANTIATE_TEST_SUITE_P(
    DilateErode, DilateErodeSchema,
    ::testing::Values(
        KeySpec{"1_7_0", &ET::ETEffect_1_7_0_dilateErode::GetEffectDescription, "<1_7_0>[收缩膨胀]", 20211021,
                {kInput, kIntensity100}},
        KeySpec{"1_7_1", &ET::ETEffect_1_7_1_dilateErode::GetEffectDescription, "<1_7_1>[不透明度收缩膨胀]", 20211021,
                {kInput, kIntensity100}},
        KeySpec{"1_7_2", &ET::ETEffect_1_7_2_dilateErode::GetEffectDescription,
                "<1_7_2>[收缩膨胀，不同分辨率效果保持一致]", 20220803,
                {kInput, kIntensity100, {"_Ratio", ETParamType::Double, "1", "和480的比例"}}},
        KeySpec{"1_7_3", &ET::ETEffect_1_7_3_dilateErode::GetEffectDescription,
                "<1_7_3>[收缩膨胀，不同分辨率效果保持一致][描边]", 20220922,
                {kInput,
                 kIntensity100,
                 {"_Width", ETParamType::Double, "0", "强度", Style::Slider, 0, 1},
                 {"_Amount", ETParamType::Int, "1", "数量", Style::Slider, 0, 10},
                 {"_Style", ETParamType::Int, "0", "开关"}}},
        KeySpec{"1_7_4", &ET::ETEffect_1_7_4_dilateErode::GetEffectDescription,
                "<1_7_4>[收缩膨胀，不同分辨率效果保持一致][适配多特效(撑大)]", 20221102,
                {kInput, {"_Intensity", ETParamType::Int, "0", "膨胀系数", Style::Slider, -20, 20}}},
        KeySpec{"1_7_5", &ET::ETEffect_1_7_5_dilateErode::GetEffectDescription, "<1_7_5>[收缩膨胀，固定卷积核大小]",
                20230309,
                {kInput,
                 {"_Intensity", ETParamType::Double, "0", "膨胀系数", Style::Slider, -1, 1},
                 {"_Radius", ETParamType::Int, "4", "核半径", Style::Slider, 1, 4},
                 {"_Iterations", ETParamType::Int, "3", "迭代次数", Style::Slider, 1, 10}}}),
    KeySpecName);

// ---- every key on both fixtures against its CPU reference ----------------------------------------

struct RenderCase {
    const char* name;
    const char* key;
    int intensity;         // 1_7_0 to 1_7_4
    int reach;             // pixels to each side, by hand: round(|I|) or round(|I| x 48 / 480)
    int style = 0;         // 1_7_3
    double width = 0;      // 1_7_3
    int amount = 1;        // 1_7_3
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

Image Reference(const RenderCase& c, const Image& in) {
    const bool dilate = c.intensity >= 0;
    const bool alphaOnly = std::string(c.key) == "1_7_1";
    Image m = SquareMorph(in, c.reach, dilate, alphaOnly);
    if (c.style != 0) {
        const float opacity = std::clamp(static_cast<float>(c.width) * static_cast<float>(c.amount), 0.0f, 1.0f);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x)
                m.at(x, y, 3) = static_cast<std::uint8_t>(
                    std::lround(std::abs(m.at(x, y, 3) - in.at(x, y, 3)) * opacity));
    }
    return m;
}

class DilateErodeSinglePass : public ::testing::TestWithParam<RenderCase> {};

TEST_P(DilateErodeSinglePass, MatchesTheCpuSquareFilterOnTheFixtures) {
    const RenderCase& c = GetParam();
    for (const Image& in : {Checkerboard(), GradientWithAlpha(), Dots(c.intensity > 0)}) {
        SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Intensity", c.intensity);
        if (std::string(c.key) == "1_7_3") {
            SetInt(*e, "_Style", c.style);
            SetDouble(*e, "_Width", c.width);
            SetInt(*e, "_Amount", c.amount);
        }
        const Image got = RenderRoot(*e, in);  // also checks that no temporary is held
        const Image want = Reference(c, in);
        // The stroke opacity is a product that the GPU rounds on its own; everything else is exact.
        EXPECT_LE(MaxDifference(got, want), c.style != 0 ? 1 : 0);
        EXPECT_NE(got, in);  // every case changes the fixture
    }
}

// Reaches by hand: 1_7_2 to 1_7_4 scale by min(w, h) / 480 = 48 / 480 = 0.1 on both fixtures, so
// I = 22 is 2.2 pixels (reach 2), I = 12 is 1.2 (reach 1), I = 100 is 10 (reach 10) and I = 93 is
// 9.3 (reach 9). The wide cases reach beyond 8 pixels, where a sampled grid would skip pixels.
INSTANTIATE_TEST_SUITE_P(
    DilateErode, DilateErodeSinglePass,
    ::testing::Values(RenderCase{"k0Dilate", "1_7_0", 3, 3}, RenderCase{"k0Erode", "1_7_0", -2, 2},
                      RenderCase{"k0DilateWide", "1_7_0", 11, 11}, RenderCase{"k0ErodeWide", "1_7_0", -13, 13},
                      RenderCase{"k1Dilate", "1_7_1", 2, 2}, RenderCase{"k1Erode", "1_7_1", -3, 3},
                      RenderCase{"k1DilateWide", "1_7_1", 10, 10},
                      RenderCase{"k2Dilate", "1_7_2", 22, 2}, RenderCase{"k2Erode", "1_7_2", -22, 2},
                      RenderCase{"k2DilateWide", "1_7_2", 100, 10}, RenderCase{"k2ErodeWide", "1_7_2", -93, 9},
                      RenderCase{"k3Plain", "1_7_3", 22, 2},
                      RenderCase{"k3Stroke", "1_7_3", 22, 2, 1, 0.4, 2},
                      RenderCase{"k3StrokeErode", "1_7_3", -12, 1, 1, 0.3, 1},
                      RenderCase{"k4Dilate", "1_7_4", 12, 1}, RenderCase{"k4Erode", "1_7_4", -12, 1}),
    [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

// 1_7_5 on both fixtures: W = 64, n = 3, r = 0.5, k = 4: T = 4 x 0.5 x 12 / 480 = 0.05, start 0,
// A = 3.2, i = 1: s = 3.2 / 8 = 0.4: one iteration at intensity 0.4, reaching round(3.2) = 3.
TEST(DilateErodeChain, MatchesTheCpuSquareOfTheReachOnBothFixtures) {
    for (const double intensity : {0.5, -0.5}) {
        for (const Image& in : {Checkerboard(), GradientWithAlpha()}) {
            SCOPED_TRACE(std::to_string(intensity) + " " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_7_5");
            SetDouble(*e, "_Intensity", intensity);
            const Image got = RenderRoot(*e, in);
            EXPECT_EQ(MaxDifference(got, SquareMorph(in, 3, intensity > 0)), 0);
            EXPECT_NE(got, in);
        }
    }
}

// A single pixel dilated by 1_7_0 beyond 8 pixels: the whole square of the reach lights up, no
// holes. 112 x 108 black with one white pixel at (5, 3): I = 20 lights [0, 25] x [0, 23], I = 100
// lights [0, 105] x [0, 103]; the rest stays black. Erosion of a black pixel on white: the same
// squares turn black.
TEST(DilateErodeSinglePixel, TheSquareOfTheReachIsSolid) {
    const int w = 112, h = 108, px = 5, py = 3;
    for (const int i : {20, 100, -20, -100}) {
        SCOPED_TRACE(i);
        const int on = i > 0 ? 255 : 0;
        const Image dot = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
            const int v = (x == px && y == py) ? on : 255 - on;
            return {v, v, v, 255};
        });
        const int reach = std::abs(i);
        const Image want = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
            const int v = (std::abs(x - px) <= reach && std::abs(y - py) <= reach) ? on : 255 - on;
            return {v, v, v, 255};
        });
        auto e = MakeLoaded("1_7_0");
        SetInt(*e, "_Intensity", i);
        EXPECT_EQ(RenderRoot(*e, dot), want);
    }
}

// 1_7_5 at the reference width W = 480 with r = 0.5, k = 4, n = 3 (by hand): T = 4 x 0.5 x 12 /
// 480 = 0.05, A = 24 pixels; i = 1: s = 24 / 8 = 3; i = 2: s = 24 / 24 = 1. Iteration 1 reaches 8,
// iteration 2 16: 24 pixels to each side, so a 1-pixel line becomes one solid band 49 pixels
// wide. 480 x 64, a vertical line at x = 200 (band [176, 224]) and a horizontal one at y = 31 (band
// [7, 55]); white on black for dilation, black on white for erosion.
TEST(DilateErodeChain, OnePixelLineBecomesOneSolidBandOfTheTotalReach) {
    const int w = 480, h = 64;
    for (const bool vertical : {true, false}) {
        for (const double intensity : {0.5, -0.5}) {
            SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + std::to_string(intensity));
            const int on = intensity > 0 ? 255 : 0;
            const Image line = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
                const int v = (vertical ? x == 200 : y == 31) ? on : 255 - on;
                return {v, v, v, 255};
            });
            const Image band = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
                const bool in = vertical ? (x >= 176 && x <= 224) : (y >= 7 && y <= 55);
                const int v = in ? on : 255 - on;
                return {v, v, v, 255};
            });
            auto e = MakeLoaded("1_7_5");
            SetDouble(*e, "_Intensity", intensity);
            EXPECT_EQ(RenderRoot(*e, line), band);
        }
    }
}

// Longer chains on the dots and the gradient (W = 64 on both), against the square of the summed
// reaches:
// - k = 2, n = 10, r = 1: T = 2 x 110 / 480 = 0.458333, start 0, A = 29.3333; i = 1 .. 3 give
//   s = 7.33, 2.44, 1.22; i = 4: s = 29.3333 / 40 = 0.733333. Iteration j reaches
//   round(2.933333 j): 3, 6, 9, 12, so 30 pixels to each side.
// - k = 4, n = 5, r = 1: A = 16, (2, 2 / 3): reaches 5 and 11, 16 pixels.
// - k = 3, n = 2, r = 0.75: T = 3 x 0.75 x 6 / 480 = 0.028125, A = 1.8, i = 1: s = 1.8 / 6 = 0.3,
//   reach round(1.8) = 2.
TEST(DilateErodeChain, EveryIterationCoversTheWholeSquareOfItsReach) {
    struct Case {
        int radius, iterations;
        double intensity;
        int reach;
    };
    for (const Case c : {Case{2, 10, 1.0, 30}, Case{2, 10, -1.0, 30}, Case{4, 5, 1.0, 16}, Case{4, 5, -1.0, 16},
                         Case{3, 2, 0.75, 2}, Case{3, 2, -0.75, 2}}) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.iterations) + " " +
                     std::to_string(c.intensity));
        for (const Image& in : {Dots(c.intensity > 0), GradientWithAlpha()}) {
            SCOPED_TRACE(std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded("1_7_5");
            SetDouble(*e, "_Intensity", c.intensity);
            SetInt(*e, "_Radius", c.radius);
            SetInt(*e, "_Iterations", c.iterations);
            EXPECT_EQ(MaxDifference(RenderRoot(*e, in), SquareMorph(in, c.reach, c.intensity > 0)), 0);
        }
    }
}

// ---- white squares grow and shrink --------------------------------------------------------------

TEST(DilateErodeSquare, DilationGrowsAndErosionShrinksTheSquareByTheKernelsReach) {
    // 64 x 48, square [24, 40) x [16, 32). 1_7_0 with I = +-3: exactly 3 pixels per side.
    const Image sq = WhiteSquare(64, 48, 24, 16, 40, 32);
    for (const int i : {3, -3}) {
        auto e = MakeLoaded("1_7_0");
        SetInt(*e, "_Intensity", i);
        const Image got = RenderRoot(*e, sq);
        const Image want = i > 0 ? WhiteSquare(64, 48, 21, 13, 43, 35) : WhiteSquare(64, 48, 27, 19, 37, 29);
        EXPECT_EQ(got, want) << i;
    }
    // 1_7_5, n = 5, r = 1, k = 4 on 64 x 48 (by hand): T = 4 x 30 / 480 = 0.25, start 0, A = 16;
    // i = 1: s = 2; i = 2: s = 16 / 24 = 2 / 3. Iteration 1 reaches round(16 / 3) = 5, iteration
    // 2 round(32 / 3) = 11: 16 pixels per side (k s i (i + 1) = 4 x 2/3 x 6 = 16 = A, the
    // documented total reach).
    for (const double r : {1.0, -1.0}) {
        auto e = MakeLoaded("1_7_5");
        SetDouble(*e, "_Intensity", r);
        SetInt(*e, "_Iterations", 5);
        const Image big = WhiteSquare(64, 48, 20, 12, 44, 36);  // 24 x 24
        const Image got = RenderRoot(*e, big);
        EXPECT_EQ(got, SquareMorph(big, 16, r > 0));
        if (r > 0) {
            // Grown by 16 per side: [4, 60) x [0, 48) clipped to the picture.
            EXPECT_EQ(got, WhiteSquare(64, 48, 4, 0, 60, 48));
        } else {
            EXPECT_EQ(got, Flat(64, 48, {0, 0, 0, 255}));  // a 24-pixel square cannot survive 16 per side
        }
    }
}

TEST(DilateErodeSquare, SingleChannelInputStaysSingleChannelAndMatchesTheCpuChain) {
    // R8 square, 1_7_5 with r = 0.5 on 64 x 48: one iteration at 0.4 (reach round(3.2) = 3), so
    // the square grows / shrinks by 3 pixels per side. The output shows the red channel
    // as (v, 0, 0, 1).
    const Image sq = WhiteSquare(64, 48, 24, 16, 40, 32);
    for (const double r : {0.5, -0.5}) {
        auto e = MakeLoaded("1_7_5");
        SetDouble(*e, "_Intensity", r);
        SetTexture(*e, "_InputTex", R8Texture(sq));
        auto out = MakeTarget(64, 48);
        RenderInto(*e, out);
        const Image grown = r > 0 ? WhiteSquare(64, 48, 21, 13, 43, 35) : WhiteSquare(64, 48, 27, 19, 37, 29);
        const Image want = MakeImage(64, 48, [&](int x, int y) -> std::array<int, 4> {
            return {grown.at(x, y, 0), 0, 0, 255};
        });
        EXPECT_EQ(ReadBack(*out), want) << r;
    }
}

// ---- 1_7_5: schedule, formats, copies -------------------------------------------------------------

struct AdaptiveCase {
    int n;
    double r;
    int W;
    int k;
    int iterations;
    double step;
};

TEST(DilateErodeAdaptive, SmallestIterationCountWhoseStepIsAtMostOne) {
    const AdaptiveCase cases[] = {
        // n = 3, r = 0.5, k = 4: T = 0.05.
        {3, 0.5, 480, 4, 2, 1.0},          // A 24: i 1 -> 3, i 2 -> 1
        {3, 0.5, 720, 4, 3, 0.75},         // A 36: 36 / 48
        {3, 0.5, 1080, 4, 4, 0.675},       // A 54: 54 / 48 > 1, 54 / 80
        {3, 0.5, 1920, 4, 5, 0.8},         // A 96: 96 / 120
        {3, 0.5, 3840, 4, 6, 192.0 / 168}, // A 192: up to 2n = 6, 192 / 168 = 8 / 7
        // T = 4 x 1 x 110 / 480 >= 1: start at n = 10; A = 0.91667 x 480 = 440, 440 / 440 = 1.
        {10, 1.0, 480, 4, 10, 1.0},
        {-1, 0.5, 480, 4, -1, 0.5},        // start 0 > 2n = -2: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.W));
        const auto [i, s] = E5::adaptiveResolution(c.n, c.r, c.W, c.k);
        EXPECT_EQ(i, c.iterations);
        EXPECT_NEAR(s, c.step, 1e-12);
    }
    // Radius 0: 0 / 0 at every index, so 2n with a step that is not a number.
    const auto [i0, s0] = E5::adaptiveResolution(3, 0.5, 480, 0);
    EXPECT_EQ(i0, 6);
    EXPECT_TRUE(std::isnan(s0));
}

TEST(DilateErodeAdaptive, CountOutSizeIsSinglePrecisionAndIgnoresTheSize) {
    // float(4 x 10 x 11 / 480) x 2 + 1 = float(0.9166667) x 2 + 1 = 2.8333335f.
    for (const int W : {0, 480, 1920, 100000}) EXPECT_EQ(E5::countOutSize(10, 1.0, W, 4), 2.8333335f) << W;
    EXPECT_EQ(E5::countOutSize(3, 0.0, 480, 4), 1.0f);
    EXPECT_EQ(E5::countOutSize(3, 0.5, 480, 4), 1.1f);  // 0.05 x 2 + 1 in float
}

struct PassSchedule {
    const char* name;
    int inW, inH, outW, outH;
    bool r8;
    double intensity;
    int radius, iterations;
    std::vector<int> passes;
    std::vector<float> intensities;  // per iteration
    int workW, workH;
};

void PrintTo(const PassSchedule& c, std::ostream* os) { *os << c.name; }

class DilateErodeSchedule : public ::testing::TestWithParam<PassSchedule> {};

TEST_P(DilateErodeSchedule, DrawsThePairedPassesBetweenTwoTemporaries) {
    const PassSchedule& c = GetParam();
    auto e = MakeLoaded("1_7_5");
    const Image in = Flat(c.inW, c.inH, {200, 100, 50, 255});
    if (c.r8)
        SetTexture(*e, "_InputTex", R8Texture(in));
    else
        SetTexture(*e, "_InputTex", MakeTexture(in));
    SetDouble(*e, "_Intensity", c.intensity);
    SetInt(*e, "_Radius", c.radius);
    SetInt(*e, "_Iterations", c.iterations);
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*e, out);

    // copy in -> A, the passes, copy A -> output.
    ASSERT_EQ(rec.size(), c.passes.size() + 2);
    EXPECT_TRUE(rec[0].isCopy());
    const auto* a = rec[0].target.id;
    EXPECT_EQ(rec[0].target.width, c.workW);
    EXPECT_EQ(rec[0].target.height, c.workH);
    std::set<const orvik::gpu::Texture*> temps{a};
    for (size_t p = 0; p < c.passes.size(); ++p) {
        SCOPED_TRACE(p);
        const RecordedDraw& d = rec[p + 1];
        EXPECT_EQ(d.shader, kShader5);
        EXPECT_EQ(d.pass, c.passes[p]);
        EXPECT_FLOAT_EQ(d.Float("_Intensity"), c.intensities[p / 2]);
        EXPECT_EQ(d.Int("_Radius"), c.radius);
        EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), static_cast<float>(double(c.workW) / c.workH));
        EXPECT_EQ(d.target.width, c.workW);
        EXPECT_EQ(d.target.height, c.workH);
        // first half A -> B, second B -> A
        if (p % 2 == 0) {
            EXPECT_EQ(d.Texture("_InputTex").id, a);
            EXPECT_NE(d.target.id, a);
        } else {
            EXPECT_EQ(d.target.id, a);
        }
        temps.insert(d.target.id);
    }
    EXPECT_EQ(temps.size(), 2u);
    EXPECT_TRUE(rec[rec.size() - 1].isCopy());
    EXPECT_EQ(rec[rec.size() - 1].source.id, a);
    EXPECT_EQ(rec[rec.size() - 1].target.id, out.get());

    // The two temporaries are back in the pool in the format asked for: a request of that size and
    // format gets them again.
    const RenderTextureFormat format = c.r8 ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;
    auto t1 = ZRTempRenderTexture::ZRGetTemporary(c.workW, c.workH, "probe", 0, 1, format);
    auto t2 = ZRTempRenderTexture::ZRGetTemporary(c.workW, c.workH, "probe", 0, 1, format);
    EXPECT_EQ(temps.count(t1->texture().get()) + temps.count(t2->texture().get()), 2u);
    EXPECT_EQ(t1->texture()->format(), format);
    ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(t1->texture()));
    ZRTempRenderTexture::ZRReleaseTemporary(std::static_pointer_cast<orvik::gpu::Texture>(t2->texture()));
}

INSTANTIATE_TEST_SUITE_P(
    DilateErode, DilateErodeSchedule,
    ::testing::Values(
        // 1080 x 1920, (0.5, 4, 3): W = 1920, five iterations at 0.8 j.
        PassSchedule{"HD", 1080, 1920, 1080, 1920, false, 0.5, 4, 3, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
                     {0.8f, 1.6f, 2.4f, 3.2f, 4.0f}, 1080, 1920},
        PassSchedule{"HDErode", 1080, 1920, 1080, 1920, false, -0.5, 4, 3, {2, 3, 2, 3, 2, 3, 2, 3, 2, 3},
                     {0.8f, 1.6f, 2.4f, 3.2f, 4.0f}, 1080, 1920},
        // R8 input, 64 x 48: W 64, one iteration at 0.4.
        PassSchedule{"R8", 64, 48, 64, 48, true, 0.5, 4, 3, {4, 5}, {0.4f}, 64, 48},
        PassSchedule{"R8Erode", 64, 48, 64, 48, true, -0.5, 4, 3, {6, 7}, {0.4f}, 64, 48},
        // Output larger than the input: the passes run at the input's 32 x 24 (W 32, A 1.6, i 1:
        // s 0.2).
        PassSchedule{"OutputLarger", 32, 24, 64, 48, false, 0.5, 4, 3, {0, 1}, {0.2f}, 32, 24}),
    [](const ::testing::TestParamInfo<PassSchedule>& info) { return std::string(info.param.name); });

TEST(DilateErodeChain, ZeroIntensityOrNoIterationCopiesExactlyWithoutTemporaries) {
    const Image in = GradientWithAlpha();
    struct Case {
        double intensity;
        int iterations;
    };
    for (const Case c : {Case{0.0, 3}, Case{0.5, 0}, Case{-0.5, -2}}) {
        SCOPED_TRACE(std::to_string(c.intensity) + " " + std::to_string(c.iterations));
        auto e = MakeLoaded("1_7_5");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Iterations", c.iterations);
        DrawRecorder rec;
        const Image got = RenderRoot(*e, in);
        EXPECT_EQ(got, in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

// _Intensity 1e6, _Radius 1e6, _Iterations 10 on 16 x 16 (by hand): T = 1e12 x 110 / 480, start
// at 10, A = 16 T; s = A / (1e6 i (i + 1)) stays above 1 up to i = 20 = 2n: twenty iterations of
// step 8730.16, each reaching some 1.7e10 j pixels (beyond the int range; the covered sum with
// it). A reach past the 16 pixels of the picture covers nothing more, so every pass's intensity is
// held to 16 / (2 x 1e6) = 8e-6 (a reach of floor(16.5) = 16), iteration j starts with 16 (j - 1)
// covered, and the one bright pixel fills the whole picture.
TEST(DilateErodeChain, AReachBeyondThePictureIsHeldToItsSize) {
    Image in = Flat(16, 16, {10, 20, 30, 255});
    for (int c = 0; c < 4; ++c) in.at(3, 5, c) = std::array<std::uint8_t, 4>{250, 200, 150, 255}[c];
    auto e = MakeLoaded("1_7_5");
    SetDouble(*e, "_Intensity", 1e6);
    SetInt(*e, "_Radius", 1000000);
    SetInt(*e, "_Iterations", 10);
    DrawRecorder rec;
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ(got, Flat(16, 16, {250, 200, 150, 255}));
    ASSERT_EQ(rec.size(), 2u + 2u * 20u);
    for (std::size_t p = 0; p < 40; ++p) {
        SCOPED_TRACE(p);
        EXPECT_FLOAT_EQ(rec[p + 1].Float("_Intensity"), 8e-6f);
        EXPECT_EQ(rec[p + 1].Int("_Covered"), 16 * static_cast<int>(p / 2));
    }
}

TEST(DilateErodeChain, RadiusZeroTakesTheTemporariesButDrawsNoPass) {
    const Image in = Checkerboard();
    auto e = MakeLoaded("1_7_5");
    SetDouble(*e, "_Intensity", 0.5);
    SetInt(*e, "_Radius", 0);
    DrawRecorder rec;
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ(got, in);
    ASSERT_EQ(rec.size(), 2u);  // in -> A, A -> output
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_TRUE(rec[1].isCopy());
    EXPECT_EQ(rec[1].source.id, rec[0].target.id);
}

TEST(DilateErodeChain, SetupParamsLandsInTheMaterialForAChildRender) {
    // As a parent drives it: SetupParams, then DoBlit with pass 0. 64 x 48, (0.5, radius 2, 1
    // iteration): T = 2 x 0.5 x 2 / 480, A = 0.26667, i 1: s = A / 4 = 0.0666667.
    const Image in = Checkerboard();
    auto e = MakeLoadedAs<E5>("1_7_5");
    auto tex = MakeTexture(in);
    e->SetupParams(tex, 0.5, 2, 1);
    auto out = MakeTarget(64, 48);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0].source.id, tex.get());
    EXPECT_EQ(rec[1].pass, 0);
    EXPECT_EQ(rec[1].Int("_Radius"), 2);
    EXPECT_EQ(rec[1].Int("_Iterations"), 1);
    const double s = 2.0 * 0.5 * 2.0 / 480.0 * 64.0 / 4.0;
    EXPECT_FLOAT_EQ(rec[1].Float("_Intensity"), static_cast<float>(s));
    // reach round(2 x 2 x 0.0667) = round(0.267) = 0, so the picture is unchanged.
    EXPECT_EQ(ReadBack(*out), in);
}

// ---- resolution ratio and canvas enlargement ------------------------------------------------------

TEST(DilateErodeRatio, RenderSendsTheShorterSideOver480WhateverTheParameter) {
    struct Case {
        const char* key;
        int w, h;
        float ratio;
    };
    for (const Case c : {Case{"1_7_2", 64, 48, 0.1f}, Case{"1_7_2", 48, 96, 0.1f}, Case{"1_7_3", 96, 120, 0.2f},
                         Case{"1_7_4", 24, 48, 0.05f}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w));
        auto e = MakeLoaded(c.key);
        if (std::string(c.key) == "1_7_2") SetDouble(*e, "_Ratio", 3.0);
        DrawRecorder rec;
        RenderRoot(*e, Flat(c.w, c.h, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_Ratio"), c.ratio);
    }
}

Modrel::MdExpandSizeEntity SizeEntity(orvik::Vector2Int ori, orvik::Vector2Int expanded) {
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = ori;
    s.renderSize = ori;
    s.privExpandedSize = expanded;
    s.expandedSize = expanded;
    return s;
}

TEST(DilateErodeExpand, FourGrowsByTwiceTheIntensityOver480PlusOnePercent) {
    struct Case {
        int intensity;
        orvik::Vector2Int ori, expanded, want;
    };
    // f = 1.01 for I <= 0: 1000 x 1.01 = 1010, 480 x 1.01 = 484.8 -> 485.
    // I = 20: f = 1.01 + 40 / 480 = 1.0933333: 1093.33 -> 1093, 524.8 -> 525.
    // I = 6 with a zero-sized layer: the m cancels, f = 1.01 + 12 / 480 = 1.035: 200 -> 207.
    const Case cases[] = {
        {0, {1000, 480}, {1000, 480}, {1010, 485}},
        {-7, {1000, 480}, {1000, 480}, {1010, 485}},
        {20, {720, 1280}, {1000, 480}, {1093, 525}},
        {6, {0, 0}, {200, 200}, {207, 207}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoadedAs<ET::ETEffect_1_7_4_dilateErode>("1_7_4");
        SetInt(*e, "_Intensity", c.intensity);
        const orvik::Vector2Int got = e->Expand(0, SizeEntity(c.ori, c.expanded));
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

TEST(DilateErodeExpand, FiveGrowsOnlyForDilation) {
    struct Case {
        double intensity;
        int radius, iterations;
        orvik::Vector2Int expanded, want;
    };
    // (1, 4, 10): 2.8333335f: 100 -> 283.33 -> 283, 200 -> 566.67 -> 567.
    // (0.5, 4, 3): 1.1f: 300 -> 330, 150 -> 165.
    const Case cases[] = {
        {1.0, 4, 10, {100, 200}, {283, 567}},
        {0.5, 4, 3, {300, 150}, {330, 165}},
        {0.0, 4, 10, {101, 203}, {101, 203}},
        {-1.0, 4, 10, {101, 203}, {101, 203}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intensity);
        auto e = MakeLoadedAs<E5>("1_7_5");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Radius", c.radius);
        SetInt(*e, "_Iterations", c.iterations);
        const orvik::Vector2Int got = e->Expand(0, SizeEntity({1080, 1920}, c.expanded));
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

// ---- missing shader -------------------------------------------------------------------------------

// Shader files are found once and then kept, so the lookup is tried in a fresh process (the
// thread-safe death-test style re-runs this binary) whose effect library is an empty folder.
TEST(DilateErodeMissingShaderDeathTest, CreationFailsNamingTheShader) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int v = 0; v <= 5; ++v) {
        const std::string key = "1_7_" + std::to_string(v);
        const std::string name = "ETEffect_" + key + "_dilateErode";
        SCOPED_TRACE(key);
        EXPECT_EXIT(
            {
                const auto empty = std::filesystem::temp_directory_path() / "orvik_no_effect_shaders";
                std::filesystem::create_directories(empty);
                orvik::gpu::SetEffectShaderRoot(empty.string());
                std::string message;
                try {
                    ET::ETEffectFactory::GetEffect(key);
                } catch (const std::exception& ex) {
                    message = ex.what();
                }
                std::exit(message == "Shader [" + name + "] does not exists" ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
}  // namespace dilate_erode_test
