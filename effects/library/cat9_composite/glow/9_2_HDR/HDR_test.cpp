// HDR 9_2_0: schema; "_Exposure" and "_Color" routed to their children, "_Intensity" kept in the
// look's material and read back into the blur; the chain of blur, exposure, subtract, fill and
// overlay against the documented order; the blend instances set on every render; and the pixels
// of flat pictures worked by hand from the children's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat9_composite/glow/9_2_HDR/ETEffect_9_2_0_HDR.h"
#include "effects/library/cat9_composite/testing/BlendChainTestSupport.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace hdr_test {
namespace {

using namespace efftest;
using childstandin::Num;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using Look = ET::ETEffect_9_2_0_HDR;

TEST(HDRLook, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_2_0",
                          &Look::GetEffectDescription,
                          "<9_2_0>[HDR]",
                          20210413,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Intensity", "62", "强度", 0, 100),
                           DoubleSlider("_Exposure", "0", "曝光", -1, 1),
                           {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"}}});
}

// Stand-ins for every child; "2_999_0" serves both blend instances, told apart by their place.
struct StandIns : blendchaintest::BlendChainStandIns {
    explicit StandIns(ETRenderStatus others = ETRenderStatus::Rendered, ETRenderStatus blends = ETRenderStatus::Rendered)
        : BlendChainStandIns({{"4_6_5", "blur"}, {"3_22_1", "exposure"}, {"3_0_1", "fill"}}, others, blends) {}
};

// The chain as a host renders it: parameters in schema order (_Intensity to the look's own
// material, so no child call), then the steps. "_Intensity" 62.1 is not a float: the blur gets
// the single-precision value read back from the material.
TEST(HDRLook, ChainFollowsTheStepsInOrder) {
    StandIns s;
    auto e = MakeLoadedAs<Look>("9_2_0");
    SetDouble(*e, "_Intensity", 62.1);
    SetDouble(*e, "_Exposure", -0.5);
    e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, orvik::Color(1.0f, 0.5f, 0.25f, 1.0f)));
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(24, 20);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);

    const std::vector<std::string> expected = {
        // parameters
        "exposure.Double _Intensity=-0.5",
        "fill.Color _Color=1,0.5,0.25,1",
        // 1. blur the picture into A
        "blur.Tex _InputTex=in",
        "blur.Int _Mode=0",
        "blur.Double _Intensity=" + Num(static_cast<double>(62.1f)),
        "blur.Draw pass 0=T1",
        // 2. exposure of A into the output
        "exposure.Tex _InputTex=T1",
        "exposure.Double _GammaCorrection=1.01",
        "exposure.Draw pass 0=out",
        // 3. subtract: output over the picture into B (first instance)
        "blend.Int _Mode=43",
        "blend.Tex _InputTexTop=out",
        "blend.Tex _InputTexBottom=in",
        "blend.Double _Opacity=1",
        "blend.Draw pass 0=T2",
        // 4. fill of B into A
        "fill.Tex _InputTex=T2",
        "fill.Int _Mode=0",
        "fill.Draw pass 0=T1",
        // 5. overlay: A over B into the output (second instance)
        "blend.Int _Mode=30",
        "blend.Tex _InputTexTop=T1",
        "blend.Tex _InputTexBottom=T2",
        "blend.Double _Opacity=1",
        "blend.Draw pass 0=out",
    };
    EXPECT_EQ(childstandin::Sequence(*s.log, rec, in.get(), out.get()), expected);

    blendchaintest::ExpectTemporariesSized(*s.log, in.get(), out.get(), 24, 20);
}

// By default the blur gets 62 in its normal mode.
TEST(HDRLook, BlurGetsTheDefaultIntensityAfterItsMode) {
    StandIns s;
    auto e = MakeLoadedAs<Look>("9_2_0");
    RenderRoot(*e, GradientFixture());
    const auto texts = s.Texts();
    const auto mode = std::find(texts.begin(), texts.end(), "blur.Int _Mode=0");
    ASSERT_NE(mode, texts.end());
    ASSERT_NE(mode + 1, texts.end());
    EXPECT_EQ(*(mode + 1), "blur.Double _Intensity=62");
}

// "_Exposure" is the exposure's intensity only; "_Intensity" lands in the look's own material.
TEST(HDRLook, ExposureGoesToItsChildAndIntensityStaysWithTheLook) {
    StandIns s;
    auto e = MakeLoadedAs<Look>("9_2_0");
    const float exposureBefore = e->GetMatFloat(F::P_Exposure);
    e->SetupDoubleValue(F::S_Exposure, F::P_Exposure, 0.75);
    EXPECT_EQ(s.Texts(), std::vector<std::string>{"exposure.Double _Intensity=0.75"});
    EXPECT_EQ(e->GetMatFloat(F::P_Exposure), exposureBefore);

    s.log->entries.clear();
    e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 40.0);
    EXPECT_TRUE(s.Texts().empty());
    EXPECT_EQ(e->GetMatFloat(F::P_Intensity), 40.0f);

    const orvik::Color colourBefore = e->GetMatColor(F::P_Color);
    e->SetupColorValue(F::S_Color, F::P_Color, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(s.Texts(), std::vector<std::string>{"fill.Color _Color=0.25,0.5,0.75,1"});
    EXPECT_EQ(e->GetMatColor(F::P_Color).r, colourBefore.r);
    EXPECT_EQ(e->GetMatColor(F::P_Color).b, colourBefore.b);
}

TEST(HDRLook, StatusIsTheOverlaysStatus) { blendchaintest::ExpectStatusIsTheLastBlendsStatus<Look, StandIns>("9_2_0"); }

// Both temporaries are held through both blends (released after the overlay).
TEST(HDRLook, BothTemporariesAreHeldUntilTheOverlayIsDrawn) {
    EXPECT_EQ(blendchaintest::HeldAtEachBlend<Look>("9_2_0"), (std::vector<std::size_t>{2, 2}));
}

// With the real dispatcher: whatever modes and opacities the two instances were left with, the
// next render draws subtract and overlay, each at opacity 1.
TEST(HDRLook, BlendModesAndOpacitiesAreSetOnEveryRender) {
    auto e = MakeLoadedAs<Look>("9_2_0");
    RenderRoot(*e, GradientFixture());
    auto first = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
    auto second = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_1"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    // Lower the opacities the modes' children hold, then leave the instances on other modes.
    first->GetEffect(43, 0)->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.2);
    second->GetEffect(30, 0)->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.4);
    first->SetupIntegerValue(F::S_Mode, F::P_Mode, 11);
    second->SetupIntegerValue(F::S_Mode, F::P_Mode, 22);

    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, GradientFixture());
    const auto subtract = rec.DrawsOf("ETEffect_2_43_0_blendSubtract");
    const auto overlay = rec.DrawsOf("ETEffect_2_30_0_blendOverlay");
    ASSERT_EQ(subtract.size(), 1u);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(subtract[0].Float("_Opacity"), 1.0f);
    EXPECT_EQ(overlay[0].Float("_Opacity"), 1.0f);
    EXPECT_TRUE(rec.DrawsOf("ETEffect_2_11_0_blendMultiply").empty());
    EXPECT_TRUE(rec.DrawsOf("ETEffect_2_22_0_blendScreen").empty());
    EXPECT_EQ(first->CacheMode(), 43);
    EXPECT_EQ(second->CacheMode(), 30);
}

// ---- pixels with the real children --------------------------------------------------------

Image RenderFlat(int v, double exposure, const orvik::Color& colour) {
    auto e = MakeLoaded("9_2_0");
    SetDouble(*e, "_Exposure", exposure);
    e->UpdateEffectParameterAsync(Param("_Color", ETParamType::Color, colour));
    return RenderRoot(*e, Flat(16, 16, {v, v, v, 255}));
}

// A flat picture blurs to itself. The gamma correction 1.01 raises every value of 0..1 (x^(1/1.01)
// >= x), so with exposure 0 the picture minus the exposed copy clamps to 0: the detail layer is
// black, and any tint overlaid on black (2 x tint x 0) stays black. Opaque throughout.
TEST(HDRLook, FlatPictureWithoutExposureGivesBlack) {
    for (int v : {0, 153, 255}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(RenderFlat(v, 0.0, orvik::Color(1, 1, 1, 1)), Flat(16, 16, {0, 0, 0, 255}));
    }
}

// Exposure -1 halves the blurred copy: flat 153 gives (0.3)^(1/1.01) x 255 = 77.43 -> 77; the
// detail layer is 153 - 77 = 76 (below half), and overlay of a tint t over it gives 2 x t x 76:
// white 152 in every channel, red (152, 0, 0).
TEST(HDRLook, FlatPictureWithNegativeExposureGivesTheTintedDetail) {
    struct Case {
        orvik::Color colour;
        std::array<int, 3> want;
    };
    const double exposed = std::round(std::pow(0.5 * 153.0 / 255.0, 1.0 / 1.01) * 255.0);
    const double detail = 153.0 - exposed;
    const int full = static_cast<int>(std::round(2.0 * detail));
    const Case cases[] = {{orvik::Color(1, 1, 1, 1), {full, full, full}}, {orvik::Color(1, 0, 0, 1), {full, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.g);
        const Image got = RenderFlat(153, -1.0, c.colour);
        for (int y = 0; y < got.h; ++y)
            for (int x = 0; x < got.w; ++x) {
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(got.at(x, y, ch), c.want[static_cast<size_t>(ch)], 1) << x << "," << y << " " << ch;
                ASSERT_EQ(got.at(x, y, 3), 255);
            }
    }
}

// Created by key and rendered as a host layer renders it, on both fixtures: Rendered, no
// temporary left, a picture (the detail of a non-flat picture is not black everywhere), the same
// on a second render.
TEST(HDRLook, RendersBothFixturesByKey) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("9_2_0");
        const Image first = RenderRoot(*e, fixture);
        EXPECT_FALSE(first == Flat(fixture.w, fixture.h, {0, 0, 0, 255}));
        EXPECT_FALSE(first == Flat(fixture.w, fixture.h, {0, 0, 0, 0}));
        EXPECT_EQ(RenderRoot(*e, fixture), first);
    }
}

}  // namespace
}  // namespace hdr_test
