// Invert colours 3_21_0 and 3_21_1: schemas, the mode table (the mask and pass each mode draws,
// the unsupported modes), and the pixels of both passes against CPU references.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat3_colour/3_21_invertColor/ETInvertColor.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace invert_color_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Vector4;
using orvik::gpu::DrawRecorder;

class InvertColorSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(InvertColorSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    InvertColor, InvertColorSchema,
    ::testing::Values(
        KeySpec{"3_21_0", &ET::ETEffect_3_21_0_invertColor::GetEffectDescription, "<3_21_0>[反转颜色]", 20211021,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Mode", ETParamType::Int, "0", "模式0=RGB 1=R 2=G 3=B 10=HLS 11=H 12=L 13=S"},
                 {"_Intensity", ETParamType::Double, "1", "程度(0~1)"}}},
        KeySpec{"3_21_1", &ET::ETEffect_3_21_1_invertColor::GetEffectDescription, "<3_21_1>[反转颜色][加Alpha通道]",
                20220525,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Mode", ETParamType::Int, "0", "模式0=RGB 1=R 2=G 3=B 4=A 10=HLS 11=H 12=L 13=S", Style::List, 0, 0,
                  {{"RGB", "0"}, {"R", "1"}, {"G", "2"}, {"B", "3"}, {"A", "4"}, {"HLS", "10"}, {"H", "11"},
                   {"L", "12"}, {"S", "13"}}},
                 {"_Intensity", ETParamType::Double, "1", "程度(0~1)"}}}),
    KeySpecName);

struct ModeRow {
    int mode;
    std::optional<Vector4> channel0;  // 3_21_0 (none: unsupported)
    std::optional<Vector4> channel1;  // 3_21_1
    int pass;
};

// Every mode of both classes, and modes neither supports.
const ModeRow kModes[] = {
    {0, Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 0), 0},  {1, Vector4(1, 0, 0, 0), Vector4(1, 0, 0, 0), 0},
    {2, Vector4(0, 1, 0, 0), Vector4(0, 1, 0, 0), 0},  {3, Vector4(0, 0, 1, 0), Vector4(0, 0, 1, 0), 0},
    {4, std::nullopt, Vector4(0, 0, 0, 1), 0},         {10, Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 1), 1},
    {11, Vector4(1, 0, 0, 0), Vector4(1, 0, 0, 0), 1}, {12, Vector4(0, 0, 1, 0), Vector4(0, 0, 1, 0), 1},
    {13, Vector4(0, 1, 0, 0), Vector4(0, 1, 0, 0), 1}, {5, std::nullopt, std::nullopt, 0},
    {9, std::nullopt, std::nullopt, 0},                {14, std::nullopt, std::nullopt, 0},
    {-1, std::nullopt, std::nullopt, 0},               {104, std::nullopt, std::nullopt, 0}};

// One draw of the mode's pass with its mask; an unsupported mode fails with its number, draws
// nothing and leaves the output as it was.
TEST(InvertColor, ModesSendTheirMaskAndPass) {
    const Image before = Flat(8, 8, {10, 20, 30, 40});
    for (const char* key : {"3_21_0", "3_21_1"}) {
        const bool withAlpha = std::string(key) == "3_21_1";
        for (const ModeRow& row : kModes) {
            SCOPED_TRACE(std::string(key) + " mode " + std::to_string(row.mode));
            const std::optional<Vector4>& want = withAlpha ? row.channel1 : row.channel0;
            auto e = MakeLoaded(key);
            SetInt(*e, "_Mode", row.mode);
            SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
            auto out = TargetHolding(before);
            DrawRecorder rec;
            if (want) {
                RenderInto(*e, out);
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_EQ(rec[0].shader, std::string("ETEffect_") + key + "_invertColor");
                EXPECT_EQ(rec[0].pass, row.pass);
                const Vector4 v = rec[0].Vector("_Channel");
                EXPECT_EQ(v.x, want->x);
                EXPECT_EQ(v.y, want->y);
                EXPECT_EQ(v.z, want->z);
                EXPECT_EQ(v.w, want->w);
                continue;
            }
            try {
                e->Render(nullptr, out).GetResult();
                ADD_FAILURE() << "an unsupported mode rendered";
            } catch (const ET::ETAssertError& err) {
                EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "不支持这种mode=" + std::to_string(row.mode));
            }
            EXPECT_EQ(rec.size(), 0u);
            EXPECT_EQ(ReadBack(*out), before);
        }
    }
}

// An 8x8 fixture beside the 16x16 gradient: saturated and grey colours, alpha varying.
Image ColourFixture() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        if (x == y) return {x * 36, x * 36, x * 36, 255};  // greys on the diagonal
        return {255 - x * 30, y * 34, (x * 50 + y * 20) % 256, 60 + x * 20 + y * 5};
    });
}

// Pass 0: mix(c, 1 - c, amount) on the channels of the mask; pass 1 in HSL: the hue turned by
// amount x 0.5, saturation and lightness mix(v, 1 - v, amount) by the mask (x hue, y saturation,
// z lightness).
Rgba InvertReference(const Rgba& p, const Vector4& mask, int pass, double amount, bool alphaMode) {
    Rgba r = p;
    if (pass == 0) {
        const double m[4] = {mask.x, mask.y, mask.z, alphaMode ? mask.w : 0.0};
        for (size_t k = 0; k < 4; ++k) r[k] = p[k] + (1 - 2 * p[k]) * m[k] * amount;
        return r;
    }
    auto hsl = RgbToHsl(p[0], p[1], p[2]);
    hsl[0] = hsl[0] + 0.5 * mask.x * amount;
    hsl[1] += (1 - 2 * hsl[1]) * mask.y * amount;
    hsl[2] += (1 - 2 * hsl[2]) * mask.z * amount;
    const auto rgb = HslToRgb(hsl[0], hsl[1], hsl[2]);
    return {rgb[0], rgb[1], rgb[2], p[3]};
}

// Every supported mode at full, partial and no strength, on both fixtures. 3_21_0's RGB mode
// keeps alpha (the older version has no alpha mode); 3_21_1's mode 4 inverts alpha alone.
TEST(InvertColor, PixelsMatchTheReference) {
    for (const char* key : {"3_21_0", "3_21_1"}) {
        const bool withAlpha = std::string(key) == "3_21_1";
        for (const ModeRow& row : kModes) {
            const std::optional<Vector4>& mask = withAlpha ? row.channel1 : row.channel0;
            if (!mask) continue;
            for (const double amount : {1.0, 0.35, 0.0}) {
                SCOPED_TRACE(std::string(key) + " mode " + std::to_string(row.mode) + " amount " + std::to_string(amount));
                auto e = MakeLoaded(key);
                SetInt(*e, "_Mode", row.mode);
                SetDouble(*e, "_Intensity", amount);
                for (const Image& in : {GradientFixture(), ColourFixture()}) {
                    const Image want =
                        MapPixels(in, [&](const Rgba& p) { return InvertReference(p, *mask, row.pass, amount, withAlpha); });
                    const Image got = RenderRoot(*e, in);
                    EXPECT_LE(MaxDifference(got, want), 1);
                    if (amount == 0.0) {
                        EXPECT_LE(MaxDifference(got, in), 1);
                    }
                }
            }
        }
    }
}

// Hand-computed pixels: 1 - x on the mask's channels, and the alpha-only mode.
TEST(InvertColor, HandComputedPixels) {
    struct Case {
        const char* key;
        int mode;
        std::array<int, 4> in, out;
    };
    const Case cases[] = {
        {"3_21_0", 0, {255, 100, 0, 255}, {0, 155, 255, 255}},
        {"3_21_0", 2, {255, 100, 0, 128}, {255, 155, 0, 128}},
        {"3_21_1", 0, {255, 100, 0, 128}, {0, 155, 255, 128}},
        {"3_21_1", 4, {255, 100, 0, 200}, {255, 100, 0, 55}},
        // (1, 0, 0): hue 0, lightness 0.5, saturation 1; the complement hue 0.5 is cyan.
        {"3_21_1", 11, {255, 0, 0, 255}, {0, 255, 255, 255}},
        // lightness 0.25 -> 0.75 at saturation 1: (0.5, 0, 0) becomes (1, 0.5, 0.5).
        {"3_21_0", 12, {128, 0, 0, 255}, {255, 127, 127, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Mode", c.mode);
        EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, c.in)), Flat(4, 4, c.out)), 1);
    }
}

}  // namespace
}  // namespace invert_color_test
