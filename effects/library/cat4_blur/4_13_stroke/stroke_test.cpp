// Strokes 4_13_0 to 4_13_3: schemas, canvas enlargement, the two-pass outline of 4_13_3 (its
// vector, its map format, the thin-outline pass) against hand-computed pixels on an alpha disc,
// and the blur-built strokes 4_13_0 to 4_13_2 (their temporaries, their scaled growth, their fill).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_0_stroke.h"
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_1_stroke.h"
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_2_stroke.h"
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_3_stroke.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace stroke_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::GraphicsFormat;

// Restores the device's own answers when a test ends.
struct FormatOverride {
    FormatOverride(std::optional<bool> r8, std::optional<bool> rg16) {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(r8);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(rg16);
    }
    ~FormatOverride() {
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
        COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt);
    }
};

void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// 48 x 48, transparent, with an opaque disc of radius 12 around the centre (23.5, 23.5) of colour
// (200, 50, 30): a texel is inside when its centre lies within 12 pixels.
Image Disc() {
    return MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - 24.0, dy = y + 0.5 - 24.0;
        if (dx * dx + dy * dy <= 144.0) return {200, 50, 30, 255};
        return {0, 0, 0, 0};
    });
}

Image Checker() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 8 + y / 8) % 2) ? 230 : 20;
        return {v, 255 - v, 90, 255};
    });
}

Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> { return {x * 5, y * 4, 120, y * 4}; });
}

class StrokeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(StrokeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

std::vector<ParamSpec> BlurBuiltSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
            {"_Intensity", ETParamType::Double, "5", "外凸", Style::Slider, 0, 10},
            {"_BlurSize", ETParamType::Double, "0.3", "宽度", Style::Slider, 0, 10},
            {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
            {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
            {"_Fade", ETParamType::Double, "0.1", "外褪色", Style::Slider, 0, 1},
            {"_Feather", ETParamType::Double, "0.03", "内锯齿", Style::Slider, 0, 2},
            {"_Iterations", ETParamType::Int, "4", "迭代次数", Style::Slider, 1, 4}};
}

INSTANTIATE_TEST_SUITE_P(
    Stroke, StrokeSchema,
    ::testing::Values(
        KeySpec{"4_13_0", &ET::ETEffect_4_13_0_stroke::GetEffectDescription, "<4_13_0>[描边]", 20230111,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                 {"_Intensity", ETParamType::Int, "0", "外凸", Style::Slider, 0, 20},
                 {"_BlurSize", ETParamType::Double, "1", "宽度", Style::Slider, 0, 4},
                 {"_Opacity", ETParamType::Double, "1", "阿尔法", Style::Slider, 0, 1},
                 {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1},
                 {"_Fade", ETParamType::Double, "0.01", "褪色", Style::Slider, 0.01, 1},
                 {"_Feather", ETParamType::Double, "0.028", "抗锯齿", Style::Slider, 0.01, 0.05},
                 {"_Iterations", ETParamType::Int, "3", "迭代次数", Style::Slider, 1, 4}}},
        KeySpec{"4_13_1", &ET::ETEffect_4_13_1_stroke::GetEffectDescription, "<4_13_1>[描边]", 20230131,
                BlurBuiltSchema()},
        KeySpec{"4_13_2", &ET::ETEffect_4_13_2_stroke::GetEffectDescription, "<4_13_2>[描边]", 20230413,
                BlurBuiltSchema()},
        KeySpec{"4_13_3", &ET::ETEffect_4_13_3_stroke::GetEffectDescription, "<4_13_3>[描边][MX]", 20240417,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"向内", "0"}, {"中心", "1"}, {"向外", "2"}}},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                 {"_Size", ETParamType::Double, "5", "宽度", Style::Slider, 0, 40},
                 {"_Fade", ETParamType::Double, "0.1", "褪色", Style::Slider, 0, 1},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                 {"_Fill", ETParamType::Double, "1", "填充", Style::Slider, 0, 1}}}),
    KeySpecName);

TEST(StrokeExpand, EnlargesTheUnexpandedSizeByTheKeysFactor) {
    // ceil(factor x size): 1000 x 600 -> 1450 x 870, 2000 x 1200, 1400 x 840; 7 x 3 -> ceil(10.15) x ceil(4.35) etc.
    const struct { const char* key; int w, h, ew, eh; } cases[] = {
        {"4_13_0", 1000, 600, 1450, 870}, {"4_13_1", 1000, 600, 2000, 1200}, {"4_13_2", 1000, 600, 2000, 1200},
        {"4_13_3", 1000, 600, 1400, 840}, {"4_13_0", 7, 3, 11, 5},           {"4_13_3", 7, 3, 10, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        auto effect = MakeLoaded(c.key);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_NE(expanding, nullptr);
        Modrel::MdExpandSizeEntity entity;
        entity.oriRenderSize = {c.w, c.h};
        entity.expandedSize = {c.w * 3, c.h * 3};  // not what it scales
        const orvik::Vector2Int got = expanding->Expand(0, entity);
        EXPECT_EQ(got.x, c.ew);
        EXPECT_EQ(got.y, c.eh);
    }
}

TEST(StrokeRender, EveryKeyRendersTheFixturesWithNoTemporaryLeft) {
    for (const char* key : {"4_13_0", "4_13_1", "4_13_2", "4_13_3"}) {
        for (const Image& input : {Checker(), GradientWithAlpha(), Disc()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(input.w) + "x" + std::to_string(input.h));
            auto effect = MakeLoaded(key);
            if (std::string(key) == "4_13_3") SetDouble(*effect, "_Size", 40);  // S = 40 x 64 / 480 > 1
            const Image out = RenderRoot(*effect, input);  // checks the status and the temporaries
            // An opaque checker keeps its content where nothing reaches from outside: its centre.
            if (input.w == 64) {
                for (int c = 0; c < 4; ++c) EXPECT_NEAR(out.at(4, 4, c), input.at(4, 4, c), 2) << c;
            }
        }
    }
}

// ---- 4_13_3 ---------------------------------------------------------------------------------

struct VectorCase {
    double size;  // on a 48 x 48 output: S = size x 48 / 480
    int mode;
    float x;      // S, halved in centred mode
    int P, L;
};

TEST(StrokeFourThirteenThree, WritesWidthReachAndStepThenDrawsTheModesTwoPasses) {
    const std::vector<VectorCase> cases = {
        {10, 0, 1.0f, 1, 1},       {599, 2, 599.0f * 48.0f / 480.0f, 59, 1}, {600, 0, 60.0f, 60, 2},
        {899, 2, 899.0f * 48.0f / 480.0f, 89, 2}, {900, 0, 90.0f, 90, 3},   {1199, 0, 1199.0f * 48.0f / 480.0f, 119, 3},
        {1200, 2, 120.0f, 120, 4}, {1499, 0, 1499.0f * 48.0f / 480.0f, 149, 4}, {1500, 0, 150.0f, 150, 5},
        {2000, 2, 200.0f, 200, 5}, {600, 1, 30.0f, 60, 2},                   {1500, 1, 75.0f, 150, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " mode " + std::to_string(c.mode));
        auto effect = MakeLoaded("4_13_3");
        SetDouble(*effect, "_Size", c.size);
        SetInt(*effect, "_Mode", c.mode);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Flat(48, 48, {0, 0, 0, 0}));
        const auto draws = rec.DrawsOf("ETEffect_4_13_3_stroke");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].pass, 2 * c.mode);
        EXPECT_EQ(draws[1].pass, 2 * c.mode + 1);
        const orvik::Vector4 v = draws[0].Vector("_Iterations");
        EXPECT_FLOAT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, static_cast<float>(c.P));
        EXPECT_EQ(v.z, static_cast<float>(c.L));
        EXPECT_EQ(v.w, 0.0f);
        // The map drawn by the first pass is what the second reads.
        EXPECT_EQ(draws[1].Texture("_InputTex1").id, draws[0].target.id);
        EXPECT_EQ(draws[0].target.width, 48);
        EXPECT_EQ(draws[0].target.height, 48);
    }
}

TEST(StrokeFourThirteenThree, ThinOutlineDrawsPassSixAloneWithNoTemporary) {
    // S = size x max(W, H) / 480 below 1: size 0, or 9 on 48 x 40 (0.9).
    for (double size : {0.0, 9.0}) {
        auto effect = MakeLoaded("4_13_3");
        SetDouble(*effect, "_Size", size);
        SetDouble(*effect, "_Fill", 0.5);
        auto out = MakeTarget(48, 40);
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(48, 40, {100, 150, 200, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*effect, out);
        ASSERT_EQ(rec.size(), 1u) << size;
        EXPECT_EQ(rec[0].pass, 6);
        EXPECT_EQ(rec[0].target.id, out.get());
        EXPECT_EQ(rec.CountTargetsExcept(out.get()), 0u);
        // The content with alpha times the fill: 255 x 0.5.
        const Image px = ReadBack(*out);
        EXPECT_NEAR(px.at(10, 10, 0), 100, 1);
        EXPECT_NEAR(px.at(10, 10, 2), 200, 1);
        EXPECT_NEAR(px.at(10, 10, 3), 128, 1);
    }
}

TEST(StrokeFourThirteenThree, MapIsTwoChannelsWhereSupportedExceptInCentredMode) {
    const struct { bool rg16; int mode; GraphicsFormat want; } cases[] = {
        {true, 0, GraphicsFormat::R8G8_UNorm},      {true, 2, GraphicsFormat::R8G8_UNorm},
        {true, 1, GraphicsFormat::R8G8B8A8_UNorm},  {false, 0, GraphicsFormat::R8G8B8A8_UNorm},
        {false, 2, GraphicsFormat::R8G8B8A8_UNorm}, {false, 1, GraphicsFormat::R8G8B8A8_UNorm}};
    for (const auto& c : cases) {
        FormatOverride o(std::nullopt, c.rg16);
        auto effect = MakeLoaded("4_13_3");
        SetInt(*effect, "_Mode", c.mode);
        SetDouble(*effect, "_Size", 20);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Disc());
        const auto draws = rec.DrawsOf("ETEffect_4_13_3_stroke");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].target.format, c.want) << c.rg16 << " " << c.mode;
    }
}

struct DiscCase {
    int mode;
    double fill, fade;
    int x, y;                 // pixel of the 48 x 48 disc (centre 24, 24; radius 12)
    std::array<int, 4> want;  // rgba
};

// _Size 40 on 48 x 48: S = 4 pixels (centred: 2 each side). Outline colour blue, opacity 1.
// Hand computation with the documented formulas: outward coverage = grow x (1 - a) x (1 - fade x d / S),
// inward = a x (1 - shrink) x (...), centred = (grow - shrink) x (...); outline over the content
// whose alpha is a x fill.
TEST(StrokeFourThirteenThree, OutlinesAnAlphaDiscInEachModeOnBothMapFormats) {
    const std::vector<DiscCase> cases = {
        // outward: inside keeps the content, 2 px outside is blue, 12 px outside is empty
        {2, 1, 0, 23, 23, {200, 50, 30, 255}},
        {2, 1, 0, 37, 23, {0, 0, 255, 255}},
        {2, 1, 0, 47, 23, {0, 0, 0, 0}},
        // fill 0 removes the inside; the outline stays
        {2, 0, 0, 23, 23, {0, 0, 0, 0}},
        {2, 0, 0, 37, 23, {0, 0, 255, 255}},
        // fade 1: the nearest inside texel is 2 px away, d / S = 0.5, alpha 255 x 0.5
        {2, 1, 1, 37, 23, {0, 0, 255, 127}},
        // inward: 2 px inside the edge is blue, the centre keeps the content, outside is empty
        {0, 1, 0, 33, 23, {0, 0, 255, 255}},
        {0, 1, 0, 23, 23, {200, 50, 30, 255}},
        {0, 1, 0, 40, 23, {0, 0, 0, 0}},
        // centred (2 px each way): 1 px outside is blue, 4 px outside is empty, the centre is content
        {1, 1, 0, 36, 23, {0, 0, 255, 255}},
        {1, 1, 0, 39, 23, {0, 0, 0, 0}},
        {1, 1, 0, 23, 23, {200, 50, 30, 255}},
    };
    for (bool rg16 : {true, false}) {
        FormatOverride o(std::nullopt, rg16);
        for (const auto& c : cases) {
            SCOPED_TRACE("rg16 " + std::to_string(rg16) + " mode " + std::to_string(c.mode) + " fill " +
                         std::to_string(c.fill) + " fade " + std::to_string(c.fade) + " at " + std::to_string(c.x) +
                         "," + std::to_string(c.y));
            auto effect = MakeLoaded("4_13_3");
            SetInt(*effect, "_Mode", c.mode);
            SetDouble(*effect, "_Size", 40);
            SetDouble(*effect, "_Fill", c.fill);
            SetDouble(*effect, "_Fade", c.fade);
            SetColor(*effect, "_Color", orvik::Color(0, 0, 1, 1));
            const Image out = RenderRoot(*effect, Disc());
            const int a = out.at(c.x, c.y, 3);
            EXPECT_NEAR(a, c.want[3], 2);
            if (c.want[3] > 0) {
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(out.at(c.x, c.y, k), c.want[k], 2) << k;
            }
        }
    }
}

TEST(StrokeFourThirteenThree, SetupParamsWritesEveryValueTheDrawsSee) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_13_3_stroke>("4_13_3");
    auto input = MakeTexture(Disc());
    // color, _Size, opacity, fill, mode, fade
    effect->SetupParams(input, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f), 30.0, 0.6, 0.4, 2, 0.2);
    auto out = MakeTarget(48, 48);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    const auto draws = rec.DrawsOf("ETEffect_4_13_3_stroke");
    ASSERT_EQ(draws.size(), 2u);
    const auto d = draws[1];
    EXPECT_EQ(d.pass, 5);  // outward
    EXPECT_FLOAT_EQ(d.Vector("_Iterations").x, 30.0f * 48.0f / 480.0f);
    EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.6f);
    EXPECT_FLOAT_EQ(d.Float("_Fill"), 0.4f);
    EXPECT_FLOAT_EQ(d.Float("_Fade"), 0.2f);
    EXPECT_FLOAT_EQ(d.Vector("_Color").y, 0.5f);
    EXPECT_EQ(d.Texture("_InputTex").id, input.get());
}

// ---- 4_13_0 to 4_13_2 -----------------------------------------------------------------------

TEST(StrokeBlurBuilt, DiscKeepsItsInsideAndFillZeroLeavesTheOutlineColour) {
    const struct { const char* key; double intensity; } cases[] = {{"4_13_0", 10}, {"4_13_1", 10}, {"4_13_2", 10}};
    for (const auto& c : cases) {
        for (double fill : {1.0, 0.0}) {
            SCOPED_TRACE(std::string(c.key) + " fill " + std::to_string(fill));
            auto effect = MakeLoaded(c.key);
            SetColor(*effect, "_Color", orvik::Color(0, 0, 1, 1));
            if (std::string(c.key) == "4_13_0")
                SetInt(*effect, "_Intensity", static_cast<int>(c.intensity));
            else
                SetDouble(*effect, "_Intensity", c.intensity);
            SetDouble(*effect, "_Fill", fill);
            const Image out = RenderRoot(*effect, Disc(), 96, 96);
            // The centre: content alpha 1 over anything is the content; without it the grown shape's colour.
            const std::array<int, 4> want = fill > 0 ? std::array<int, 4>{200, 50, 30, 255}
                                                     : std::array<int, 4>{0, 0, 255, 255};
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(out.at(48, 48, k), want[k], 3) << k;
            // A corner, far beyond any growth and blur: empty.
            EXPECT_EQ(out.at(1, 1, 3), 0);
            // Just outside the disc (radius 24 on the 96 x 96 output; pixel 73 lies 1.5 px beyond it,
            // where the layer itself is transparent) the grown shape reaches: the outline colour.
            EXPECT_EQ(out.at(73, 48, 0), 0);
            EXPECT_EQ(out.at(73, 48, 1), 0);
            EXPECT_GE(out.at(73, 48, 2), 250);
            EXPECT_GE(out.at(73, 48, 3), 128);
        }
    }
}

TEST(StrokeBlurBuilt, TemporariesAndScaledGrowthFollowTheirSizes) {
    // 4_13_0: temporaries of the input's size (64 x 48) under a 96 x 72 output.
    {
        auto effect = MakeLoaded("4_13_0");
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Checker(), 96, 72);
        const auto draws = rec.DrawsOf("ETEffect_4_13_0_stroke");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].Texture("_InputTexBottom").width, 64);
        EXPECT_EQ(draws[0].Texture("_InputTexGauss").height, 48);
    }
    // 4_13_1: pass 0 sees _Intensity x H / 480 with H the output's height (200 x 96: 5 -> 1).
    {
        auto effect = MakeLoaded("4_13_1");
        SetDouble(*effect, "_Intensity", 5);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Checker(), 200, 96);
        const auto draws = rec.DrawsOf("ETEffect_4_13_1_stroke");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_FLOAT_EQ(draws[0].Float("_Intensity"), 1.0f);
        EXPECT_EQ(draws[0].target.width, 200);
        EXPECT_EQ(draws[1].pass, 1);
        EXPECT_EQ(draws[1].Texture("_InputTexBottom").id, draws[0].target.id);
    }
    // 4_13_2: masks of min(input, output) per side, R8 where supported, else 8-bit RGBA.
    for (bool r8 : {true, false}) {
        FormatOverride o(r8, std::nullopt);
        auto effect = MakeLoaded("4_13_2");
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*effect, Checker(), 48, 64);
        const auto draws = rec.DrawsOf("ETEffect_4_13_2_stroke");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].pass, 0);
        EXPECT_EQ(draws[0].target.width, 48);
        EXPECT_EQ(draws[0].target.height, 48);
        EXPECT_EQ(draws[0].target.format, r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(draws[1].pass, 1);
    }
}

TEST(StrokeBlurBuilt, SetupParamsWritesTheValuesInOrder) {
    for (const char* key : {"4_13_1", "4_13_2"}) {
        SCOPED_TRACE(key);
        auto base = MakeLoaded(key);
        auto input = MakeTexture(Disc());
        const orvik::Color color(0.1f, 0.2f, 0.3f, 0.9f);
        if (auto* one = dynamic_cast<ET::ETEffect_4_13_1_stroke*>(base.get()))
            one->SetupParams(input, color, 2.0, 0.5, 0.7, 0.3, 0.25, 0.05, 2);
        else
            dynamic_cast<ET::ETEffect_4_13_2_stroke&>(*base).SetupParams(input, color, 2.0, 0.5, 0.7, 0.3, 0.25, 0.05, 2);
        auto out = MakeTarget(48, 48);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(base->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(base->HeldTemporaryCount(), 0u);
        const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_stroke");
        ASSERT_EQ(draws.size(), 2u);
        const auto d = draws[1];
        EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.7f);
        EXPECT_FLOAT_EQ(d.Float("_Fill"), 0.3f);
        EXPECT_FLOAT_EQ(d.Float("_Fade"), 0.25f);
        EXPECT_FLOAT_EQ(d.Float("_Feather"), 0.05f);
        EXPECT_FLOAT_EQ(d.Vector("_Color").w, 0.9f);
        EXPECT_EQ(d.Texture("_InputTex").id, input.get());
    }
}

}  // namespace
}  // namespace stroke_test
