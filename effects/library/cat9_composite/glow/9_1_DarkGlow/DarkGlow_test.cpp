// Dark glow 9_1_0: schema; the parameters routed to the children; the chain of key, blur, fill and
// the two blend instances against the documented order; the blend instances' modes kept apart;
// temporaries; and the pixels against the children's formulas worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat9_composite/glow/9_1_DarkGlow/ETEffect_9_1_0_DarkGlow.h"
#include "effects/library/cat9_composite/testing/BlendChainTestSupport.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace dark_glow_test {
namespace {

using namespace efftest;
using childstandin::Num;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using Look = ET::ETEffect_9_1_0_DarkGlow;

TEST(DarkGlow, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_1_0",
                          &Look::GetEffectDescription,
                          "<9_1_0>[DarkGlow]",
                          20210413,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Diffusion", "35", "扩散", 0, 100),
                           DoubleSlider("_Threshold", "114.75", "阈值", 0, 255),
                           {"_Color", ETParamType::Color, "RGBA(0.9921569, 0.9333333, 0, 1)", "颜色"},
                           DoubleSlider("_Opacity", "0.8", "颜色混合", 0, 1),
                           DoubleSlider("_OpacityBottom", "0.25", "混合程度", 0, 1)}});
}

// Stand-ins for every child: "2_999_0" serves both blend instances (cache keys "2_999_0" and
// "2_999_1"), told apart by their place in the sequence.
struct StandIns : blendchaintest::BlendChainStandIns {
    explicit StandIns(ETRenderStatus others = ETRenderStatus::Rendered, ETRenderStatus blends = ETRenderStatus::Rendered)
        : BlendChainStandIns({{"5_3_2", "key"}, {"4_6_5", "blur"}, {"3_0_1", "fill"}}, others, blends) {}
};

std::string ColourText(const char* label, const char* key, float r, float g, float b, float a) {
    return std::string(label) + ".Color " + key + "=" + Num(r) + "," + Num(g) + "," + Num(b) + "," + Num(a);
}

// A host render with the defaults: every parameter is written in schema order, then the chain.
// The output (24 x 20) is not the input's size, so the temporaries' size shows.
TEST(DarkGlow, ChainFollowsTheStepsInOrder) {
    StandIns s;
    auto e = MakeLoadedAs<Look>("9_1_0");
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(24, 20);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);

    const std::vector<std::string> expected = {
        // parameters: _Diffusion 35, _Threshold 114.75, _Color, _Opacity 0.8, _OpacityBottom 0.25
        "key.Double _EdgeFeather=35",
        "blur.Int _Mode=1",
        "blur.Double _Intensity=17.5",
        "key.Double _Threshold=114.75",
        ColourText("fill", "_Color", 0.9921569f, 0.9333333f, 0.0f, 1.0f),
        "blend.Int _Mode=0",
        "blend.Int _UseAlpha=1",
        "blend.Double _Opacity=0.8",
        "blend.Int _Mode=11",
        "blend.Double _Opacity=0.25",
        // 1. key into the output
        "key.Tex _InputTex=in",
        "key.Int _Type=0",
        "key.Double _Tolerance=0",
        "key.Int _EdgeThin=0",
        "key.Draw pass 0=out",
        // 2. blur into A
        "blur.Tex _InputTex=out",
        "blur.Draw pass 0=T1",
        // 3. fill of A into the output
        "fill.Tex _InputTex=T1",
        "fill.Int _Mode=0",
        "fill.Draw pass 0=out",
        // 4. output over A into B (first instance)
        "blend.Tex _InputTexTop=out",
        "blend.Tex _InputTexBottom=T1",
        "blend.Draw pass 0=T2",
        // 5. B onto the picture into the output (second instance)
        "blend.Tex _InputTexTop=T2",
        "blend.Tex _InputTexBottom=in",
        "blend.Draw pass 0=out",
    };
    EXPECT_EQ(childstandin::Sequence(*s.log, rec, in.get(), out.get()), expected);

    // The two temporaries have the output's size.
    blendchaintest::ExpectTemporariesSized(*s.log, in.get(), out.get(), 24, 20);
}

// What one setter call routes, as the raw call sequence on the children.
TEST(DarkGlow, ParametersReachTheirChildren) {
    struct Case {
        const char* key;
        double v;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"_Diffusion", 0, {"key.Double _EdgeFeather=0", "blur.Int _Mode=1", "blur.Double _Intensity=0"}},
        {"_Diffusion", 100, {"key.Double _EdgeFeather=100", "blur.Int _Mode=1", "blur.Double _Intensity=50"}},
        {"_Diffusion", 35, {"key.Double _EdgeFeather=35", "blur.Int _Mode=1", "blur.Double _Intensity=17.5"}},
        {"_Threshold", 200.5, {"key.Double _Threshold=200.5"}},
        {"_Opacity", 0.3, {"blend.Int _Mode=0", "blend.Int _UseAlpha=1", "blend.Double _Opacity=0.3"}},
        {"_OpacityBottom", 0.6, {"blend.Int _Mode=11", "blend.Double _Opacity=0.6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + Num(c.v));
        StandIns s;
        auto e = MakeLoadedAs<Look>("9_1_0");
        e->SetupDoubleValue(c.key, orvik::gpu::Shader::PropertyToID(c.key), c.v);
        EXPECT_EQ(s.Texts(), c.calls);
    }
}

// "_Color" is the fill's colour only: the look's own material keeps what it had.
TEST(DarkGlow, ColourGoesOnlyToTheFill) {
    StandIns s;
    auto e = MakeLoadedAs<Look>("9_1_0");
    const orvik::Color before = e->GetMatColor(F::P_Color);
    e->SetupColorValue(F::S_Color, F::P_Color, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(s.Texts(), std::vector<std::string>{ColourText("fill", "_Color", 0.25f, 0.5f, 0.75f, 1.0f)});
    const orvik::Color after = e->GetMatColor(F::P_Color);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    EXPECT_EQ(after.a, before.a);
}

std::string ClassOf(const ET::ETEffect& e) { return ET::ETString::SimpleClassName(typeid(e)); }

// With the real dispatcher: "_Opacity" sets the first instance to the normal blend with alpha and
// carries the opacity, "_OpacityBottom" the second to multiply; neither touches the other.
TEST(DarkGlow, TheTwoBlendInstancesKeepTheirOwnModes) {
    auto e = MakeLoadedAs<Look>("9_1_0");
    e->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.6);
    auto first = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CacheMode(), 0);
    EXPECT_EQ(first->UseAlpha(), 1);
    EXPECT_EQ(ClassOf(*first->GetEffect()), "ETEffect_2_0_1_normal");
    EXPECT_FLOAT_EQ(first->GetEffect()->GetMatFloat(F::P_Opacity), 0.6f);
    EXPECT_FALSE(e->GetCacheEffect("2_999_1")) << "the second instance is made by \"_OpacityBottom\" only";

    e->SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, 0.3);
    auto second = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_1"));
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->CacheMode(), 11);
    EXPECT_EQ(ClassOf(*second->GetEffect()), "ETEffect_2_11_0_blendMultiply");
    EXPECT_FLOAT_EQ(second->GetEffect()->GetMatFloat(F::P_Opacity), 0.3f);
    // The first instance is as it was.
    EXPECT_EQ(first->CacheMode(), 0);
    EXPECT_EQ(first->UseAlpha(), 1);
    EXPECT_FLOAT_EQ(first->GetEffect()->GetMatFloat(F::P_Opacity), 0.6f);

    // A new "_Opacity" leaves the second instance alone.
    e->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.9);
    EXPECT_EQ(second->CacheMode(), 11);
    EXPECT_FLOAT_EQ(second->GetEffect()->GetMatFloat(F::P_Opacity), 0.3f);
    EXPECT_FLOAT_EQ(first->GetEffect()->GetMatFloat(F::P_Opacity), 0.9f);
}

// The look answers the status of the last blend, whatever the other children answered.
TEST(DarkGlow, StatusIsTheLastBlendsStatus) { blendchaintest::ExpectStatusIsTheLastBlendsStatus<Look, StandIns>("9_1_0"); }

// The temporaries the look holds at its blend draws in the real chain: A and B
// during the first blend, only B during the second (A is released between them).
TEST(DarkGlow, TheGlowTemporaryIsReleasedBeforeTheLastBlend) {
    EXPECT_EQ(blendchaintest::HeldAtEachBlend<Look>("9_1_0"), (std::vector<std::size_t>{2, 1}));
}

// ---- pixels with the real children --------------------------------------------------------

Image Render(const Image& input, const std::vector<std::pair<const char*, double>>& doubles) {
    auto e = MakeLoaded("9_1_0");
    for (const auto& [k, v] : doubles) SetDouble(*e, k, v);
    return RenderRoot(*e, input);
}

// A flat black picture is kept whole by the key; whatever the glow is, multiplied onto black it
// stays black, bit for bit.
TEST(DarkGlow, FlatBlackStaysBlack) {
    const Image black = Flat(16, 16, {0, 0, 0, 255});
    EXPECT_EQ(Render(black, {}), black);
    EXPECT_EQ(Render(black, {{"_OpacityBottom", 1.0}, {"_Diffusion", 100.0}}), black);
}

// Flat grey 200 (luma 200). Above the threshold it is keyed out: the glow is empty and the
// multiply leaves the picture as it is. Below the threshold the glow is the flat grey; filled with
// the tint (253, 238, 0) and laid over it at 0.8: 0.8 tint + 0.2 grey = (242.4, 230.4, 40) ->
// (242, 230, 40); multiplied onto the grey at 0.25: 0.25 x 200 x glow / 255 + 0.75 x 200 =
// (197.45, 195.10, 157.84).
TEST(DarkGlow, FlatGreyIsTintedOnlyWhenTheKeyKeepsIt) {
    const Image grey = Flat(16, 16, {200, 200, 200, 255});
    EXPECT_EQ(Render(grey, {{"_Threshold", 150.0}}), grey);

    const Image got = Render(grey, {{"_Threshold", 220.0}});
    const std::array<double, 3> glow = {std::round(0.8 * 253 + 0.2 * 200), std::round(0.8 * 238 + 0.2 * 200),
                                        std::round(0.8 * 0 + 0.2 * 200)};
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const double want = 0.25 * 200.0 * glow[static_cast<size_t>(c)] / 255.0 + 0.75 * 200.0;
                ASSERT_NEAR(got.at(x, y, c), want, 1.5) << x << "," << y << " channel " << c;
            }
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x) ASSERT_EQ(got.at(x, y, 3), 255);
}

// Black on the left, white on the right (keyed out by the default threshold). Without diffusion
// the glow stays on the black half, where the multiply keeps black: a copy, bit for bit. With
// diffusion the glow spreads into the white half next to the edge and, multiplied there, darkens
// it with the yellow tint: blue falls more than red, and less far from the edge.
TEST(DarkGlow, DiffusionSpreadsTheTintedDarkeningIntoBrightNeighbours) {
    const Image edge = MakeImage(64, 16, [](int x, int) -> std::array<int, 4> {
        const int v = x < 32 ? 0 : 255;
        return {v, v, v, 255};
    });
    EXPECT_EQ(Render(edge, {{"_Diffusion", 0.0}, {"_OpacityBottom", 1.0}}), edge);

    const Image got = Render(edge, {{"_Diffusion", 100.0}, {"_OpacityBottom", 1.0}});
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(got.at(x, y, c), 0) << x << "," << y;
    const int y = 8;
    EXPECT_LT(got.at(32, y, 2), 230);
    EXPECT_LT(got.at(32, y, 2), got.at(32, y, 0));
    EXPECT_LT(got.at(32, y, 2), got.at(63, y, 2));
}

// Created by key and rendered as a host layer renders it, on both fixtures: Rendered, no
// temporary left, a picture, the same on a second render.
TEST(DarkGlow, RendersBothFixturesByKey) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("9_1_0");
        const Image first = RenderRoot(*e, fixture);
        EXPECT_FALSE(first == Flat(fixture.w, fixture.h, {0, 0, 0, 0}));
        EXPECT_EQ(RenderRoot(*e, fixture), first);
    }
}

}  // namespace
}  // namespace dark_glow_test
