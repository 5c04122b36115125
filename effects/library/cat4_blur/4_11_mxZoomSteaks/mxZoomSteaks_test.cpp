// The zoom streaks 4_11_0 and 4_11_2: schema, the samples taken along rays from the anchor
// against the CPU reference of the channel modes, copies, version 2's opacity hand-over to its
// blend child, and both keys rendered on the two fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETEffect_4_11_0_mxZoomSteaks.h"
#include "effects/library/cat4_blur/4_11_mxZoomSteaks/ETEffect_4_11_2_mxZoomSteaks.h"
#include "effects/library/cat4_blur/testing/StreakTestSupport.h"

namespace mx_zoom_steaks_test {
namespace {

using namespace streaktest;
using cat4test::KeySpec;
using cat4test::ParamSpec;
using cat4test::Style;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> ZoomSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
            {"_Intensity", ETParamType::Double, "0.5", "强度 0 ～ 1", Style::Slider, 0, 1},
            {"_ModeR", ETParamType::Int, "1", "R通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeG", ETParamType::Int, "1", "G通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeB", ETParamType::Int, "1", "B通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeA", ETParamType::Int, "1", "A通道模式", Style::List, 0, 0, ModeItems()},
            {"_Balance", ETParamType::Double, "0", "偏差", Style::Slider, -1, 1},
            {"_Opacity", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1},
            {"_Iterations", ETParamType::Int, "20", "迭代次数", Style::Slider, 0, 20},
            {"_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", Style::Slider, 0, 1}};
}

TEST(ZoomStreakSchema, BothVersionsAreCreatedByKeyWithTheirSchemaDescriptionAndVersion) {
    cat4test::ExpectKeySpec(KeySpec{"4_11_0", &ET::ETEffect_4_11_0_mxZoomSteaks::GetEffectDescription,
                                    "<4_11_0>[MX][变焦条纹]", 20220501, ZoomSchema()});
    cat4test::ExpectKeySpec(KeySpec{"4_11_2", &ET::ETEffect_4_11_2_mxZoomSteaks::GetEffectDescription,
                                    "<4_11_2>[MX][变焦条纹][基于4_11_0进行性能优化]", 20220501, ZoomSchema()});
}

TEST(ZoomStreakSchemaInitials, ShaderInitialValuesAreTheSchemaDefaults) {
    for (const char* key : {"4_11_0", "4_11_2"}) ExpectShaderInitialsAreTheSchemaDefaults(key);
}

TEST(ZoomStreakStep, IsZeroWhenTheEdgeIsAboveX) {
    EXPECT_EQ(ET::ETEffect_4_11_2_mxZoomSteaks::Step(0.6f, 0.5f), 0);
    EXPECT_EQ(ET::ETEffect_4_11_2_mxZoomSteaks::Step(0.5f, 0.5f), 1);
    EXPECT_EQ(ET::ETEffect_4_11_2_mxZoomSteaks::Step(-1.0f, 0.5f), 1);
}

// ---- samples along the rays from the anchor -----------------------------------------------------

// With the anchor on the left edge (0, 0.5) a scale k takes pixel x (centre (x + 0.5) / 16) from
// k (x + 0.5) / 16; for k = 3 that is the centre of pixel 3x + 1, clamped at 15.
const std::vector<PassCase>& PassCases() {
    static const std::vector<PassCase> cases = {
        // Version 2 receives the factor itself.
        {"factor", "ETEffect_4_11_2_mxZoomSteaks", 0, true, {{"_Intensity", 3.0f}}, {}, {0.0f, 0.5f, 0.0f, 0.0f},
         [](int t, int) { return std::vector<int>{3 * t + 1}; }, true, true},
        // Version 0 receives the signed offset o and scales by 1 + o.
        {"offset", "ETEffect_4_11_0_mxZoomSteaks", 0, true, {{"_Intensity", 2.0f}}, {}, {0.0f, 0.5f, 0.0f, 0.0f},
         [](int t, int) { return std::vector<int>{3 * t + 1}; }, true, true},
        // Anchored on the right edge (1, 0.5) the factor 3 takes pixel x from 1 + 3 ((x + 0.5) / 16 - 1)
        // = (3x + 1.5 - 32) / 16, the centre of pixel 3x - 31, clamped at 0.
        {"right anchor", "ETEffect_4_11_2_mxZoomSteaks", 0, true, {{"_Intensity", 3.0f}}, {}, {1.0f, 0.5f, 0.0f, 0.0f},
         [](int t, int) { return std::vector<int>{3 * t - 31}; }, true, true},
    };
    return cases;
}

class ZoomStreakModePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(ZoomStreakModePass, GivesPerChannelMinimumMaximumMeanOrTheOwnValue) { ExpectPassModes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Passes, ZoomStreakModePass, ::testing::ValuesIn(PassCases()), PassCaseName);

// ---- version 2 hands the opacity to its blend child ----------------------------------------------

TEST(ZoomStreakOpacity, WritingOpacitySetsTheBlendChildNotTheOwnMaterial) {
    auto e = std::dynamic_pointer_cast<ET::ETEffect_4_11_2_mxZoomSteaks>(MakeLoaded("4_11_2"));
    ASSERT_TRUE(e);
    const float before = e->GetMatFloat(F::P_Opacity);
    e->SetupDoubleValue("_Opacity", F::P_Opacity, 0.3);
    EXPECT_EQ(e->GetMatFloat(F::P_Opacity), before);

    auto blend = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(e->GetCacheEffect("2_999_0"));
    ASSERT_TRUE(blend);
    EXPECT_EQ(blend->CacheMode(), 0);
    EXPECT_EQ(blend->UseAlpha(), 0);
    auto normal = blend->GetCacheEffect("2_0_0");  // mode 0 without alpha
    ASSERT_TRUE(normal);
    EXPECT_FLOAT_EQ(normal->GetMatFloat(F::P_Opacity), 0.3f);
    EXPECT_EQ(e->Effect_2_999_0(), blend);  // the same cached child at every access

    // The key is compared as text: another text with the opacity's id reaches the material.
    e->SetupDoubleValue("_OpacityX", F::P_Opacity, 0.7);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.7f);
    EXPECT_FLOAT_EQ(normal->GetMatFloat(F::P_Opacity), 0.3f);
}

// Zoom factors that show on a 32-pixel picture (the default ones move its pixels by less than
// half a pixel): intensity 1 under mode 1.
Values Strong() { return {Double("_Intensity", 1), Int("_Mode", 1)}; }

// Version 2 as a root effect: the framework writes `_Opacity` before the render, so the blend
// child mixes the streak over the source at that opacity.
TEST(ZoomStreakOpacity, OpacityZeroRendersTheSource) {
    const Pixels src = BrightPixelFixture();
    Values v = Strong();
    v.push_back(Double("_Opacity", 0));
    EXPECT_EQ(RenderKey("4_11_2", src, 32, 16, v), src);
    v.back() = Double("_Opacity", 1);
    EXPECT_GT(MaxDifference(RenderKey("4_11_2", src, 32, 16, v), src), 100);
}

// ---- copies and renders --------------------------------------------------------------------------

TEST(ZoomStreakCopies, NothingToStreakCopiesTheSource) {
    const std::vector<std::pair<const char*, Values>> cases = {
        {"4_11_0", {Int("_Iterations", 0)}},
        {"4_11_0", {Double("_Intensity", 0), Int("_Mode", 0)}},
        {"4_11_2", {Int("_Iterations", 0)}},
        // Version 2 tests the intensity before the mode adjustment.
        {"4_11_2", {Double("_Intensity", 0), Int("_Mode", 1)}},
    };
    for (const auto& fixture : Fixtures())
        for (const auto& [key, values] : cases)
            EXPECT_EQ(RenderKey(key, fixture.pixels, fixture.w, fixture.h, values), fixture.pixels) << key << " on " << fixture.name;
    // Version 0 under mode 1 streaks at intensity 0 + 1.33.
    const Pixels src = BrightPixelFixture();
    EXPECT_GT(MaxDifference(RenderKey("4_11_0", src, 32, 16, {Double("_Intensity", 0), Int("_Mode", 1)}), src), 100);
}

TEST(ZoomStreakRender, BothKeysStreakBothFixturesAndKeepAFlatPictureFlat) {
    const Pixels flat = Stripes(16, 16, true, [](int) { return Channels{200, 90, 30, 180}; });
    for (const char* key : {"4_11_0", "4_11_2"}) {
        for (const auto& fixture : Fixtures())
            EXPECT_GT(MaxDifference(RenderKey(key, fixture.pixels, fixture.w, fixture.h, Strong()), fixture.pixels), 20)
                << key << " on " << fixture.name;
        const Values modes = {Int("_ModeR", 0), Int("_ModeG", 1), Int("_ModeB", 2), Int("_ModeA", 3)};
        EXPECT_LE(MaxDifference(RenderKey(key, flat, 16, 16, modes), flat), 1) << key;
    }
}

// ---- orchestration under the draw recorder ---------------------------------------------------------

// Version 0 is the iterative scheme with the intensity first multiplied by 0.6.
class ZoomStreakIterativeSchedule : public ::testing::TestWithParam<IterativeCase> {};

TEST_P(ZoomStreakIterativeSchedule, DrawsItsPassesBetweenTwoTemporariesThenBlends) { ExpectIterative("4_11_0", GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomStreakIterativeSchedule,
    ::testing::Values(
        // Defaults: I = 0.5 x 0.6 = 0.3, 20 passes, offsets (0.3 / 20)(i - 10) = -0.15 .. 0.135.
        IterativeCase{"Defaults", {Double("_Opacity", 0.4)}, 20, 0.5 * 0.6, 0},
        // Mode 1 adds 1.33 after the factor: 0 x 0.6 + 1.33, 20 x 1.5 = 30 passes.
        IterativeCase{"ModeOneFromZero", {Double("_Intensity", 0), Int("_Mode", 1), Double("_Opacity", 0.4)}, 30, 1.33, 0}),
    [](const ::testing::TestParamInfo<IterativeCase>& info) { return std::string(info.param.name); });

// Version 2: f = 2 ceil(n / 2) draws in pairs, output then T; draw k uses the factor
// 4^(-g (h0 + k)) with g = (I' / f) x 0.25 and h0 = (b - 1) f / 2; the first reads the source,
// later ones the target of the previous draw; the blend child then mixes T over the source.
struct PairCase {
    const char* name;
    Values values;
    int draws;
    double g, h0;
    std::vector<double> factors;  // hand-computed factors to check (from the first), if any
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ZoomStreakPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ZoomStreakPairs, DrawsScaleFactorsInPairsThroughOneTemporary) {
    const PairCase& c = GetParam();
    const auto r = RecordRender("4_11_2", 16, 16, c.values);
    const auto own = r.Own();
    ASSERT_EQ(own.size(), static_cast<size_t>(c.draws));
    ASSERT_EQ(r.draws.size(), own.size() + 1);
    const auto temps = r.Temporaries();
    ASSERT_EQ(temps.size(), 1u) << "one temporary, the output being the other target";
    const Tex t = temps[0];
    Tex previous = r.input.get();
    for (int k = 0; k < c.draws; ++k) {
        const auto& d = own[static_cast<size_t>(k)];
        SCOPED_TRACE("draw " + std::to_string(k));
        EXPECT_EQ(d.pass, 0);
        EXPECT_EQ(d.target.id, k % 2 == 0 ? r.output.get() : t);
        EXPECT_EQ(d.Texture("_InputTex").id, previous);
        EXPECT_EQ(d.Texture("_InputTex2").id, r.input.get());
        EXPECT_NEAR(d.Float("_Intensity"), std::pow(4.0, -c.g * (c.h0 + k)), 1e-6);
        if (static_cast<size_t>(k) < c.factors.size()) { EXPECT_NEAR(d.Float("_Intensity"), c.factors[k], 1e-4); }
        previous = d.target.id;
    }
    const auto& blend = r.draws.back();
    EXPECT_EQ(blend.shader, "ETEffect_2_0_0_normal");
    EXPECT_EQ(blend.target.id, r.output.get());
    EXPECT_EQ(blend.Texture("_InputTexTop").id, t);
    EXPECT_EQ(blend.Texture("_InputTexBottom").id, r.input.get());
    EXPECT_FLOAT_EQ(blend.Float("_Opacity"), 1.0f);  // the schema's default, handed over by the framework
}

// 4^0.0375 = e^(0.0375 x 1.3862944) = e^0.0519860 = 1.05336; 4^0.01875 = 1.02633;
// 4^-0.01875 = 0.97434; 4^-0.03375 = e^-0.0467874 = 0.95429.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomStreakPairs,
    ::testing::Values(
        // Defaults: I' = 0.3, f = 20, g = 0.3 / 20 x 0.25 = 0.00375, h0 = -10: from 4^0.0375 down
        // to 4^-0.03375, the eleventh (k = 10) 1.
        PairCase{"Defaults", {}, 20, 0.00375, -10.0, {1.05336}},
        // 3 iterations round up to f = 4: g = 0.3 / 4 x 0.25 = 0.01875, h0 = -2.
        PairCase{"OddCount", {Int("_Iterations", 3)}, 4, 0.01875, -2.0, {1.05336, 1.02633, 1.0, 0.97434}},
        // Mode 1: 30 draws, I' = 0.3 + 1.33 = 1.63, g = 1.63 / 30 x 0.25, h0 = -15.
        PairCase{"ModeOne", {Int("_Mode", 1)}, 30, 1.63 / 30 * 0.25, -15.0, {}},
        // Balance 1: h0 = 0, the factors start at 1 and shrink: 4^-(0.00375 k).
        PairCase{"BalanceOne", {Double("_Balance", 1)}, 20, 0.00375, 0.0, {1.0}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(ZoomStreakPairs, DefaultFactorsRunFromAboveOneToBelowIt) {
    const auto r = RecordRender("4_11_2", 16, 16, {});
    const auto own = r.Own();
    ASSERT_EQ(own.size(), 20u);
    EXPECT_NEAR(own.front().Float("_Intensity"), 1.0534, 1e-4);
    EXPECT_NEAR(own[10].Float("_Intensity"), 1.0, 1e-7);
    EXPECT_NEAR(own.back().Float("_Intensity"), 0.9543, 1e-4);
}

}  // namespace
}  // namespace mx_zoom_steaks_test
