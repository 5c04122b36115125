// The alpha overlays on a colour (0_5_0, 0_5_1).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_5_blendAlphaOverlay/ETEffect_0_5_0_blendAlphaOverlay.h"
#include "effects/library/cat0_builtin/0_5_blendAlphaOverlay/ETEffect_0_5_1_blendAlphaOverlay.h"
#include "platform/math/Matrix4x4.h"

namespace blend_alpha_overlay_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// Both versions publish the same three parameters, so they share one expected list. The colour
// default is declared as "0, 0, 0, 1" and is expected back in its RGBA form.
std::vector<P> Overlay() {
    return {UpperTex(), {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "下层颜色"},
            {"_FlipVertical", ETParamType::Int, "0", "上下翻转：0=否，1=是"}};
}

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    return {
        {"0_5_0", &ET::ETEffect_0_5_0_blendAlphaOverlay::GetEffectDescription, 20220129, Overlay()},
        {"0_5_1", &ET::ETEffect_0_5_1_blendAlphaOverlay::GetEffectDescription, 20220928, Overlay()},
    };
}

class Cat0BlendAlphaOverlay_5Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0BlendAlphaOverlay_5Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat0BlendAlphaOverlay_5Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0BlendAlphaOverlay_5, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_5_1_blendAlphaOverlay::GetEffectDescription(), "<0_5_1>[透明度叠加]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // Built once on the first call; later calls return a reference to the same list.
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // Both versions get the same inputs and the same expectation. 0_5_1 is driven here by
        // parameter updates alone, so it stays in its initial mode 0 and fills the whole output.
        for (const char* key : {"0_5_0", "0_5_1"})
            c.push_back({std::string("overlay_on_colour_") + key, key,
                         [](ET::ETEffect& e, const Inputs& in) {
                             e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                             e.UpdateEffectParameterAsync(Col("_Color", ToColor(kColour)));
                             // With the flip on, the expected row is 15 - y: output row 0 shows
                             // input row 15, and row 15 shows row 0. The colour is uniform, so the
                             // flip cannot be seen in it.
                             e.UpdateEffectParameterAsync(Int("_FlipVertical", 1));
                         },
                         [](const Inputs& in, int x, int y) { return Over(At(in.a, x, 15 - y), kColour); }, {"_InputTex"}});
        return c;
    }();
    return c;
}

class Cat0BlendAlphaOverlay_5Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0BlendAlphaOverlay_5Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0BlendAlphaOverlay_5Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

// The given size, and not the size of the input or the output, has to decide how large the quad
// is. No colour is set, because mode 1 draws the input without one.
TEST(Cat0AlphaOverlay2, ModeOneDrawsTheInputAloneAtItsRenderSizeInTheCentre) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = Fixture(order);
        auto effect = MakeChildAs<ET::ETEffect_0_5_1_blendAlphaOverlay>("0_5_1");
        effect->SetupValuesMode1(0, ToRenderTexture(MakeTexture(px)), ET::ETSizeEntity(8, 8));
        EXPECT_EQ(effect->Mode(), 1);
        const Pixels got = RenderOnce(*effect);
        // The 16x16 input squeezed into the centre 8x8 quad; the rest cleared.
        ExpectImage(got, Expected([&](int x, int y) {
                        // An 8x8 quad centred in 16x16 leaves a border of (16 - 8) / 2 = 4 pixels,
                        // so it covers columns and rows 4 to 11.
                        if (x < 4 || x >= 12 || y < 4 || y >= 12) return RGBA{};
                        // Each quad pixel spans two input pixels. The centre of column 4 lies at
                        // (4.5 - 4) * 2 = 1, where input column 1 begins, so columns 4 to 11 read
                        // input columns 1, 3, 5 and so on up to 15.
                        return At(px, 2 * (x - 4) + 1, 2 * (y - 4) + 1);
                    }),
                    "order " + std::to_string(order));
        ExpectInputsBlack(*effect, {"_InputTex"});
    }
}

// One effect is set up twice on purpose: anything mode 1 left behind, such as its size or the
// flip, would show in the second half.
TEST(Cat0AlphaOverlay2, ModeOneWithoutSizeTakesTheInputsSizeAndModeZeroClearsIt) {
    const Pixels px = Fixture(1);
    auto effect = MakeChildAs<ET::ETEffect_0_5_1_blendAlphaOverlay>("0_5_1");
    // The size argument is omitted, so it has to come from the input texture.
    effect->SetupValuesMode1(1, ToRenderTexture(MakeTexture(px)));
    EXPECT_EQ(effect->RenderSize(), ET::ETSizeEntity(kW, kH));
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return At(px, x, 15 - y); }), "flipped copy");

    effect->SetupValuesMode0(0, ToRenderTexture(MakeTexture(px)), ToColor(kColour));
    EXPECT_EQ(effect->Mode(), 0);
    // An empty size is what makes DoBlit use the output's dimensions.
    EXPECT_TRUE(effect->RenderSize().IsAnyZero());
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return Over(At(px, x, y), kColour); }), "over colour");
}

}  // namespace
}  // namespace blend_alpha_overlay_test
