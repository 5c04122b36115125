// Every drawing member of effect category 2 against its CPU reference on two fixture images with
// varying alpha, at full and partial strength, within 2/255.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EffectShaderTestSupport.h"

namespace blend_shaders_test {

using namespace effectshadertest;
namespace ref = orvik::effect_reference;

namespace {

constexpr int kTolerance = 2;

struct StrengthCase {
    double strength;        // "_Opacity" / "_Intensity" (the integer coefficient of 2_1_0 uses its whole part)
    double opacityBottom;   // "_OpacityBottom"
    RGBA color;             // "_Color" of the add blends
};

const StrengthCase kStrengths[] = {
    {1.0, 1.0, {0, 0, 0, 0}},
    {0.45, 0.6, {0.1, 0.05, 0.2, 0.0}},
    {2.0, 0.3, {0.0, 0.3, 0.0, 1.0}},  // beyond 1: blends clamp it; 2_1_0 adds twice
};

struct Param {
    const ref::EffectBlendCase* effect;
    int strength;
};

void PrintTo(const Param& p, std::ostream* os) { *os << p.effect->shader << " strength " << kStrengths[p.strength].strength; }

std::vector<Param> AllParams() {
    std::vector<Param> out;
    for (const auto& c : ref::EffectBlendCases())
        if (c.reference)  // the dissolve has a tally, not a per-pixel reference (effects/library/cat2_blend)
            for (int s = 0; s < 3; ++s) out.push_back({&c, s});
    return out;
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return std::string("k") + info.param.effect->key + "_s" + std::to_string(info.param.strength);
}

class EffectBlendShaderTest : public ::testing::TestWithParam<Param> {};

TEST_P(EffectBlendShaderTest, MatchesCpuReference) {
    const ref::EffectBlendCase& c = *GetParam().effect;
    const StrengthCase& s = kStrengths[GetParam().strength];
    const Pixels topPx = TopFixture(), bottomPx = BottomFixture();
    auto top = MakeTexture(topPx), bottom = MakeTexture(bottomPx);

    auto material = MaterialOf(c.shader);
    switch (c.shape) {
        case ref::InputShape::TopBottom:
            material->SetTexture("_InputTexTop", top);
            material->SetTexture("_InputTexBottom", bottom);
            material->SetFloat("_Opacity", static_cast<float>(s.strength));
            break;
        case ref::InputShape::Lerp:
            material->SetTexture("_InputTexTop", top);
            material->SetTexture("_InputTexBottom", bottom);
            material->SetFloat("_Intensity", static_cast<float>(s.strength));
            break;
        case ref::InputShape::ColorPlus:
            material->SetTexture("_InputTex1", top);
            material->SetTexture("_InputTex2", bottom);
            material->SetInt("_Opacity", static_cast<int>(s.strength));
            break;
        case ref::InputShape::Single:
            material->SetTexture("_InputTex", top);
            material->SetFloat("_Opacity", static_cast<float>(s.strength));
            break;
        case ref::InputShape::SingleOnly:
            material->SetTexture("_InputTex", top);
            break;
    }
    if (c.readsOpacityBottom) material->SetFloat("_OpacityBottom", static_cast<float>(s.opacityBottom));
    if (c.readsColor) {
        material->SetColor("_Color", orvik::Color(static_cast<float>(s.color.r), static_cast<float>(s.color.g),
                                                  static_cast<float>(s.color.b), static_cast<float>(s.color.a)));
    }

    const Pixels got = Draw(*material, 0);
    const Pixels want = Expected([&](int x, int y) {
        ref::PixelInputs in;
        in.top = At(topPx, x, y);
        in.bottom = At(bottomPx, x, y);
        in.opacity = c.shape == ref::InputShape::SingleOnly ? 1.0 : s.strength;
        in.opacityBottom = c.readsOpacityBottom ? s.opacityBottom : 1.0;
        in.color = c.readsColor ? s.color : RGBA{};
        in.x = x;
        in.y = y;
        return c.reference(in);
    });
    const Difference d = Compare(got, want);
    EXPECT_LE(d.max, kTolerance) << c.shader << ": " << d.where;
}

INSTANTIATE_TEST_SUITE_P(AllMembers, EffectBlendShaderTest, ::testing::ValuesIn(AllParams()), ParamName);

// The reference itself on hand-computed pixels, so that a shader and its reference cannot agree on
// a wrong formula.
TEST(EffectBlendReference, KnownValues) {
    ref::PixelInputs in;
    in.top = {0.8, 0.2, 0.5, 1.0};
    in.bottom = {0.5, 0.5, 0.25, 1.0};
    // Opaque layers: the result is B(b, s) itself.
    EXPECT_NEAR(ref::Separable(11, in).r, 0.4, 1e-12);                  // multiply
    EXPECT_NEAR(ref::Separable(22, in).g, 0.6, 1e-12);                  // screen 0.5 + 0.2 - 0.1
    EXPECT_NEAR(ref::Separable(43, in).g, 0.3, 1e-12);                  // subtract 0.5 - 0.2
    EXPECT_NEAR(ref::Separable(30, in).b, 0.25, 1e-12);                 // overlay b <= .5: 2 b s
    EXPECT_NEAR(ref::Separable(24, in).r, 1.0, 1e-12);                  // dodge 0.5 / 0.2 clamps
    EXPECT_NEAR(ref::Separable(13, in).g, 0.0, 1e-12);                  // burn 1 - 0.5 / 0.2 clamps
    EXPECT_DOUBLE_EQ(ref::Separable(36, in).r, 1.0);                    // hard mix 1.3 >= 1
    EXPECT_DOUBLE_EQ(ref::Separable(36, in).b, 0.0);                    // hard mix 0.75 < 1
    // Half-transparent top at half strength over an opaque bottom: normal gives a quarter of the top.
    in.top.a = 0.5;
    in.opacity = 0.5;
    const RGBA n = ref::NormalAlpha(in);
    EXPECT_NEAR(n.r, 0.25 * 0.8 + 0.75 * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(n.a, 1.0);
    // Over a transparent bottom the blend function does not matter: the top shows as it is.
    in.bottom.a = 0.0;
    const RGBA m = ref::Separable(11, in);
    EXPECT_NEAR(m.r, 0.8, 1e-12);
    EXPECT_NEAR(m.a, 0.25, 1e-12);
    // Masks scale the content's alpha only.
    in.bottom = {0.3, 0.6, 0.9, 0.8};
    in.top = {1.0, 1.0, 1.0, 0.5};
    in.opacity = 1.0;
    EXPECT_NEAR(ref::Mask(ref::MaskKind::Alpha, in).a, 0.4, 1e-12);
    EXPECT_NEAR(ref::Mask(ref::MaskKind::InverseAlpha, in).a, 0.4, 1e-12);
    EXPECT_NEAR(ref::Mask(ref::MaskKind::Luminance, in).a, 0.4, 1e-12);
    EXPECT_NEAR(ref::Mask(ref::MaskKind::InverseLuminance, in).a, 0.4, 1e-12);
    in.top = {0.0, 0.0, 0.0, 1.0};
    EXPECT_NEAR(ref::Mask(ref::MaskKind::Luminance, in).a, 0.0, 1e-12);
    EXPECT_NEAR(ref::Mask(ref::MaskKind::InverseLuminance, in).a, 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(ref::Mask(ref::MaskKind::Luminance, in).g, 0.6);
    // Unmultiply: a dark grey becomes white at that coverage.
    in.top = {0.25, 0.125, 0.0, 1.0};
    const RGBA u = ref::UnMult(in);
    EXPECT_DOUBLE_EQ(u.r, 1.0);
    EXPECT_DOUBLE_EQ(u.g, 0.5);
    EXPECT_DOUBLE_EQ(u.a, 0.25);
    EXPECT_THROW(ref::SeparableBlend(12, 0.5, 0.5), std::invalid_argument);
}

}  // namespace
}  // namespace blend_shaders_test
