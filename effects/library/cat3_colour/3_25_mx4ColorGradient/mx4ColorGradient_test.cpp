// The [MX] four-colour gradient 3_25_0 and 3_25_1: schemas, the gradient against a CPU reference,
// the points moved into an enlarged canvas, and 3_25_1 drawing through the child it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_25_mx4ColorGradient/ETMx4ColorGradient.h"
#include "effects/library/cat3_colour/testing/FourColourTestSupport.h"

namespace mx4_color_gradient_test {
namespace {

using namespace cat3test;
using ET::ETParamType;

// Hand-written so that it checks the parameter functions independently. The versions differ in
// more than the split points: 3_25_1 adds the input and "_Level", lists each colour before its
// point, and stops "_Intensity" at 1 where 3_25_0 goes to 2.
std::vector<KeySpec> GradientSpecs() {
    // Default colours common to both rows.
    const char* a = "RGBA(1, 0, 0, 1)";
    const char* b = "RGBA(0.9528302, 0.3664561, 0.3101193, 1)";
    const char* c = "RGBA(0, 1, 0.5174835, 1)";
    const char* d = "RGBA(0, 0, 0, 1)";
    return {
        {"3_25_0", &ET::ETEffect_3_25_0_mx4ColorGradient::GetEffectDescription, "<3_25_0>[MX][四色渐变]", 20220417,
         {{"_Position1", ETParamType::Vector4, "(0, 0.65, 0, 0)", "点 1"},
          {"_ColorA", ETParamType::Color, a, "颜色 1"},
          {"_Position2", ETParamType::Vector4, "(0.1, 0.79, 0, 0)", "点 2"},
          {"_ColorB", ETParamType::Color, b, "颜色 2"},
          {"_Position3", ETParamType::Vector4, "(0, 1, 0, 0)", "点 3"},
          {"_ColorC", ETParamType::Color, c, "颜色 3"},
          {"_Position4", ETParamType::Vector4, "(0.33, 0.36, 0, 0)", "点 4"},
          {"_ColorD", ETParamType::Color, d, "颜色 4"},
          DoubleSlider("_Intensity", "1", "混合", 0, 2)}},
        {"3_25_1", &ET::ETEffect_3_25_1_mx4ColorGradient::GetEffectDescription, "<3_25_1>[MX][四色渐变][拆XY]", 20220417,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
          DoubleSlider("_Level", "2", "色调分离数", 2, 32),
          {"_ColorA", ETParamType::Color, a, "颜色 1"},
          DoubleSlider("_Position1X", "0", "点1的X", -2.5, 3.5), DoubleSlider("_Position1Y", "1", "点1的Y", -2.5, 3.5),
          {"_ColorB", ETParamType::Color, b, "颜色 2"},
          DoubleSlider("_Position2X", "1", "点2的X", -2.5, 3.5), DoubleSlider("_Position2Y", "1", "点2的Y", -2.5, 3.5),
          {"_ColorC", ETParamType::Color, c, "颜色 3"},
          DoubleSlider("_Position3X", "1", "点3的X", -2.5, 3.5), DoubleSlider("_Position3Y", "0", "点3的Y", -2.5, 3.5),
          {"_ColorD", ETParamType::Color, d, "颜色 4"},
          DoubleSlider("_Position4X", "0", "点4的X", -2.5, 3.5), DoubleSlider("_Position4Y", "0", "点4的Y", -2.5, 3.5),
          DoubleSlider("_Intensity", "1", "混合", 0, 1)}},
    };
}

// One test per KeySpec, so each version reports its own result.
class MxGradientSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MxGradientSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Mx4ColorGradient, MxGradientSchema, ::testing::ValuesIn(GradientSpecs()), KeySpecName);

// Entry i colours point i + 1, which is how the loop below pairs them.
const char* const kColourKeys[] = {"_ColorA", "_ColorB", "_ColorC", "_ColorD"};

// Four points on pixel centres of an 8x16 canvas (aspect 0.5), equal weights.
FourPoints Corners() {
    // p.scale keeps its initial value, since neither version has a radius parameter.
    FourPoints p;
    // The second point is column 7, row 2 and the third column 6, row 15. On a canvas taller than
    // wide, an aspect taken upside down would change the distances and miss the reference.
    p.at = {{{0.5 / 8, 0.5 / 16}, {7.5 / 8, 2.5 / 16}, {6.5 / 8, 15.5 / 16}, {1.5 / 8, 11.5 / 16}}};
    // The third colour's alpha of 0.5 makes the alpha channel vary across the picture as well.
    p.colour = {{{0.9, 0.1, 0.2, 1}, {0.1, 0.8, 0.3, 1}, {0.2, 0.3, 1, 0.5}, {1, 1, 1, 1}}};
    return p;
}

TEST(Mx4ColorGradient, BothVersionsDrawTheGradientOfTheirPoints) {
    // The background for the reference only; the effect itself is rendered with a grey image.
    const Image none = Flat(8, 16, {0, 0, 0, 0});
    for (const char* key : {"3_25_0", "3_25_1"})
        for (const double intensity : {1.0, 0.4}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(intensity));
            const FourPoints p = Corners();
            // Each combination of key and intensity starts from a newly loaded effect.
            auto e = MakeLoaded(key);
            const bool sliders = std::string(key) == "3_25_1";
            for (size_t i = 0; i < 4; ++i) {
                const std::string n = std::to_string(i + 1);
                // The same point goes in as two doubles or as one vector, depending on which keys
                // the version declares.
                if (sliders) {
                    SetDouble(*e, "_Position" + n + "X", p.at[i][0]);
                    SetDouble(*e, "_Position" + n + "Y", p.at[i][1]);
                } else {
                    // The coordinates are multiples of 1/32, so the cast to float is exact and
                    // both versions get identical points.
                    SetVector(*e, "_Position" + n,
                              orvik::Vector4(static_cast<float>(p.at[i][0]), static_cast<float>(p.at[i][1]), 0, 0));
                }
                SetColor(*e, kColourKeys[i], ToColor(p.colour[i]));
            }
            SetDouble(*e, "_Intensity", intensity);
            // The opaque grey passed in must not show: if either version mixed it in, the result
            // would differ from the reference over transparent black.
            const Image got = RenderRoot(*e, Flat(8, 16, {90, 90, 90, 255}), 8, 16);
            // No input: the gradient over transparent black.
            EXPECT_LE(MaxDifference(got, FourColourReference(none, p, intensity)), 2);
            for (size_t i = 0; i < 4; ++i) {
                // Truncation turns the pixel centre back into its index: 15.5 / 16 * 16 is 15.5
                // and gives row 15.
                const int x = static_cast<int>(p.at[i][0] * 8), y = static_cast<int>(p.at[i][1] * 16);
                // No clamp is needed, as neither the colours nor the intensities exceed 1.
                // Example: 0.8 at intensity 0.4 is 81.6, rounded to 82.
                for (int ch = 0; ch < 4; ++ch)
                    EXPECT_NEAR(got.at(x, y, ch), std::lround(p.colour[i][static_cast<size_t>(ch)] * intensity * 255), 2)
                        << "point " << i << " channel " << ch;
            }
        }
}

// 3_25_1 has its 3_25_0 child from its creation on and draws with it: the corners, z and w 0, the
// colours and the intensity reach it; the sliders and "_Level" stay in its own material.
TEST(Mx4ColorGradient, SliderVersionKeepsItsChildAndLevel) {
    auto e = MakeLoaded("3_25_1");
    // Fetched before any render, which proves that initialisation created the child; a child
    // created on first draw would still be missing here.
    const auto child = e->GetCacheEffect("3_25_0");
    ASSERT_TRUE(child);
    // 7 is not the default of 2, so reading it back below shows the set value and not the
    // schema's.
    SetDouble(*e, "_Level", 7);
    SetDouble(*e, "_Intensity", 0.6);
    SetColor(*e, "_ColorD", orvik::Color(0.25f, 0.5f, 0.75f, 1.0f));
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0}), 8, 8);
    // A single draw, under the child's shader name, means the parent drew nothing itself.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_25_0_mx4ColorGradient");
    ExpectCornerPoints(rec[0]);
    EXPECT_FLOAT_EQ(rec[0].Float("_Intensity"), 0.6f);
    // z is the blue channel, 0.75 in the colour set above.
    EXPECT_FLOAT_EQ(rec[0].Vector("_ColorD").z, 0.75f);
    EXPECT_EQ(rec[0].floats.count("_Level"), 0u);
    using F = ET::ETShaderFactory;
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Level), 7.0f);
    // The child has no "_Level" parameter, so its material reads 0 even though the parent holds 7.
    EXPECT_EQ(child->GetMatFloat(F::P_Level), 0.0f);
    // Still the same object after the render: drawing did not replace the child.
    EXPECT_EQ(e->GetCacheEffect("3_25_0"), child);
}

// On a canvas twice the layer both ways (0, 1) becomes (0.25, 0.75); wider only, 1000 -> 1500,
// x 0 becomes 0.5 - 0.5 / 1.5 with y kept.
TEST(Mx4ColorGradient, PointsMoveWithAnEnlargedCanvasInBothVersions) {
    struct Case {
        const char* key;
        // Layer size and canvas size; their ratio per axis drives the mapping.
        orvik::Vector2Int original, expanded;
        // Where the first point, set at (0, 1), must arrive in the shader.
        float x, y;
    };
    const Case cases[] = {{"3_25_0", {40, 30}, {80, 60}, 0.25f, 0.75f},
                          {"3_25_1", {40, 30}, {80, 60}, 0.25f, 0.75f},
                          {"3_25_1", {1000, 600}, {1500, 600}, 0.16666669f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        // Has to stay alive until RenderRoot returns, so it is a local of the loop body and not a
        // temporary.
        const auto record = ExpansionRecord(c.original, c.expanded);  // the effect holds it weakly
        e->ExpandSize(record);
        // The default first point of 3_25_0 is (0, 0.65). Moving it to (0, 1) matches the slider
        // version's default, so both share the same expected values.
        if (std::string(c.key) == "3_25_0") SetVector(*e, "_Position1", {0, 1, 0, 0});
        orvik::gpu::DrawRecorder rec;
        // The output is a square 8x8 unrelated to the recorded sizes, so the mapping cannot be
        // taken from the target.
        RenderRoot(*e, Flat(8, 8, {0, 0, 0, 0}), 8, 8);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Vector("_Position1").x, c.x, 1e-6);
        EXPECT_NEAR(rec[0].Vector("_Position1").y, c.y, 1e-6);
    }
}

}  // namespace
}  // namespace mx4_color_gradient_test
