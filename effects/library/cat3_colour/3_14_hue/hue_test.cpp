// Tint 3_14_0 and 3_14_1: schemas, the black-to-white mapping onto the two colours, contrast,
// brightness and strength against a CPU reference, 3_14_1's own blend modes, the typed setup and
// what a parent that creates 3_14_0 by key gets when it sets only the input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_14_hue/ETEffect_3_14_0_hue.h"
#include "effects/library/cat3_colour/3_14_hue/ETEffect_3_14_1_hue.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace hue_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Color;

// The order counts as well as the pairs: 20 sits right after 14, where GetParameters of 3_14_1
// inserts it, and 34 comes before 33. A change to the standard mode list has to be repeated here.
const std::vector<std::pair<std::string, std::string>> kTintModeList = {
    {"正常", "0"},     {"变暗", "10"},     {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
    {"相加", "20"},    {"变亮", "21"},     {"滤色", "22"},     {"颜色减淡", "24"}, {"线性减淡", "25"},
    {"叠加", "30"},    {"柔光", "31"},     {"强光", "32"},     {"亮光", "34"},     {"线性光", "33"},
    {"点光", "35"},    {"强混合", "36"},   {"差值", "40"},     {"排除", "42"},     {"相减", "43"}};

// One parameterized test covers both keys, so a new tint variant needs just another KeySpec below.
class TintSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(TintSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in parsed form: the schema text "0,0,0,1" is expected as RGBA(0, 0, 0, 1)
// and the empty input default as null. The specs of 3_14_0 name no style for its numbers, while
// those of 3_14_1 give slider ranges and the mode list.
INSTANTIATE_TEST_SUITE_P(
    Tint, TintSchema,
    ::testing::Values(
        KeySpec{"3_14_0", &ET::ETEffect_3_14_0_hue::GetEffectDescription, "<3_14_0>[色调]", 20211021,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_ColorBlack", ETParamType::Color, "RGBA(0, 0, 0, 1)", "黑色替换成"},
                 {"_ColorWhite", ETParamType::Color, "RGBA(1, 1, 1, 1)", "白色替换成"},
                 {"_Contrast", ETParamType::Double, "-1", "对比度"},
                 {"_Brightness", ETParamType::Double, "1", "亮度"},
                 {"_Intensity", ETParamType::Double, "1", "着色程度"}}},
        KeySpec{"3_14_1", &ET::ETEffect_3_14_1_hue::GetEffectDescription, "<3_14_1>[色调]", 20240909,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_ColorBlack", ETParamType::Color, "RGBA(0, 0, 0, 1)", "黑色替换成"},
                 {"_ColorWhite", ETParamType::Color, "RGBA(1, 1, 1, 1)", "白色替换成"},
                 {"_Contrast", ETParamType::Double, "-1", "对比度", Style::Slider, -1, 1},
                 {"_Brightness", ETParamType::Double, "1", "亮度", Style::Slider, -1, 1},
                 {"_Intensity", ETParamType::Double, "1", "着色程度", Style::Slider, 0, 1},
                 {"_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)", Style::List, 0, 0, kTintModeList}}}),
    KeySpecName);

// Two small fixtures: the 16x16 gradient with its alpha pattern and an 8x8 colour ramp.
std::vector<Image> TintFixtures() {
    // The ramp stays within a byte without clamping: red runs from 0 to 7 * 36 = 252 and green
    // from 255 down to 255 - 7 * 33 = 24. Blue wraps at 256, which adds jumps between neighbouring
    // pixels.
    return {GradientFixture(), MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                return {x * 36, 255 - y * 33, (x * 23 + y * 41) % 256, 255};
            })};
}

// The test cases fill this struct by position, so reordering the fields would silently swap black
// with white or one number with another.
struct TintValues {
    Color black, white;
    double contrast, brightness, intensity;
};

// The tint m of a pixel: t = clamp(0.5 + (luma - 0.5) * 2^contrast), m = clamp((black + (white -
// black) t) * brightness).
std::array<double, 3> TintOf(const Rgba& p, const TintValues& v) {
    // Contrast is an exponent around mid luma 0.5. At -1 the factor is 0.5, so luma 0 gives t =
    // 0.25 and luma 1 gives 0.75; at 1 the factor is 2, and luma below 0.25 or above 0.75 is
    // clamped.
    const double t = std::clamp(0.5 + (Luma601(p[0], p[1], p[2]) - 0.5) * std::pow(2.0, v.contrast), 0.0, 1.0);
    std::array<double, 3> m{};
    // Brightness multiplies after the two colours are mixed, so it scales _ColorBlack too. A
    // negative brightness makes each product zero or less, and the clamp turns it into black.
    for (int c = 0; c < 3; ++c)
        m[static_cast<size_t>(c)] = std::clamp((v.black[c] + (v.white[c] - v.black[c]) * t) * v.brightness, 0.0, 1.0);
    return m;
}

using BlendFn = std::function<double(double b, double s)>;

// The pixel with B(pixel, tint) mixed in by the strength; alpha kept.
Rgba TintReference(const Rgba& p, const TintValues& v, const BlendFn& blend) {
    // The blend gets the finished tint, with contrast and brightness already applied, and the
    // original pixel as its base.
    const auto m = TintOf(p, v);
    const double k = std::clamp(v.intensity, 0.0, 1.0);
    Rgba r = p;
    // The blend result is clamped before the strength mixes it in, not after. With input 0.4,
    // blend 0.9 and strength 0.5 the channel becomes 0.4 + (0.9 - 0.4) * 0.5 = 0.65.
    for (size_t c = 0; c < 3; ++c) r[c] = p[c] + (std::clamp(blend(p[c], m[c]), 0.0, 1.0) - p[c]) * k;
    return r;
}
// Normal mode ignores the base b, so TintReference becomes a plain mix from the pixel to the tint.
const BlendFn kNormal = [](double, double s) { return s; };

// _Mode is left alone here. 3_14_1 therefore keeps its schema default 0, normal, unless a test
// sets it afterwards, and that lets both keys share one reference with kNormal.
void SetTint(ET::ETEffect& e, const TintValues& v) {
    SetColor(e, "_ColorBlack", v.black);
    SetColor(e, "_ColorWhite", v.white);
    SetDouble(e, "_Contrast", v.contrast);
    SetDouble(e, "_Brightness", v.brightness);
    SetDouble(e, "_Intensity", v.intensity);
}

// Hand values: contrast 0, brightness 1 and full strength put black on _ColorBlack and white on
// _ColorWhite; mid grey 128 (luma 128/255) lands at 0.2 + 0.8 * 128/255 = 0.6016 -> 153 in red.
TEST(Tint, BlackAndWhiteBecomeTheTwoColours) {
    const Image in = MakeImage(8, 8, [](int x, int) -> std::array<int, 4> {
        // Columns 0 to 2 are black, 3 to 5 white, 6 and 7 mid grey; the expected values below are
        // picked by the same column limits.
        const int v = x < 3 ? 0 : (x < 6 ? 255 : 128);
        return {v, v, v, 255};
    });
    for (const char* key : {"3_14_0", "3_14_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetTint(*e, {Color(0.2f, 0.4f, 0.6f, 1), Color(1.0f, 0.8f, 0.2f, 1), 0, 1, 1});
        const Image out = RenderRoot(*e, in);
        // The first two rows are the two colours times 255. For grey, t is 128/255 = 0.502, so
        // green is 0.4 + 0.4 * 0.502 = 0.601, or 153, and blue is 0.6 - 0.4 * 0.502 = 0.399, or
        // 102.
        const std::array<std::array<int, 4>, 3> want = {{{51, 102, 153, 255}, {255, 204, 51, 255}, {153, 153, 102, 255}}};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(out.at(x, y, c), want[static_cast<size_t>(x < 3 ? 0 : (x < 6 ? 1 : 2))][static_cast<size_t>(c)], 1)
                        << x << "," << y << " channel " << c;
    }
}

const TintValues kTintCases[] = {
    {Color(0.1f, 0.0f, 0.3f, 1), Color(1.0f, 0.9f, 0.5f, 1), 0.0, 1.0, 1.0},
    {Color(0.1f, 0.0f, 0.3f, 1), Color(1.0f, 0.9f, 0.5f, 1), -1.0, 1.0, 1.0},   // half the spread
    {Color(0.0f, 0.2f, 0.1f, 1), Color(0.9f, 1.0f, 0.7f, 1), 1.0, 0.8, 0.6},    // double, darker, partial
    {Color(0.3f, 0.1f, 0.0f, 1), Color(0.6f, 0.7f, 1.0f, 1), 0.5, 1.6, 0.75},   // brighter: clamps
    {Color(0.0f, 0.0f, 0.0f, 1), Color(1.0f, 1.0f, 1.0f, 1), -0.5, -0.5, 1.0},  // negative gain: black
};

// Both keys have to give the same picture here, because 3_14_1 in normal mode is the plain tint.
// One level of difference is allowed for rounding to bytes.
TEST(Tint, MappingMatchesTheReference) {
    for (const TintValues& v : kTintCases) {
        SCOPED_TRACE(::testing::Message() << v.contrast << " " << v.brightness << " " << v.intensity);
        for (const char* key : {"3_14_0", "3_14_1"}) {
            SCOPED_TRACE(key);
            auto e = MakeLoaded(key);
            SetTint(*e, v);
            // The same effect object renders both fixtures, so this also covers a second render
            // with a new input and unchanged values.
            for (const Image& in : TintFixtures())
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return TintReference(p, v, kNormal); })), 1);
        }
    }
}

TEST(Tint, ZeroStrengthKeepsTheInput) {
    for (const char* key : {"3_14_0", "3_14_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // The colours, contrast and brightness are far from neutral, so strength that failed to
        // reach zero would show up clearly.
        SetTint(*e, {Color(0.9f, 0.1f, 0.0f, 1), Color(0.0f, 0.2f, 1.0f, 1), 0.7, 1.3, 0.0});
        // Only 3_14_1 has _Mode in its schema. A mode other than normal shows that strength 0
        // cancels the blend as well as the tint.
        if (std::string(key) == "3_14_1") SetInt(*e, "_Mode", 22);
        for (const Image& in : TintFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

struct TintModeCase {
    int mode;
    BlendFn blend;  // B(b, s): b the input, s the tint
};

// 3_14_1 blends the tint over the input in its own shader, by the category-2 effect number.
TEST(Tint, OwnBlendModesMatchTheReference) {
    // Inputs of 0.6 for b and 0.7 for s tell the formulas apart: 11 gives 0.42, 14 gives 0.3, 22
    // gives 0.88 and 42 gives 0.46. Mode 30 switches on the input b, not on the tint, so swapping
    // the arguments would fail there.
    const TintModeCase cases[] = {
        {0, kNormal},
        {10, [](double b, double s) { return std::min(b, s); }},
        {11, [](double b, double s) { return b * s; }},
        {14, [](double b, double s) { return std::max(b + s - 1, 0.0); }},
        {20, [](double b, double s) { return std::min(b + s, 1.0); }},
        {21, [](double b, double s) { return std::max(b, s); }},
        {22, [](double b, double s) { return b + s - b * s; }},
        {30, [](double b, double s) { return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); }},
        {40, [](double b, double s) { return std::abs(b - s); }},
        {42, [](double b, double s) { return b + s - 2 * b * s; }},
        {43, [](double b, double s) { return std::max(b - s, 0.0); }},
        {777, kNormal},  // a number outside the list is normal
    };
    // Strength 0.8 leaves a fifth of the input in the result, so each mode is checked together
    // with the mix that follows it.
    const TintValues v{Color(0.2f, 0.05f, 0.4f, 1), Color(0.95f, 0.8f, 0.3f, 1), 0.25, 1.0, 0.8};
    for (const TintModeCase& mc : cases) {
        SCOPED_TRACE(mc.mode);
        // Each mode starts from a newly loaded effect, so no value is carried over from the case
        // before.
        auto e = MakeLoaded("3_14_1");
        SetTint(*e, v);
        SetInt(*e, "_Mode", mc.mode);
        for (const Image& in : TintFixtures())
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return TintReference(p, v, mc.blend); })), 1);
    }
}

// Root rendered with the schema defaults: contrast -1 (half the spread), black to white, full
// strength. A parent's child that only gets its input renders with the shader's own values
// instead: contrast 0.
TEST(Tint, ChildWithOnlyItsInputUsesTheShaderDefaultsNotTheSchema) {
    // With contrast -1, black lands at 0.25 and white at 0.75; with contrast 0 they stay at 0 and
    // 1. The other values are equal, so contrast alone separates the two looks.
    const TintValues schemaDefaults{Color(0, 0, 0, 1), Color(1, 1, 1, 1), -1.0, 1.0, 1.0};
    const TintValues shaderDefaults{Color(0, 0, 0, 1), Color(1, 1, 1, 1), 0.0, 1.0, 1.0};
    const Image in = TintFixtures()[1];

    auto root = MakeLoaded("3_14_0");
    {
        // The inner block ends this recorder before the child's draw gets its own, and each of
        // them is expected to hold exactly one draw.
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*root, in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_Contrast"), -1.0f);
        EXPECT_LE(MaxDifference(out, MapPixels(in, [&](const Rgba& p) { return TintReference(p, schemaDefaults, kNormal); })), 1);
    }

    // 3_15_0 is just a host for the child: it is not rendered and passes no values down, so what
    // the draw shows comes from the child alone.
    auto parent = MakeLoaded("3_15_0");
    auto child = parent->GetOrCreateCacheEffect("3_14_0", "3_14_0");
    ASSERT_TRUE(std::dynamic_pointer_cast<ET::ETEffect_3_14_0_hue>(child));
    // The input is set directly on the child and nothing else is, which is the state of a child
    // whose parent leaves out the other parameters.
    child->SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, MakeTexture(in), "");
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_Contrast"), 0.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Brightness"), 1.0f);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 1.0f);
    const Image got = ReadBack(*out);
    EXPECT_LE(MaxDifference(got, MapPixels(in, [&](const Rgba& p) { return TintReference(p, shaderDefaults, kNormal); })), 1);
    // The two looks differ: the schema's contrast would have halved the spread.
    EXPECT_GT(MaxDifference(got, MapPixels(in, [&](const Rgba& p) { return TintReference(p, schemaDefaults, kNormal); })), 20);
}

// SetupParams writes the input, the colours and the numbers, and the child draws with them.
TEST(Tint, SetupParamsSetsWhatItSays) {
    const Image in = GradientFixture();
    const auto tex = MakeTexture(in);
    auto parent = MakeLoaded("3_15_0");
    auto child = std::dynamic_pointer_cast<ET::ETEffect_3_14_0_hue>(parent->GetOrCreateCacheEffect("3_14_0", "3_14_0"));
    ASSERT_TRUE(child);
    // The black colour has alpha 0.5 to prove that all four components are stored. It must not
    // show in the picture, since the reference keeps the pixel's own alpha.
    const TintValues v{Color(0.25f, 0.5f, 0.0f, 0.5f), Color(0.75f, 0.125f, 1.0f, 1), 0.5, 0.9, 0.7};
    child->SetupParams(tex, v.black, v.white, v.contrast, v.brightness, v.intensity);

    using F = ETShaderFactory;
    // The stored values are read back before drawing, so a failure in SetupParams can be told from
    // one in the shader.
    EXPECT_EQ(child->GetMatTexture(F::P_InputTex), tex);
    EXPECT_TRUE(child->BoundInputIDs().count(F::P_InputTex));
    const Color b = child->GetMatColor(F::P_ColorBlack), w = child->GetMatColor(F::P_ColorWhite);
    EXPECT_FLOAT_EQ(b.r, 0.25f);
    EXPECT_FLOAT_EQ(b.g, 0.5f);
    EXPECT_FLOAT_EQ(b.b, 0.0f);
    EXPECT_FLOAT_EQ(b.a, 0.5f);
    EXPECT_FLOAT_EQ(w.r, 0.75f);
    EXPECT_FLOAT_EQ(w.g, 0.125f);
    EXPECT_FLOAT_EQ(w.b, 1.0f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Contrast), 0.5f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Brightness), 0.9f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_Intensity), 0.7f);

    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    // The stored values alone would not prove that the draw uses them, so the picture is compared
    // with the reference as well.
    EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return TintReference(p, v, kNormal); })), 1);
}

}  // namespace
}  // namespace hue_test
