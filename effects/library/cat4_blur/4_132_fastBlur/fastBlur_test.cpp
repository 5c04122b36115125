// The 4_132_fastBlur family: the one-pass Gaussian convolution 4_132_0. Its key has no row of the
// factory's table, so the tests construct the class; creating it by key fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_132_fastBlur/ETEffect_4_132_0_fastBlur.h"

namespace fast_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;

// Builds the class directly and loads it before returning, so each caller gets its own ready
// instance. A failed load is reported here rather than showing up later as wrong pixels.
std::shared_ptr<ET::ETEffect_4_132_0_fastBlur> MakeFastBlur() {
    auto effect = ET::ETEffect::New<ET::ETEffect_4_132_0_fastBlur>();
    EXPECT_TRUE(effect->LoadEffectAsync("").GetResult());
    return effect;
}

TEST(FastBlurCreation, TheKeyIsNotInTheFactorysList) {
    try {
        // FAIL returns from the test, so a lookup that succeeds does not reach the table check
        // below. An exception of another type fails the test too, because only runtime_error is
        // caught.
        ET::ETEffectFactory::GetEffect("4_132_0");
        FAIL() << "4_132_0 was created by key";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没得这种效果 key=4_132_0");
    }
    // The lookup could fail for some other reason, so the table itself is searched as well.
    for (const auto& row : ET::ETEffectFactory::TableRows()) EXPECT_NE(std::string(row.key), "4_132_0");
}

TEST(FastBlurCreation, TheClassHasItsSchemaDescriptionAndVersion) {
    auto effect = MakeFastBlur();
    EXPECT_EQ(effect->ShaderName(), "ETEffect_4_132_0_fastBlur");
    EXPECT_EQ(effect->EffectName(), "4_132_0");
    EXPECT_EQ(effect->GetVersion(), 20211021);
    EXPECT_EQ(ET::ETEffect_4_132_0_fastBlur::GetEffectDescription(), "<4_132_0>[卷积高斯模糊]");
    const struct { const char* key; ETParamType type; const char* value; const char* label; } want[] = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Radius", ETParamType::Double, "8", "模糊半径"},
        {"_Mode", ETParamType::Int, "3", "模糊方式:1-水平,2-垂直,3-水平+垂直"},
    };
    const auto& schema = effect->OrgParameters();
    // A wrong size has to stop the test, since the loop below indexes three entries.
    ASSERT_EQ(schema.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].key);
        EXPECT_EQ(schema[i]->paramKey, want[i].key);
        EXPECT_EQ(schema[i]->paramType, want[i].type);
        EXPECT_EQ(ET::ParamValueToString(schema[i]->paramValue), want[i].value);
        EXPECT_EQ(schema[i]->paramDesc, want[i].label);
        EXPECT_FALSE(schema[i]->paramStyle);
    }
}

// The convolution by hand: taps at whole offsets |d| <= radius, weights exp(-d^2 / (2 s^2)),
// s = radius / 2, normalised; the product of both axes for mode 3; edge pixels repeated.
Image ReferenceBlur(const Image& in, double radius, int mode) {
    // Only whole offsets are sampled, while sigma keeps the fraction: radius 2.5 gives taps at -2
    // .. 2 with s = 1.25. An axis the mode leaves out keeps offset 0 alone, so mode 0 or a radius
    // below 1 gives back the input.
    const int r = static_cast<int>(std::floor(radius));
    const int rx = (mode == 1 || mode == 3) ? r : 0;
    const int ry = (mode == 2 || mode == 3) ? r : 0;
    // The radius must be above zero; zero would turn the centre weight into exp(0 / 0).
    const double s = radius / 2.0;
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0, total = 0;
                for (int dy = -ry; dy <= ry; ++dy)
                    for (int dx = -rx; dx <= rx; ++dx) {
                        const double w = std::exp(-(dx * dx + dy * dy) / (2 * s * s));
                        sum += w * in.at(std::clamp(x + dx, 0, in.w - 1), std::clamp(y + dy, 0, in.h - 1), c);
                        // Cutting the bell off at two sigma leaves no round weight sum, so the
                        // total is gathered with the taps. Dividing by it keeps flat areas at
                        // their value.
                        total += w;
                    }
                out.at(x, y, c) = Byte(static_cast<int>(std::lround(sum / total)));
            }
    return out;
}

struct FastCase {
    const char* name;
    double radius;
    int mode;
    // True where only the centre tap remains and the output must equal the input exactly.
    bool copies;
};
// GoogleTest finds PrintTo through argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class FastBlurPixels : public ::testing::TestWithParam<FastCase> {};

TEST_P(FastBlurPixels, OnePassAgreesWithTheConvolutionByHand) {
    const FastCase& c = GetParam();
    // The single bright pixel shows the shape of the kernel: at radius 8 its light covers columns
    // 3 to 19 and rows 1 to 17, inside the 24 x 20 picture.
    for (const Image& input : {GradientFixture(), BrightPixelFixture(24, 20, 11, 9)}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = MakeFastBlur();
        SetDouble(*effect, "_Radius", c.radius);
        SetInt(*effect, "_Mode", c.mode);
        // Created after the effect is set up and before the render, so the count below covers the
        // draws of RenderRoot.
        DrawRecorder rec;
        const Image got = RenderRoot(*effect, input);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].shader, "ETEffect_4_132_0_fastBlur");
        // Copying cases have passed the same one-draw checks above, so the copy must come out of
        // the shader's pass 0 and not from a separate blit.
        if (c.copies) {
            EXPECT_TRUE(got == input) << "max difference " << MaxDifference(got, input);
            continue;
        }
        const Image want = ReferenceBlur(input, c.radius, c.mode);
        // One level of difference is allowed for rounding between the shader and the double
        // arithmetic of the reference.
        EXPECT_LE(MaxDifference(got, want), 1);
        EXPECT_GE(MaxDifference(got, input), 8) << "the output is not a copy";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastBlurPixels,
                         ::testing::Values(FastCase{"Horizontal_R3", 3.0, 1, false}, FastCase{"Vertical_R3", 3.0, 2, false},
                                           FastCase{"Both_R2_5", 2.5, 3, false}, FastCase{"Both_Default8", 8.0, 3, false},
                                           FastCase{"RadiusBelow1Copies", 0.5, 3, true},
                                           FastCase{"Mode0Copies", 4.0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FastBlurPixels, HorizontalKeepsRowsAndVerticalKeepsColumns) {
    const Image input = BrightPixelFixture(21, 21, 10, 10);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        auto effect = MakeFastBlur();
        SetDouble(*effect, "_Radius", 4.0);
        SetInt(*effect, "_Mode", mode);
        const Image got = RenderRoot(*effect, input);
        // Outside the bright pixel's own row (mode 1) or column (mode 2) no light may arrive, so
        // those pixels stay exactly 0.
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                if (mode == 1 ? y != 10 : x != 10) {
                    ASSERT_EQ(got.at(x, y, 0), 0) << x << "," << y;
                }
        // Three pixels from the centre about 17 is expected: with s = 2 the weight is exp(-9 / 8)
        // = 0.325 out of a total of 4.90, times 255.
        EXPECT_GT(mode == 1 ? got.at(13, 10, 0) : got.at(10, 13, 0), 5);
        // Nine taps, each rounded to a byte by at most half a level, can shift the sum by about
        // 4.5, which the tolerance of 6 covers.
        EXPECT_NEAR(static_cast<double>(got.Sum(0)), 255.0, 6.0) << "the light is kept";
    }
}

}  // namespace
}  // namespace fast_blur_test
