// Halftone nets 5_16_0: schema, the blur strength and draw order, and the squares over the blurred
// luma with their fills. Expected values come from the documented formulas worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_16_halftoneNets/ETHalftoneNetsEffect.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/DrawRecorder.h"
#include "effects/library/cat5_key/testing/HalftoneTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace halftone_nets_test {
namespace {

using namespace efftest;
using namespace halftonetest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

class HalftoneNetsSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(HalftoneNetsSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// Defaults are compared in their parsed form, not as the schema spells them: "20.0" is expected as
// "20", the anchor as a bracketed vector and the empty input as "null". List rows pass 0, 0 in the
// places where slider rows give their range.
INSTANTIATE_TEST_SUITE_P(
    HalftoneNets, HalftoneNetsSchema,
    ::testing::Values(
        KeySpec{"5_16_0", &ET::ETEffect_5_16_0_halftoneNets::GetEffectDescription, "<5_16_0>[半色调网格]", 20230703,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "center"},
                 {"_Size", ETParamType::Double, "20", "大小", Style::Slider, 1, 255},
                 {"_BackgroundColor", ETParamType::Color, "RGBA(0, 0, 0, 1)", "background color"},
                 {"_BackgroundFill", ETParamType::Int, "0", "background fill", Style::List, 0, 0,
                  {{"color", "0"}, {"tile", "1"}, {"source\xEF\xBC\x88tinted\xEF\xBC\x89", "2"}, {"knockout", "3"}}},
                 {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "squares color"},
                 {"_Fill", ETParamType::Int, "0", "squares fill", Style::List, 0, 0,
                  {{"color", "0"}, {"tile", "1"}, {"none", "2"}, {"knockout", "3"}}},
                 {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1}}}),
    KeySpecName);

using childstandin::CallLog;
using childstandin::Sequence;
using cat5test::SetColor;
using orvik::gpu::DrawRecorder;

TEST(HalftoneNets, RendersBothFixturesAndLeavesNoTemporary) { ExpectPrintsAScreenOnBothFixtures(*MakeLoaded("5_16_0")); }

TEST(HalftoneNets, SizeSetsTheBlurStrengthAndTheInputReachesTheChildFirst) {
    struct Case {
        double size, intensity;
    };
    const Case cases[] = {{1, 409.7}, {20, 46.629}, {255, 10.0636}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto log = std::make_shared<CallLog>();
        auto reg = childstandin::BindStandIn("4_6_5", "blur", log, ETRenderStatus::Rendered);
        auto e = MakeLoaded("5_16_0");
        // Drops whatever loading sent to the child, so the counts below cover only the calls made
        // here.
        log->entries.clear();
        e->SetupDoubleValue(F::S_Size, F::P_Size, c.size);
        ASSERT_EQ(log->entries.size(), 1u);
        const std::string text = log->entries[0].text;
        // rfind with start 0 is a prefix test; the number after '=' is then parsed back out of the
        // log text.
        ASSERT_EQ(text.rfind("blur.Double _Intensity=", 0), 0u) << text;
        // For size 20, 406 x 20^-0.75 is about 42.929, and adding 3.7 gives 46.629. The tolerance
        // covers the rounding of the expected figures.
        EXPECT_NEAR(std::stod(text.substr(text.find('=') + 1)), c.intensity, 2e-3);
        // The effect itself keeps the plain size; only the child sees the converted strength.
        EXPECT_EQ(e->GetMatFloat(F::P_Size), static_cast<float>(c.size));
        auto in = MakeTexture(GradientFixture());
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
        ASSERT_EQ(log->entries.size(), 2u);
        EXPECT_EQ(log->entries[1].text, "blur.Tex _InputTex");
        EXPECT_EQ(log->entries[1].texture, in.get());
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), in);
        // Other textures stay with the nets.
        e->SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, in, "");
        // The count stays at 2 although this key begins with "_InputTex", which shows that the
        // whole key is compared.
        EXPECT_EQ(log->entries.size(), 2u);
    }
}

TEST(HalftoneNets, ChildBlursIntoATemporaryThatTheNetsPassReads) {
    auto log = std::make_shared<CallLog>();
    auto reg = childstandin::BindStandIn("4_6_5", "blur", log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("5_16_0");
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    // Setting the input has already logged a call on the child, so the log is emptied to leave
    // just the render.
    log->entries.clear();
    EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    CallLog during;
    // Keeps the child's draws and drops its setter calls, so the sequence below holds draws alone.
    for (const auto& entry : log->entries)
        if (entry.text.find(".Draw") != std::string::npos) during.entries.push_back(entry);
    EXPECT_EQ(Sequence(during, rec, in.get(), out.get()),
              (std::vector<std::string>{"blur.Draw pass 0=T1", "own pass 0->out"}));
    ASSERT_EQ(rec.size(), 1u);
    // The texture logged with the child's draw is its target, so this ties the blur's output to
    // what the nets pass samples. The unblurred input must stay bound beside it.
    EXPECT_EQ(rec[0].textures.at("_InputTexGauss").id, during.entries[0].texture);
    EXPECT_EQ(rec[0].textures.at("_InputTex").id, in.get());
}

// Mid grey (luma 0.502) on 32 x 32, "_Size" 8, anchor at the centre: cells of 8 pixels with edges
// on multiples of 8, squares 4.0 pixels wide about each cell's centre (pixels 2..5 of a cell).
TEST(HalftoneNets, SquaresFollowTheBlurredLumaAndTheFills) {
    struct Case {
        int fill, background;
        std::array<int, 4> inside, outside;
    };
    // Each fill value and each background value from 0 to 3 appears once. With red squares on a
    // blue background, a grey 128 result can only come from the source, and the tinted source
    // keeps just its blue part: 128 x (0, 0, 1) = (0, 0, 128). Knockout expects zero in all four
    // channels, alpha included.
    const Case cases[] = {
        {0, 0, {255, 0, 0, 255}, {0, 0, 255, 255}},       // colours
        {1, 3, {128, 128, 128, 255}, {0, 0, 0, 0}},       // tile / knockout
        {2, 2, {0, 0, 128, 255}, {0, 0, 128, 255}},       // none / source tinted by blue
        {3, 1, {0, 0, 0, 0}, {128, 128, 128, 255}},       // knockout / tile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + "/" + std::to_string(c.background));
        auto e = MakeLoaded("5_16_0");
        SetDouble(*e, "_Size", 8);
        SetInt(*e, "_Fill", c.fill);
        SetInt(*e, "_BackgroundFill", c.background);
        SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
        SetColor(*e, "_BackgroundColor", orvik::Color(0, 0, 1, 1));
        // A flat image stays flat under the blur, so all squares come out the same size.
        const Image out = RenderRoot(*e, Flat(32, 32, {128, 128, 128, 255}));
        // Walks the four cells on the diagonal. With the cell centre at 4 and a half width of 2,
        // pixel 3 (centre 3.5) lies inside, pixel 1 (centre 1.5) is 2.5 away and so outside, and
        // pixel 0, 0 is the cell's corner.
        for (int cell = 0; cell < 4; ++cell) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_LE(std::abs(out.at(8 * cell + 3, 8 * cell + 4, i) - c.inside[i]), 2) << cell;
                EXPECT_LE(std::abs(out.at(8 * cell + 1, 8 * cell + 4, i) - c.outside[i]), 2) << cell;
                EXPECT_LE(std::abs(out.at(8 * cell, 8 * cell, i) - c.outside[i]), 2) << cell;
            }
        }
    }
}

TEST(HalftoneNets, OpacityZeroKeepsTheInput) {
    auto e = MakeLoaded("5_16_0");
    SetDouble(*e, "_Opacity", 0);
    const Image in = GradientFixture();
    // The default fills are opaque white on black, so a net that still showed would differ far
    // more than the one step allowed for rounding.
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

}  // namespace
}  // namespace halftone_nets_test
