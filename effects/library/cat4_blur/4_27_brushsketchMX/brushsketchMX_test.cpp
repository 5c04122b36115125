// The brush sketch of category 4 (4_27_0): schema, one pass into the output, and the sketch
// against a CPU reference of the pass on both fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_27_brushsketchMX/ETEffect_4_27_0.h"
#include "platform/gpu/DrawRecorder.h"

namespace brushsketch_mx_test {
namespace {

using cat4test::Image;
using ET::ETParamType;
using Style = cat4test::Style;

constexpr const char* kKey = "4_27_0";

TEST(BrushSketchSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec({kKey, &ET::ETEffect_4_27_0_brushsketchMX绘制草图::GetEffectDescription, "<4_27_0>[MX][绘制草图]",
                             20240710,
                             {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                              {"_Radius", ETParamType::Int, "10", "半径", Style::Slider, 0, 15},
                              {"_Alpha", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1}}});
}

// Leaves the parameters untouched, so the "_Radius" of 10 found in the recorded draw shows that
// the declared default reaches the shader without any code in the class.
TEST(BrushSketchSchedule, OnePassIntoTheOutput) {
    auto e = cat4test::MakeLoaded(kKey);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].isCopy());
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].Int("_Radius"), 10);
}

// The pass as its shader comment defines it, for an even radius (reads on texel centres, the
// edge pixel repeated beyond the edge).
Image Reference(const Image& in, int radius, double alpha) {
    // Spacing of the 5 x 5 reads: radius 6 gives 3, so they reach from -6 to +6 pixels. An odd
    // radius would lose its half here, 7 also giving 3, which is why the cases use even ones.
    const int step = radius / 2;
    auto luma = [&](int x, int y) {
        x = std::clamp(x, 0, in.w - 1);
        y = std::clamp(y, 0, in.h - 1);
        return (0.299 * in.at(x, y, 0) + 0.587 * in.at(x, y, 1) + 0.114 * in.at(x, y, 2)) / 255.0;
    };
    return cat4test::MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        // Mean brightness of the 25 reads around the pixel, each weighing 1/25.
        double b = 0;
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i) b += luma(x + i * step, y + j * step) / 25.0;
        // A pixel darker than its surroundings becomes a grey stroke, 0.4 against a mean of 0.8
        // giving 0.5; one as bright or brighter is cut to 1, white. The floor of 1/255 keeps an
        // all-black area from dividing by zero: it gives 0 and stays black.
        const double sketch = std::min(1.0, luma(x, y) / std::max(b, 1.0 / 255.0));
        std::array<int, 4> out{};
        for (int c = 0; c < 3; ++c) {
            const double s = in.at(x, y, c) / 255.0;
            // Blends from the source to the sketch by alpha: s = 0.2 with sketch 1 at alpha 0.5
            // gives 0.6, stored as 153. Alpha 0 returns the source value.
            out[static_cast<size_t>(c)] = static_cast<int>(std::lround((s + (sketch - s) * alpha) * 255.0));
        }
        out[3] = in.at(x, y, 3);
        return out;
    });
}

struct SketchCase {
    const char* name;
    int radius;
    double alpha;
};
class BrushSketchPixels : public ::testing::TestWithParam<SketchCase> {};

// Compares the rendered picture with Reference pixel by pixel, allowing one level of 255 for
// rounding between the GPU and the double arithmetic here.
TEST_P(BrushSketchPixels, MatchesTheReferenceOnBothFixtures) {
    const SketchCase& c = GetParam();
    for (const Image& in : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        auto e = cat4test::MakeLoaded(kKey);
        cat4test::SetInt(*e, "_Radius", c.radius);
        cat4test::SetDouble(*e, "_Alpha", c.alpha);
        const Image got = cat4test::RenderRoot(*e, in);
        EXPECT_LE(cat4test::MaxDifference(got, Reference(in, c.radius, c.alpha)), 1) << in.w << "x" << in.h;
        // Guards against a match in which nothing was drawn. Opacity 0 is left out because it must
        // return the source, and radius 0 and fixtures of another width are not held to this
        // minimum.
        if (c.alpha > 0 && c.radius > 0 && in.w == 16) { EXPECT_GE(cat4test::MaxDifference(got, in), 10) << "it changes the picture"; }
    }
}

// At radius 0 all 25 reads fall on the pixel itself, so its ratio is 1 and it turns white unless
// it is nearly black.
INSTANTIATE_TEST_SUITE_P(Cases, BrushSketchPixels,
                         ::testing::Values(SketchCase{"Radius2", 2, 1.0}, SketchCase{"Radius6HalfAlpha", 6, 0.5},
                                           SketchCase{"Radius14", 14, 1.0}, SketchCase{"ZeroAlphaIsTheSource", 4, 0.0},
                                           SketchCase{"RadiusZero", 0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each pixel equals the mean around it, so the ratio is 1 and, at the default opacity 1, the
// colour is replaced by white. The alpha 180 is carried over from the source.
TEST(BrushSketchFlat, AFlatPictureTurnsWhiteKeepingItsAlpha) {
    const Image flat = cat4test::Flat(16, 16, {40, 200, 90, 180});
    auto e = cat4test::MakeLoaded(kKey);
    EXPECT_EQ(cat4test::MaxDifference(cat4test::RenderRoot(*e, flat), cat4test::Flat(16, 16, {255, 255, 255, 180})), 0);
}

}  // namespace
}  // namespace brushsketch_mx_test
