// Colour grid 5_59_0: schema, the integrated speed, the blend child and its blend mode numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_59_colourGrid/ETColourGridEffect.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/GridTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace colour_grid_test {
namespace {

using namespace efftest;
using gridtest::OpaqueGradient;
using ET::ETParamType;
using F = ET::ETShaderFactory;


// Parameterised by KeySpec, so another version of the grid needs only another entry in the value
// list below.
class ColourGridSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ColourGridSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ColourGrid, ColourGridSchema,
    ::testing::Values(
        KeySpec{"5_59_0", &ET::ETEffect_5_59_0_MX彩色网格::GetEffectDescription, "<5_59_0>[MX][彩色网格]", 20240705,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Speed", ETParamType::Double, "10", "速度", Style::Slider, 0, 100},
                 {"_Offset", ETParamType::Double, "0", "初始值", Style::Slider, 0, 100},
                 {"_ProgressB", ETParamType::Double, "2.5", "hue", Style::Slider, 0, 100},
                 {"_Scale", ETParamType::Double, "10", "blend_screen", Style::Slider, 0, 20},
                 {"_Brightness", ETParamType::Double, "1", "brightness", Style::Slider, 1, 3},
                 {"_Alpha", ETParamType::Double, "1", "alpha", Style::Slider, 0, 1},
                 {"_BlendMode", ETParamType::Int, "0", "blendmode", Style::Slider, 0, 4},
                 {"_Mode", ETParamType::Int, "0", "模式", Style::Slider, 0, 1},
                 {"_Intensity", ETParamType::Double, "2", "颜色", Style::Slider, 1, 7}}}),
    KeySpecName);

TEST(ColourGrid, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    gridtest::ExpectEveryKeyRendersBothFixtures({"5_59_0"});
}

TEST(ColourGrid, BlendModeNumbers) {
    // Modes 0 to 4 map to the numbers the blend child takes, and anything else gives 0. The case
    // 22 is itself a result of mode 2 but still gives 0 as an input, so a number already mapped
    // cannot be passed through again.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 20}, {2, 22}, {3, 11}, {4, 31}, {5, 0}, {-1, 0}, {22, 0}};
    for (const auto& [mode, number] : cases) EXPECT_EQ(ET::ETEffect_5_59_0_MX彩色网格::BlendModeNumber(mode), number) << mode;
}

TEST(ColourGrid, PatternGoesThroughTheBlendChildWithTheProgress) {
    // Mode 5 lies outside the slider's range and has to reach the child as 0, so the fallback is
    // checked in a real draw as well as in the static function.
    for (const auto& [blendMode, number] : std::vector<std::pair<int, int>>{{2, 22}, {0, 0}, {5, 0}, {3, 11}}) {
        SCOPED_TRACE(blendMode);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn("2_999_0", "blend", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_59_0");
        SetInt(*e, "_BlendMode", blendMode);
        SetDouble(*e, "_Offset", 4);
        SetFrameWithKeyFrames(*e, 30, 60, "_Speed", ConstantKeyFrames(10, 61));
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(20, 10);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        // The whole sequence is compared, so the order counts: the pattern is drawn into the
        // temporary T1 first, then T1 becomes the top input and the layer the bottom one, and the
        // child alone writes the output.
        const std::vector<std::string> want = {"own pass 0->T1",
                                               "blend.Int _Mode=" + std::to_string(number),
                                               "blend.Int _UseAlpha=1",
                                               "blend.Tex _InputTexTop=T1",
                                               "blend.Tex _InputTexBottom=in",
                                               "blend.Double _Opacity=1",
                                               "blend.Draw pass 0=out"};
        EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), want);
        // Speed 10 held for 60 frames at 30 a second adds up to 20, and the offset 4 makes it 24.
        EXPECT_NEAR(rec[0].Float("_ProgressA"), 10.0 * 60 / 30 + 4, 1e-4);
        // The pattern's temporary takes its size from the output.
        EXPECT_EQ(rec[0].target.width, 20);
        EXPECT_EQ(rec[0].target.height, 10);
    }
}

TEST(ColourGrid, BlendMode2ScreensThePatternOverTheLayer) {
    // The normal blend of an opaque pattern shows the pattern P itself; screen gives L + P - L P.
    const Image layer = Flat(32, 16, {100, 150, 60, 255});
    // Both renders use the same frame and speed, so the pattern is the same and only the blend
    // mode differs.
    auto render = [&](int blendMode) {
        auto e = MakeLoaded("5_59_0");
        SetInt(*e, "_BlendMode", blendMode);
        SetFrameWithKeyFrames(*e, 30, 3, "_Speed", ConstantKeyFrames(10, 4));
        return RenderRoot(*e, layer);
    };
    const Image pattern = render(0);
    const Image screened = render(2);
    int differs = 0;
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x)
            for (int c = 0; c < 3; ++c) {
                // With a layer value of 100 and a pattern value of 51, screen gives 100 + 51 - 100
                // * 51 / 255 = 131.
                const double l = layer.at(x, y, c) / 255.0, p = pattern.at(x, y, c) / 255.0;
                // The tolerance of 2 levels leaves room for rounding, since the pattern is read
                // back from an image that was already rounded.
                ASSERT_NEAR(screened.at(x, y, c), (l + p - l * p) * 255.0, 2.0) << x << "," << y << " " << c;
                differs += pattern.at(x, y, c) != layer.at(x, y, c);
            }
    // Without one differing channel, the mode 0 image could be the bare layer and the screen check
    // would prove nothing about the pattern.
    EXPECT_GT(differs, 0);
}

}  // namespace
}  // namespace colour_grid_test
