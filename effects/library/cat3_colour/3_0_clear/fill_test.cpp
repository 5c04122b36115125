// The clear, fill and JPG effects 3_0_0 … 3_0_3: schemas, pixels against CPU references of their
// formulas, the setup of 3_0_1 and the blend schedule of 3_0_3.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_0_clear/ETClearFill.h"
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_1_fill.h"
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_3_fill.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace fill_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入"};

std::vector<KeySpec> FillSpecs() {
    std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},   {"透明", "999"}, {"变暗", "10"}, {"正片叠底", "11"}, {"颜色加深", "13"}, {"线性加深", "14"},
        {"变亮", "21"},  {"滤色", "22"},  {"颜色减淡", "24"}, {"线性减淡", "25"}, {"叠加", "30"}, {"柔光", "31"},
        {"强光", "32"},  {"亮光", "34"},  {"线性光", "33"}, {"点光", "35"}, {"强混合", "36"}, {"差值", "40"},
        {"排除", "42"},  {"相减", "43"}};
    return {
        {"3_0_0", &ET::ETEffect_3_0_0_clear::GetEffectDescription, "<3_0_0>[颜色清空]", 20211021,
         {{"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "填充颜色"}}},
        {"3_0_1", &ET::ETEffect_3_0_1_fill::GetEffectDescription, "<3_0_1>[填充]", 20211021,
         {kInput, {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "填充颜色"},
          {"_Mode", ETParamType::Int, "0", "0-不反转 1-反转"}}},
        {"3_0_2", &ET::ETEffect_3_0_2_jpg::GetEffectDescription, "<3_0_2>[JPG]", 20211021, {kInput}},
        {"3_0_3", &ET::ETEffect_3_0_3_fill::GetEffectDescription, "<3_0_3>[填充]", 20240909,
         {kInput,
          // "0.8156862854957583,0.9960784316062927,0.09411764889955519,1.0" held in a float colour
         {"_Color", ETParamType::Color, "RGBA(0.8156863, 0.99607843, 0.09411765, 1)", "填充颜色"},
          {"_Opacity", ETParamType::Double, "1", "混合程度"},
          {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0, modes}}},
    };
}

class FillSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FillSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Fill, FillSchema, ::testing::ValuesIn(FillSpecs()), KeySpecName);

void ExpectWithin2(const Image& got, const Image& want) {
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    EXPECT_LE(MaxDifference(got, want), 2);
}

// ---- 3_0_0: every pixel becomes the colour, whatever the input ---------------------------------

TEST(FillClear, EveryPixelBecomesTheColour) {
    for (const Color c : {Color(0.2f, 0.4f, 0.6f, 0.8f), Color(1, 0, 0, 1), Color(0, 0, 0, 0)}) {
        auto e = MakeLoaded("3_0_0");
        SetColor(*e, "_Color", c);
        for (const Image& in : ColourFixtures({10, 200, 30, 255})) {
            const Image want = MapPixels(in, [&](const Rgba&) { return Rgba{c.r, c.g, c.b, c.a}; });
            ExpectWithin2(RenderRoot(*e, in), want);
        }
    }
}

// ---- 3_0_1: the colour over the coverage, or over the rest with _Mode 1 -----------------------

struct FillCase {
    Color color;
    int mode;
};

TEST(Fill, ColourWithTheLayersCoverageOrItsComplement) {
    const FillCase cases[] = {{Color(1, 0.5f, 0, 1), 0}, {Color(1, 0.5f, 0, 1), 1}, {Color(0.1f, 0.9f, 0.3f, 0.6f), 0},
                              {Color(0.1f, 0.9f, 0.3f, 0.6f), 1}};
    for (const FillCase& fc : cases) {
        SCOPED_TRACE(fc.mode);
        auto e = MakeLoaded("3_0_1");
        SetColor(*e, "_Color", fc.color);
        SetInt(*e, "_Mode", fc.mode);
        for (const Image& in : ColourFixtures({40, 80, 120, 100})) {
            const Image want = MapPixels(in, [&](const Rgba& p) {
                const double cover = fc.mode == 1 ? 1 - p[3] : p[3];
                return Rgba{fc.color.r, fc.color.g, fc.color.b, fc.color.a * cover};
            });
            ExpectWithin2(RenderRoot(*e, in), want);
        }
    }
}

// SetupParams binds the input and sets the vector as the colour (x, y, z, w = r, g, b, a) and the
// mode, as a parent configures its child; the child then draws its pass.
TEST(Fill, SetupParamsConfiguresTheChild) {
    auto e = MakeLoadedAs<ET::ETEffect_3_0_1_fill>("3_0_1");
    const Image in = GradientFixture();
    e->SetupParams(MakeTexture(in), orvik::Vector4(0.25f, 0.5f, 0.75f, 1.0f), 1);
    EXPECT_EQ(e->GetMatInteger(ET::ETShaderFactory::P_Mode), 1);
    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const Image want = MapPixels(in, [](const Rgba& p) { return Rgba{0.25, 0.5, 0.75, 1 - p[3]}; });
    ExpectWithin2(ReadBack(*out), want);
}

// ---- 3_0_2: luma in 32 steps, chroma of the 2x2 block in 16 steps ----------------------------

Image JpgReference(const Image& in) {
    auto px = [&](int x, int y) {
        x = std::min(x, in.w - 1);
        y = std::min(y, in.h - 1);
        return std::array<double, 3>{in.at(x, y, 0) / 255.0, in.at(x, y, 1) / 255.0, in.at(x, y, 2) / 255.0};
    };
    // Full-range Rec. 601: Cb = 0.5 + (B - Y) / 1.772, Cr = 0.5 + (R - Y) / 1.402.
    auto cb = [](const std::array<double, 3>& c) { return 0.5 + (c[2] - Luma601(c[0], c[1], c[2])) / 1.772; };
    auto cr = [](const std::array<double, 3>& c) { return 0.5 + (c[0] - Luma601(c[0], c[1], c[2])) / 1.402; };
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const auto s = px(x, y);
        const int bx = x / 2 * 2, by = y / 2 * 2;
        double u = 0, v = 0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                u += cb(px(bx + i, by + j)) / 4;
                v += cr(px(bx + i, by + j)) / 4;
            }
        u = std::floor(u * 15 + 0.5) / 15 - 0.5;
        v = std::floor(v * 15 + 0.5) / 15 - 0.5;
        const double yq = std::floor(Luma601(s[0], s[1], s[2]) * 31 + 0.5) / 31;
        const double r = yq + 1.402 * v, g = yq - 0.344136 * u - 0.714136 * v, b = yq + 1.772 * u;
        auto q = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
        return {q(r), q(g), q(b), in.at(x, y, 3)};
    });
}

TEST(FillJpg, QuantisedLumaAndSubsampledChroma) {
    auto e = MakeLoaded("3_0_2");
    for (const Image& in : ColourFixtures({200, 60, 90, 255})) {
        const Image got = RenderRoot(*e, in);
        ExpectWithin2(got, JpgReference(in));
    }
    // The chroma of a block is shared: a red pixel beside a blue one gives both the same Cb, Cr
    // (their mean), so neither stays pure.
    const Image pair = MakeImage(2, 2, [](int x, int) -> std::array<int, 4> {
        return x == 0 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
    const Image got = RenderRoot(*e, pair);
    EXPECT_GT(got.at(0, 0, 2), 40);
    EXPECT_GT(got.at(1, 0, 0), 40);
    ExpectWithin2(got, JpgReference(pair));
}

// ---- 3_0_3: the fill by opacity at 999, else a full fill blended through 2_999_0 --------------

Rgba Fill303(const Rgba& p, const Color& c, double opacity) {
    const double k = std::clamp(opacity * c.a, 0.0, 1.0);
    return {p[0] + (c.r - p[0]) * k, p[1] + (c.g - p[1]) * k, p[2] + (c.b - p[2]) * k, p[3]};
}

TEST(FillBlended, TransparentModeDrawsTheFillAtTheOpacityWithoutABlendChild) {
    const Color c(0.9f, 0.2f, 0.4f, 1.0f);
    for (const double opacity : {1.0, 0.5, 0.2}) {
        SCOPED_TRACE(opacity);
        auto e = MakeLoaded("3_0_3");
        SetColor(*e, "_Color", c);
        SetDouble(*e, "_Opacity", opacity);
        SetInt(*e, "_BlendMode", 999);
        for (const Image& in : ColourFixtures({20, 140, 220, 255})) {
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, "ETEffect_3_0_3_fill");
            EXPECT_FLOAT_EQ(rec[0].Float("_Opacity"), static_cast<float>(opacity));
            ExpectWithin2(got, MapPixels(in, [&](const Rgba& p) { return Fill303(p, c, opacity); }));
        }
        EXPECT_FALSE(e->GetCacheEffect("2_999_0"));
    }
}

TEST(FillBlended, NormalModeFillsATemporaryAtFullStrengthAndHandsTheOpacityToTheBlend) {
    const Color c(0.9f, 0.2f, 0.4f, 1.0f);
    auto e = MakeLoaded("3_0_3");
    SetColor(*e, "_Color", c);
    SetDouble(*e, "_Opacity", 0.5);
    SetInt(*e, "_BlendMode", 0);
    const Image in = Flat(64, 64, {20, 140, 220, 255});
    auto input = MakeTexture(in);
    SetTexture(*e, "_InputTex", input);
    auto out = MakeTarget(64, 64);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 2u);
    const auto& fill = rec[0];
    EXPECT_EQ(fill.shader, "ETEffect_3_0_3_fill");
    EXPECT_EQ(fill.pass, 0);
    EXPECT_FLOAT_EQ(fill.Float("_Opacity"), 1.0f);
    EXPECT_NE(fill.target.id, out.get());
    EXPECT_EQ(fill.target.width, 64);
    EXPECT_EQ(fill.target.height, 64);
    const auto& blend = rec[1];
    EXPECT_EQ(blend.shader, "ETEffect_2_0_1_normal");  // mode 0 with alpha
    EXPECT_EQ(blend.target.id, out.get());
    EXPECT_EQ(blend.Texture("_InputTexTop").id, fill.target.id);
    EXPECT_EQ(blend.Texture("_InputTexBottom").id, input.get());
    EXPECT_FLOAT_EQ(blend.Float("_Opacity"), 0.5f);
    ASSERT_TRUE(e->GetCacheEffect("2_999_0"));
    // An opaque full fill over the opaque layer at half opacity: halfway between the two colours.
    const Image want = MapPixels(in, [&](const Rgba& p) { return Fill303(p, c, 0.5); });
    ExpectWithin2(ReadBack(*out), want);
    // The material keeps the opacity of the intermediate pass until the host sets it again.
    EXPECT_FLOAT_EQ(e->GetMatFloat(ET::ETShaderFactory::P_Opacity), 1.0f);
}

// Another blend mode goes through its own member: multiply of the full fill onto the layer.
TEST(FillBlended, MultiplyModeBlendsTheFullFillOntoTheLayer) {
    const Color c(0.5f, 1.0f, 0.25f, 1.0f);
    auto e = MakeLoaded("3_0_3");
    SetColor(*e, "_Color", c);
    SetDouble(*e, "_Opacity", 1.0);
    SetInt(*e, "_BlendMode", 11);
    const Image in = Flat(64, 64, {200, 100, 40, 255});
    const Image want = MapPixels(in, [&](const Rgba& p) { return Rgba{p[0] * c.r, p[1] * c.g, p[2] * c.b, 1}; });
    ExpectWithin2(RenderRoot(*e, in), want);
}

}  // namespace
}  // namespace fill_test
