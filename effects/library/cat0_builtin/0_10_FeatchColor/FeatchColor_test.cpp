// The colour sampler of a rectangle (0_10_0).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_10_FeatchColor/ETEffect_0_10_0_FeatchColor.h"
#include "platform/math/Matrix4x4.h"

namespace featch_color_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    // The empty braces expect a schema without parameters, matching GetParameters.
    return {
        {"0_10_0", &ET::ETEffect_0_10_0_FeatchColor::GetEffectDescription, 20230202, {}},
    };
}

class Cat0FeatchColor_10Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0FeatchColor_10Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

// Supplies the rows for the TEST_P above; each row becomes a test of its own.
INSTANTIATE_TEST_SUITE_P(Members, Cat0FeatchColor_10Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0FeatchColor_10, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_10_0_FeatchColor::GetEffectDescription(), "<0_10_0>[输入矩形范围 获取纹理对应区域的像素颜色]");
}

TEST(Cat0FetchColour, EveryPixelGetsTheMeanOfTheRange) {
    // Left half red, right half blue; and the same mirrored.
    for (int order = 0; order < 2; ++order) {
        Pixels px(static_cast<size_t>(kW * kH * 4));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>((y * kW + x) * 4);
                // The inequality works as an exclusive or: x = 3 is red for order 0 and blue for
                // order 1.
                const bool red = (x < 8) != (order == 1);
                px[i] = red ? 255 : 0;
                px[i + 2] = red ? 0 : 255;
                px[i + 3] = 255;
            }
        auto effect = MakeLoadedAs<ET::ETEffect_0_10_0_FeatchColor>("0_10_0");
        // With centre x 4 and width 14 the rectangle runs from x = -3 to 11. It crosses the colour
        // border at x = 8, so the mean has to mix red and blue; reading a single pixel would give
        // one pure colour.
        effect->SetupValues(ToRenderTexture(MakeTexture(px)), Vector4(4, 8, 14, 2), 0.0f, 3);
        // The last SetupValues argument has to arrive unchanged as the level.
        EXPECT_EQ(effect->GetMatInteger(ET::ETShaderFactory::P_Level), 3);
        EXPECT_EQ(effect->GetMatVector(ET::ETShaderFactory::P_InputTexSize), Vector4(kW, kH, 0, 0));
        // Mirroring the picture swaps the shares of red and blue, so a result that ignored the
        // input would fail one of the two orders.
        const RGBA want = order == 0 ? RGBA{0.75, 0, 0.25, 1} : RGBA{0.25, 0, 0.75, 1};
        // The target is 4 x 4 and each of its pixels is expected to have the same colour, wherever
        // it lies.
        ExpectImage(RenderOnce(*effect, 4, 4), Expected([&](int, int) { return want; }, 4, 4), "order", 4);
        ExpectInputsBlack(*effect, {"_InputTex"});
    }
}

}  // namespace
}  // namespace featch_color_test
