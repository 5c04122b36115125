// The ground-glass family 1_26_0 and 1_26_1: schemas, "_Size" stored a thousandth as large, the
// style as the pass, and the pixels of every style of both keys on two fixtures against a CPU
// reference of the scatter (ground_glass.glsl, glass_scatter.glsl): each pixel p copies
// the texel at p + o clamped, o = floor((2 h - 1) R + 0.5) per axis, R = _Size x input height, h
// the pixel hash of (p or p / 4) + (3571 axis, 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/optics/1_26_groundGlass/ETGroundGlassBase.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace ground_glass_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// 40 x 30: every pixel different (colour from its coordinates), alpha patterned.
Image Coordinates() {
    return MakeImage(40, 30, [](int x, int y) -> std::array<int, 4> {
        return {x * 6, y * 8, (x * 7 + y * 13) % 256, 120 + (x + 2 * y) % 136};
    });
}

// lib/noise.glsl's orvikPixelHash, bit for bit.
float PixelHash(float fx, float fy) {
    std::uint32_t h = static_cast<std::uint32_t>(fx) * 73856093u ^ static_cast<std::uint32_t>(fy) * 19349663u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return static_cast<float>(h >> 8u) / 16777216.0f;
}

int Offset(int ax, int ay, int axis, float radius) {
    const float h = PixelHash(static_cast<float>(ax) + static_cast<float>(3571 * axis), static_cast<float>(ay));
    return static_cast<int>(std::floor((2.0f * h - 1.0f) * radius + 0.5f));
}

Image ReferenceGroundGlass(const Image& in, double size, int style) {
    const float radius = static_cast<float>(size * 0.001) * static_cast<float>(in.h);
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const int ax = style == 3 ? x / 4 : x, ay = style == 3 ? y / 4 : y;
        const int ox = style == 2 ? 0 : Offset(ax, ay, 0, radius);
        const int oy = style == 1 ? 0 : Offset(ax, ay, 1, radius);
        const int sx = std::clamp(x + ox, 0, in.w - 1), sy = std::clamp(y + oy, 0, in.h - 1);
        return {in.at(sx, sy, 0), in.at(sx, sy, 1), in.at(sx, sy, 2), in.at(sx, sy, 3)};
    });
}

// ---- schemas --------------------------------------------------------------------------------------

class GroundGlassSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GroundGlassSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

const std::vector<ParamSpec> kParams = {
    {"_InputTex", ETParamType::RetainInput, "null", "输入"},
    {"_Size", ETParamType::Double, "1", "强度", Style::Slider, 0, 100},
    {"_Style", ETParamType::Int, "0", "样式", Style::List, 0, 0,
     {{"样式1", "0"}, {"样式2", "1"}, {"样式3", "2"}, {"样式4", "3"}}}};

INSTANTIATE_TEST_SUITE_P(
    GroundGlass, GroundGlassSchema,
    ::testing::Values(KeySpec{"1_26_0", &ET::ETEffect_1_26_0_groundGlass::GetEffectDescription,
                              "<1_26_0>[GroundGlass][磨砂玻璃]", 20221020, kParams},
                      KeySpec{"1_26_1", &ET::ETEffect_1_26_1_groundGlass::GetEffectDescription,
                              "<1_26_1>[GroundGlass][磨砂玻璃]", 20221020, kParams}),
    KeySpecName);

// ---- stored values and passes ----------------------------------------------------------------------

TEST(GroundGlassDraw, SizeIsStoredAThousandthAndTheStyleIsThePass) {
    for (const char* key : {"1_26_0", "1_26_1"}) {
        for (const int style : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(key) + " style " + std::to_string(style));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Size", 100);
            SetInt(*e, "_Style", style);
            SetTexture(*e, "_InputTex", MakeTexture(Coordinates()));
            auto out = MakeTarget(40, 30);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, std::string("ETEffect_") + key + "_groundGlass");
            EXPECT_EQ(rec[0].pass, style);
            EXPECT_FLOAT_EQ(rec[0].Float("_Size"), 0.1f);
        }
    }
}

TEST(GroundGlassDraw, OtherDoublesAreStoredUnchanged) {
    auto e = MakeLoadedAs<ET::ETEffect_1_26_0_groundGlass>("1_26_0");
    e->SetupDoubleValue("_Intensity", orvik::gpu::Shader::PropertyToID("_Intensity"), 100);
    auto out = MakeTarget(4, 4);
    DrawRecorder rec;
    e->DoBlit(0, 0, out, 0);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].Float("_Intensity"), 100.0f);
}

// ---- pixels -------------------------------------------------------------------------------------------

TEST(GroundGlassPixels, EveryStyleOfBothKeysMatchesTheCpuScatterOnBothFixtures) {
    for (const char* key : {"1_26_0", "1_26_1"}) {
        for (const int style : {0, 1, 2, 3}) {
            for (const Image& in : {Coordinates(), GradientFixture()}) {
                SCOPED_TRACE(std::string(key) + " style " + std::to_string(style) + " " + std::to_string(in.w));
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Size", 100);  // R = 0.1 x height: 3 pixels on 30, 1.6 on 16
                SetInt(*e, "_Style", style);
                const Image got = RenderRoot(*e, in);
                EXPECT_EQ(got, ReferenceGroundGlass(in, 100, style));
                EXPECT_NE(got, in);
            }
        }
    }
}

TEST(GroundGlassPixels, AHorizontalGrainKeepsEveryPixelInItsRowAndAVerticalOneInItsColumn) {
    // Every pixel of the Coordinates fixture has its own colour, so where an output pixel came from
    // can be read off it: style 1 moves only along rows, style 2 only along columns, both by at
    // most R = 0.2 x 30 = 6 pixels.
    const Image in = Coordinates();
    for (const int style : {1, 2}) {
        auto e = MakeLoaded("1_26_0");
        SetDouble(*e, "_Size", 200);
        SetInt(*e, "_Style", style);
        const Image got = RenderRoot(*e, in);
        int moved = 0;
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                const int sx = got.at(x, y, 0) / 6, sy = got.at(x, y, 1) / 8;
                EXPECT_EQ(style == 1 ? sy : sx, style == 1 ? y : x) << x << "," << y;
                EXPECT_LE(std::abs(style == 1 ? sx - x : sy - y), 6);
                moved += (sx != x || sy != y) ? 1 : 0;
            }
        EXPECT_GT(moved, in.w * in.h / 2) << style;
    }
}

TEST(GroundGlassPixels, SizeZeroCopiesForEveryStyle) {
    for (const int style : {0, 1, 2, 3}) {
        auto e = MakeLoaded("1_26_1");
        SetDouble(*e, "_Size", 0);
        SetInt(*e, "_Style", style);
        EXPECT_EQ(RenderRoot(*e, GradientFixture()), GradientFixture()) << style;
    }
}

}  // namespace
}  // namespace ground_glass_test
