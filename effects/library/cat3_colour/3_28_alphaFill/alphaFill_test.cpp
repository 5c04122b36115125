// The background fill 3_28_0: its schema, the one-pass result at "透明" (999), and the route
// through the blend child for a blend mode (a 1x1 fill and a full-size layer temporary), both
// against a CPU reference of "the layer over the fill colour".
#include <gtest/gtest.h>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_28_alphaFill/ETEffect_3_28_0_alphaFill.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace alpha_fill_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Color;

TEST(AlphaFill, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const std::vector<std::pair<std::string, std::string>> modes = {
        {"正常", "0"},   {"透明", "999"}, {"变暗", "10"},     {"正片叠底", "11"}, {"颜色加深", "13"},
        {"线性加深", "14"}, {"变亮", "21"},  {"滤色", "22"},     {"颜色减淡", "24"}, {"线性减淡", "25"},
        {"叠加", "30"},  {"柔光", "31"},  {"强光", "32"},     {"亮光", "34"},     {"线性光", "33"},
        {"点光", "35"},  {"强混合", "36"}, {"差值", "40"},     {"排除", "42"},     {"相减", "43"}};
    ExpectKeySpec({"3_28_0",
                   &ET::ETEffect_3_28_0_alphaFill::GetEffectDescription,
                   "<3_28_0>[填充背景]",
                   20240912,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                    {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
                    {"_Opacity", ETParamType::Double, "0", "混合程度", Style::Slider, 0, 1},
                    {"_BlendMode", ETParamType::Int, "999", "混合模式", Style::List, 0, 0, modes}}});
}

// Straight-alpha source-over: s at coverage as over b at coverage ab.
Rgba Over(const std::array<double, 3>& s, double as, const std::array<double, 3>& b, double ab) {
    const double ao = as + ab * (1 - as);
    if (ao <= 0) return {0, 0, 0, 0};
    Rgba r{0, 0, 0, ao};
    for (int i = 0; i < 3; ++i) r[i] = (as * s[i] + (1 - as) * ab * b[i]) / ao;
    return r;
}

// The layer (its colour mixed towards the fill colour by opacity, its alpha kept) over the fill
// (the colour at its alpha times _Alpha).
Rgba LayerOverFill(const Rgba& p, const Color& c, double alpha, double opacity) {
    const std::array<double, 3> fill{c.r, c.g, c.b};
    std::array<double, 3> layer{};
    for (int i = 0; i < 3; ++i) layer[i] = p[i] + (fill[i] - p[i]) * opacity;
    return Over(layer, p[3], fill, c.a * alpha);
}

struct FillCase {
    int mode;  // 999 one pass, 0 through the blend child
    Color color;
    double alpha, opacity;
};

TEST(AlphaFill, LaysTheLayerOverTheFillColour) {
    const FillCase cases[] = {
        {999, Color(1, 1, 1, 1), 1.0, 0.0},           // the schema's values
        {999, Color(0.2f, 0.5f, 0.9f, 1), 0.6f, 0.0},  // a half-covering fill
        {999, Color(0.9f, 0.3f, 0.1f, 0.5f), 1.0, 0.5},
        {0, Color(1, 1, 1, 1), 1.0, 0.0},
        {0, Color(0.2f, 0.5f, 0.9f, 1), 0.6f, 0.0},
        {0, Color(0.9f, 0.3f, 0.1f, 0.5f), 1.0, 0.5},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " alpha " + std::to_string(c.alpha) + " opacity " + std::to_string(c.opacity));
        auto e = MakeLoaded("3_28_0");
        SetColor(*e, "_Color", c.color);
        SetDouble(*e, "_Alpha", c.alpha);
        SetDouble(*e, "_Opacity", c.opacity);
        SetInt(*e, "_BlendMode", c.mode);
        for (const Image& in : {GradientFixture(), Flat(16, 16, {40, 200, 90, 0}), Flat(16, 16, {40, 200, 90, 128})}) {
            const Image want = MapPixels(in, [&](const Rgba& p) { return LayerOverFill(p, c.color, c.alpha, c.opacity); });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 2);
        }
    }
}

TEST(AlphaFill, TransparentModeDrawsPassTwoAloneWithoutTemporariesOrChild) {
    auto e = MakeLoaded("3_28_0");  // _BlendMode 999 by default
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_28_0_alphaFill");
    EXPECT_EQ(rec[0].pass, 2);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_FALSE(e->GetCacheEffect("2_999_0"));
}

// A blend mode: the fill into a 1 x 1 temporary (pass 0), the layer into a temporary of the
// output's size (pass 1), then the blend child's member of the mode lays the layer over the fill
// at opacity 1 into the output.
TEST(AlphaFill, BlendModeFillsOnePixelAndTheLayerThenBlendsThroughTheChild) {
    struct ModeCase {
        int mode;
        const char* blendShader;
    };
    for (const ModeCase m : {ModeCase{0, "ETEffect_2_0_1_normal"}, ModeCase{11, "ETEffect_2_11_0_blendMultiply"}}) {
        SCOPED_TRACE(m.mode);
        auto e = MakeLoaded("3_28_0");
        SetColor(*e, "_Color", Color(0.5f, 1.0f, 0.25f, 1.0f));
        SetDouble(*e, "_Opacity", 0.0);
        SetInt(*e, "_BlendMode", m.mode);
        const Image in = GradientFixture();
        SetTexture(*e, "_InputTex", MakeTexture(in));
        auto out = MakeTarget(24, 20);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_28_0_alphaFill");
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].target.width, 1);
        EXPECT_EQ(rec[0].target.height, 1);
        EXPECT_EQ(rec[1].shader, "ETEffect_3_28_0_alphaFill");
        EXPECT_EQ(rec[1].pass, 1);
        EXPECT_NE(rec[1].target.id, out.get());
        EXPECT_EQ(rec[1].target.width, 24);
        EXPECT_EQ(rec[1].target.height, 20);
        EXPECT_EQ(rec[2].shader, m.blendShader);
        EXPECT_EQ(rec[2].target.id, out.get());
        EXPECT_EQ(rec[2].Texture("_InputTexTop").id, rec[1].target.id);
        EXPECT_EQ(rec[2].Texture("_InputTexBottom").id, rec[0].target.id);
        EXPECT_FLOAT_EQ(rec[2].Float("_Opacity"), 1.0f);
        EXPECT_TRUE(e->GetCacheEffect("2_999_0"));
        // The layer read at the output's pixels; multiply over the opaque fill blends to
        // fill x layer, laid at the layer's coverage over the fill.
        const Image want = MakeImage(24, 20, [&](int x, int y) -> std::array<int, 4> {
            const auto p = SampleBilinearClamped(in, (x + 0.5) / 24, (y + 0.5) / 20);
            const std::array<double, 3> fill{0.5, 1.0, 0.25};
            std::array<double, 3> top{p[0], p[1], p[2]};
            if (m.mode == 11)
                for (int i = 0; i < 3; ++i) top[i] = fill[i] * p[i];
            const Rgba r = Over(top, p[3], fill, 1.0);
            return {int(std::lround(r[0] * 255)), int(std::lround(r[1] * 255)), int(std::lround(r[2] * 255)),
                    int(std::lround(r[3] * 255))};
        });
        EXPECT_LE(MaxDifference(ReadBack(*out), want), 2);
    }
}

}  // namespace
}  // namespace alpha_fill_test
