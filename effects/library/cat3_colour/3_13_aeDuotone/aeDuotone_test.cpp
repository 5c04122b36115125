// Duotone 3_13_0 and 3_13_1: schemas, the mapping of the balance onto _Balance1 and _Balance2
// (in the render for 3_13_0, in the setter for 3_13_1), and the pixels against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_13_aeDuotone/ETEffect_3_13_0_aeDuotone.h"
#include "effects/library/cat3_colour/3_13_aeDuotone/ETEffect_3_13_1_aeDuotone.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_duotone_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Color;

class DuotoneSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(DuotoneSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Duotone, DuotoneSchema,
    ::testing::Values(
        KeySpec{"3_13_0", &ET::ETEffect_3_13_0_aeDuotone::GetEffectDescription, "<3_13_0>[AE][双色调]", 20220331,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Highlight", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
                 {"_OpacityH", ETParamType::Double, "0", "高光不透明度", Style::Slider, 0, 1},
                 {"_Shadow", ETParamType::Color, "RGBA(1, 1, 1, 1)", "阴影"},
                 {"_OpacityS", ETParamType::Double, "0", "阴影不透明度", Style::Slider, 0, 1},
                 {"_Balance", ETParamType::Double, "0.5", "平衡", Style::Slider, 0, 1}}},
        KeySpec{"3_13_1", &ET::ETEffect_3_13_1_aeDuotone::GetEffectDescription, "<3_13_1>[AE][双色调]", 20220824,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Highlight_H", ETParamType::Double, "0", "高光H", Style::Slider, 0, 360},
                 {"_Highlight_S", ETParamType::Double, "0", "高光S", Style::Slider, 0, 1},
                 {"_OpacityH", ETParamType::Double, "0", "高光不透明度", Style::Slider, 0, 1},
                 {"_Shadow_H", ETParamType::Double, "0", "阴影H", Style::Slider, 0, 360},
                 {"_Shadow_S", ETParamType::Double, "0", "阴影S", Style::Slider, 0, 1},
                 {"_OpacityS", ETParamType::Double, "0", "阴影不透明度", Style::Slider, 0, 1},
                 {"_Balance", ETParamType::Double, "0.5", "平衡", Style::Slider, 0, 1}}}),
    KeySpecName);

// Renders once with the balance set as a host sets it and returns the (_Balance1, _Balance2) that
// the draw saw.
std::pair<float, float> BalancesDrawnWith(ET::ETEffect& e, double balance) {
    SetDouble(e, "_Balance", balance);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(e, Flat(8, 8, {100, 100, 100, 255}));
    EXPECT_EQ(rec.size(), 1u);
    if (rec.size() != 1) return {-1, -1};
    return {rec[0].Float("_Balance1"), rec[0].Float("_Balance2")};
}

struct BalanceStep {
    double balance;
    float balance1, balance2;  // what the draw sees after this step
};

// 3_13_0 maps in each render; only the named value changes (the shader starts both at 1).
TEST(Duotone, RenderMapsTheBalanceWritingOnlyTheNamedValue) {
    const std::vector<BalanceStep> steps = {
        {0.75, 1.0f, 5.5f},   // 18 * 0.75 - 8
        {0.25, 0.5f, 5.5f},   // 2 * 0.25; _Balance2 kept
        {1.5, 0.5f, 5.5f},    // outside 0..1: nothing
        {0.0, 0.01f, 5.5f},   // 0: _Balance1 0.01
        {1.0, 0.01f, 10.0f},  // 18 - 8
        {-0.2, 0.01f, 10.0f},
    };
    auto e = MakeLoaded("3_13_0");
    for (const BalanceStep& s : steps) {
        SCOPED_TRACE(s.balance);
        const auto [b1, b2] = BalancesDrawnWith(*e, s.balance);
        EXPECT_FLOAT_EQ(b1, s.balance1);
        EXPECT_FLOAT_EQ(b2, s.balance2);
    }
}

// 3_13_1 maps when the balance is set; the balance itself is not stored.
TEST(Duotone, SetterMapsTheBalanceInDouble) {
    const std::vector<BalanceStep> steps = {
        {0.25, 0.5f, 1.0f},   // 2 * 0.25 and 1
        {0.75, 0.5f, 5.5f},   // only _Balance2
        {1.5, 0.5f, 5.5f},    // nothing
        {0.0, 0.01f, 1.0f},   // 0.01 and 1
        {0.5, 1.0f, 1.0f},
        {0.9, 1.0f, 8.2f},
    };
    auto e = MakeLoaded("3_13_1");
    for (const BalanceStep& s : steps) {
        SCOPED_TRACE(s.balance);
        e->SetupDoubleValue("_Balance", ETShaderFactory::P_Balance, s.balance);
        EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Balance1), s.balance1);
        EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Balance2), s.balance2);
        EXPECT_EQ(e->GetMatFloat(ETShaderFactory::P_Balance), 0.0f);
    }
    // Through the host's per-frame application the same holds for the draw.
    auto hosted = MakeLoaded("3_13_1");
    const auto [b1, b2] = BalancesDrawnWith(*hosted, 0.25);
    EXPECT_FLOAT_EQ(b1, 0.5f);
    EXPECT_FLOAT_EQ(b2, 1.0f);
    // Other doubles reach the material as usual.
    e->SetupDoubleValue("_OpacityH", ETShaderFactory::P_OpacityH, 0.75);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_OpacityH), 0.75f);
}

struct DuotoneValues {
    Color highlight, shadow;
    double opacityH, opacityS, exponent;
};

// t = luma^exponent; the highlight covers t * opacityH, the shadow (1 - t) * opacityS; alpha kept.
Rgba DuotoneReference(const Rgba& p, const DuotoneValues& v) {
    const double t = std::pow(Luma601(p[0], p[1], p[2]), v.exponent);
    const double wh = t * v.opacityH, ws = (1 - t) * v.opacityS;
    Rgba r = p;
    for (int c = 0; c < 3; ++c) {
        const size_t k = static_cast<size_t>(c);
        r[k] = p[k] + wh * (v.highlight[c] - p[k]) + ws * (v.shadow[c] - p[k]);
    }
    return r;
}

struct DuotoneCase {
    double before;   // a balance rendered first (negative: none), so both values can differ from 1
    double balance;
    double exponent0, exponent1;  // _Balance1 * _Balance2 of 3_13_0 and of 3_13_1
    double opacityH, opacityS;
};

// From 0.75 to 0.25, 3_13_0 keeps _Balance2 5.5 while 3_13_1 sets it back to 1.
const DuotoneCase kDuotoneCases[] = {{-1, 0.5, 1.0, 1.0, 1.0, 1.0},
                                     {-1, 0.25, 0.5, 0.5, 0.8, 0.6},
                                     {-1, 0.75, 5.5, 5.5, 1.0, 0.5},
                                     {0.75, 0.25, 0.5 * 5.5, 0.5, 0.9, 0.7},
                                     {-1, 0.5, 1.0, 1.0, 0.0, 0.0}};

void RenderBefore(ET::ETEffect& e, const DuotoneCase& dc) {
    if (dc.before < 0) return;
    SetDouble(e, "_Balance", dc.before);
    RenderRoot(e, Flat(8, 8, {0, 0, 0, 255}));
}

TEST(Duotone, ColoursSplitByLumaMatchTheReference) {
    const Color highlight(1, 0.85f, 0.3f, 1), shadow(0.1f, 0.0f, 0.4f, 1);
    for (const DuotoneCase& dc : kDuotoneCases) {
        SCOPED_TRACE(dc.balance);
        auto e = MakeLoaded("3_13_0");
        SetColor(*e, "_Highlight", highlight);
        SetColor(*e, "_Shadow", shadow);
        SetDouble(*e, "_OpacityH", dc.opacityH);
        SetDouble(*e, "_OpacityS", dc.opacityS);
        RenderBefore(*e, dc);
        SetDouble(*e, "_Balance", dc.balance);
        const DuotoneValues v{highlight, shadow, dc.opacityH, dc.opacityS, dc.exponent0};
        for (const Image& in : ColourFixtures({70, 160, 220, 255}))
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return DuotoneReference(p, v); })), 2);
    }
}

// 3_13_1's colours are hue and saturation at full value: hue 200 degrees, saturation 0.6 is
// (0.4, 0.8, 1) and hue 30, saturation 1 is (1, 0.5, 0).
TEST(Duotone, HueSaturationColoursSplitByLumaMatchTheReference) {
    const Color highlight(0.4f, 0.8f, 1.0f, 1), shadow(1.0f, 0.5f, 0.0f, 1);
    for (const DuotoneCase& dc : kDuotoneCases) {
        SCOPED_TRACE(dc.balance);
        auto e = MakeLoaded("3_13_1");
        SetDouble(*e, "_Highlight_H", 200);
        SetDouble(*e, "_Highlight_S", 0.6);
        SetDouble(*e, "_Shadow_H", 30);
        SetDouble(*e, "_Shadow_S", 1);
        SetDouble(*e, "_OpacityH", dc.opacityH);
        SetDouble(*e, "_OpacityS", dc.opacityS);
        RenderBefore(*e, dc);
        SetDouble(*e, "_Balance", dc.balance);
        const DuotoneValues v{highlight, shadow, dc.opacityH, dc.opacityS, dc.exponent1};
        for (const Image& in : ColourFixtures({70, 160, 220, 255}))
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return DuotoneReference(p, v); })), 2);
    }
}

}  // namespace
}  // namespace ae_duotone_test
