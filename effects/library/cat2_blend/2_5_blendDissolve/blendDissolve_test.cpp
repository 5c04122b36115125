// The blendDissolve family of category 2 (2_5_0): its members are created by key with their
// schema, and the share of pixels that keep the top is the top's coverage (alpha x strength).
// The tally on the shared fixtures is in ../blend_reference_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/library/cat2_blend/2_5_blendDissolve/ETEffect_2_5_0_blendDissolve.h"

namespace blend_dissolve_test {
namespace {

using namespace cat2test;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"2_5_0", &ET::ETEffect_2_5_0_blendDissolve::GetEffectDescription, 20231127, false, A("程度(0～1)", true)},
    };
    return specs;
}

class Cat2BlendDissolve_5Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2BlendDissolve_5Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2BlendDissolve_5Schema, ::testing::ValuesIn(Specs()), KeySpecName);

// A 64 x 64 top of one alpha over an opaque bottom of other colours: at coverage c (top alpha x
// strength) the share of pixels showing the top is c within 3 percent (4096 pixels: one standard
// deviation is at most 0.8 percent); none at 0, all at 1; every pixel is the opaque top or the
// bottom.
struct CoverageCase {
    int topAlpha;
    double strength;
};

class Cat2DissolveCoverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Cat2DissolveCoverage, TheShareOfTopPixelsIsTheCoverage) {
    constexpr int kSide = 64;
    const CoverageCase c = GetParam();
    Pixels topPx(kSide * kSide * 4), bottomPx(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        const int x = i % kSide, y = i / kSide;
        const std::uint8_t top[4] = {250, static_cast<std::uint8_t>(x * 2), 10, static_cast<std::uint8_t>(c.topAlpha)};
        const std::uint8_t bottom[4] = {5, static_cast<std::uint8_t>(255 - y * 2), 240, 255};
        std::copy(top, top + 4, &topPx[static_cast<std::size_t>(i) * 4]);
        std::copy(bottom, bottom + 4, &bottomPx[static_cast<std::size_t>(i) * 4]);
    }
    auto effect = MakeLoaded("2_5_0");
    effect->UpdateEffectParameterAsync(Texture("_InputTexTop", effectshadertest::MakeTexture(topPx, kSide, kSide)));
    effect->UpdateEffectParameterAsync(Texture("_InputTexBottom", effectshadertest::MakeTexture(bottomPx, kSide, kSide)));
    effect->UpdateEffectParameterAsync(Double("_Opacity", c.strength));
    const auto t = ref::TallyDissolve(RenderOnce(*effect, kSide, kSide), topPx, bottomPx, c.strength, 1);
    const double coverage = c.topAlpha / 255.0 * std::clamp(c.strength, 0.0, 1.0);
    EXPECT_EQ(t.wrong, 0) << "first at pixel " << t.firstWrong;
    EXPECT_EQ(t.undecided, 0);
    EXPECT_NEAR(t.Share(), coverage, 0.03) << t.top << " of " << t.pixels << " pixels show the top";
    if (coverage == 0.0) { EXPECT_EQ(t.top, 0); }
    if (coverage == 1.0) { EXPECT_EQ(t.top, t.pixels); }
}

INSTANTIATE_TEST_SUITE_P(Strengths, Cat2DissolveCoverage,
                         ::testing::Values(CoverageCase{255, 0.0}, CoverageCase{255, 0.25}, CoverageCase{255, 0.5},
                                           CoverageCase{255, 0.75}, CoverageCase{255, 1.0}, CoverageCase{255, 1.5},
                                           CoverageCase{51, 1.0}, CoverageCase{153, 0.5}),
                         [](const ::testing::TestParamInfo<CoverageCase>& info) {
                             return "alpha" + std::to_string(info.param.topAlpha) + "_strength" +
                                    std::to_string(static_cast<int>(info.param.strength * 100));
                         });

}  // namespace
}  // namespace blend_dissolve_test
