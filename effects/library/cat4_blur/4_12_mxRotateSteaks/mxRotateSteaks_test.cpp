// The rotation streaks 4_12_0, 4_12_1 and 4_12_2: schema, the samples taken along circles about
// the anchor against the CPU reference of the channel modes, version 2's typed setter, copies
// and every key rendered on the two fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_0_mxRotateSteaks.h"
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_1_mxRotateSteaks.h"
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_2_mxRotateSteaks.h"
#include "effects/library/cat4_blur/testing/StreakTestSupport.h"

namespace mx_rotate_steaks_test {
namespace {

using namespace streaktest;
using cat4test::KeySpec;
using cat4test::ParamSpec;
using cat4test::Style;
using ET::ETParamType;
using F = ET::ETShaderFactory;

std::vector<ParamSpec> Rows(const char* intensity, double intensityMax, const char* iterations, double iterationsMax) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
            {"_Intensity", ETParamType::Double, intensity, "强度 0 ～ 1", Style::Slider, 0, intensityMax},
            {"_ModeR", ETParamType::Int, "1", "R通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeG", ETParamType::Int, "1", "G通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeB", ETParamType::Int, "1", "B通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeA", ETParamType::Int, "1", "A通道模式", Style::List, 0, 0, ModeItems()},
            {"_Balance", ETParamType::Double, "0", "偏差", Style::Slider, -1, 1},
            {"_Opacity", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1},
            {"_Iterations", ETParamType::Int, iterations, "迭代次数", Style::Slider, 0, iterationsMax}};
}
std::vector<ParamSpec> With(std::vector<ParamSpec> p, std::vector<ParamSpec> more) {
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

TEST(RotateStreakSchema, EveryVersionIsCreatedByKeyWithItsSchemaDescriptionAndVersion) {
    const std::vector<KeySpec> specs = {
        {"4_12_0", &ET::ETEffect_4_12_0_mxRotateSteaks::GetEffectDescription, "<4_12_0>[MX][旋转条纹]", 20220501,
         With(Rows("0.5", 1, "20", 20), {{"_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", Style::Slider, 0, 1}})},
        {"4_12_1", &ET::ETEffect_4_12_1_mxRotateSteaks::GetEffectDescription, "<4_12_1>[MX][旋转条纹]", 20230308,
         With(Rows("0.5", 1, "10", 20), {{"_Size", ETParamType::Int, "3", "卷积核半径", Style::Slider, 1, 7},
                                        {"_Amount", ETParamType::Double, "1", "缩图比例", Style::Slider, 0.2, 1}})},
        {"4_12_2", &ET::ETEffect_4_12_2_mxRotateSteaks::GetEffectDescription, "<4_12_2>[MX][旋转条纹]", 20210412,
         Rows("0.7", 3, "4", 12)},
    };
    for (const auto& spec : specs) {
        SCOPED_TRACE(spec.key);
        cat4test::ExpectKeySpec(spec);
    }
}

TEST(RotateStreakSchemaInitials, ShaderInitialValuesAreTheSchemaDefaults) {
    for (const char* key : {"4_12_0", "4_12_1", "4_12_2"}) ExpectShaderInitialsAreTheSchemaDefaults(key);
}

TEST(RotateStreakSetupParams, VersionTwoSetsItsTenValues) {
    auto e = std::dynamic_pointer_cast<ET::ETEffect_4_12_2_mxRotateSteaks>(MakeLoaded("4_12_2"));
    ASSERT_TRUE(e);
    auto input = effectshadertest::MakeTexture(GradientFixture());
    e->SetupParams(input, orvik::Vector4(0.25f, 0.75f, 0, 0), 1.25, 0, 1, 2, 3, 0.5, 0.4, 6);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), input);
    EXPECT_EQ(e->GetMatVector(F::P_Anchor), orvik::Vector4(0.25f, 0.75f, 0, 0));
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Intensity), 1.25f);
    EXPECT_EQ(e->GetMatInteger(F::P_ModeR), 0);
    EXPECT_EQ(e->GetMatInteger(F::P_ModeG), 1);
    EXPECT_EQ(e->GetMatInteger(F::P_ModeB), 2);
    EXPECT_EQ(e->GetMatInteger(F::P_ModeA), 3);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Balance), 0.5f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.4f);
    EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 6);
}

// As the star-trail generator uses it: SetupParams, then DoBlit with pass 0 into its target.
TEST(RotateStreakSetupParams, AsAChildVersionTwoStreaksFromWhatTheParentSets) {
    const Pixels src = BrightPixelFixture();
    auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_12_2_mxRotateSteaks>("4_12_2");
    e->SetupParams(effectshadertest::MakeTexture(src, 32, 16), orvik::Vector4(0.5f, 0.5f, 0, 0), 3.0, 1, 1, 1, 1, 0, 1, 6);
    auto out = effectshadertest::MakeTarget(32, 16);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    EXPECT_GT(MaxDifference(orvik::gpu::ReadPixelsBlocking(*out), src), 100);
}

// ---- samples along circles about the anchor --------------------------------------------------------

// On the 16 x 4 stripes (width / height 4) a half turn about the centre (0.5, 0.5) takes pixel x
// from pixel 15 - x: the circles are round in pixels, so the half turn is the point reflection.
const float kHalfTurn = static_cast<float>(std::numbers::pi);
const orvik::Vector4 kCentre(0.5f, 0.5f, 0.0f, 0.0f);

const std::vector<PassCase>& PassCases() {
    static const std::vector<PassCase> cases = {
        // 4_12_0 pass 0: the source turned by the signed offset (radians).
        {"iterative half turn", "ETEffect_4_12_0_mxRotateSteaks", 0, true, {{"_Intensity", kHalfTurn}}, {}, kCentre,
         [](int t, int) { return std::vector<int>{15 - t}; }, true, true},
        // 4_12_2 pass 1: two samples over a step of 180 degrees, balance 1 puts the step ahead:
        // angles 0 and 180.
        {"arc ahead", "ETEffect_4_12_2_mxRotateSteaks", 1, true,
         {{"_Intensity", 180.0f}, {"_Balance", 1.0f}, {"_RatioWtoH", 4.0f}}, {}, kCentre,
         [](int t, int) { return std::vector<int>{t, 15 - t}; }},
        // 4_12_1 pass 1: `_Size` 2 gives three samples over the step; 360 degrees balanced 1 are
        // the angles 0, 180, 360.
        {"arc of three ahead", "ETEffect_4_12_1_mxRotateSteaks", 1, true,
         {{"_Intensity", 360.0f}, {"_Balance", 1.0f}, {"_RatioWtoH", 4.0f}}, {{"_Size", 2}}, kCentre,
         [](int t, int) { return std::vector<int>{t, 15 - t, t}; }},
        // Balance 0 centres the step: the angles -180, 0, 180.
        {"arc of three centred", "ETEffect_4_12_1_mxRotateSteaks", 1, true,
         {{"_Intensity", 360.0f}, {"_Balance", 0.0f}, {"_RatioWtoH", 4.0f}}, {{"_Size", 2}}, kCentre,
         [](int t, int) { return std::vector<int>{15 - t, t, 15 - t}; }},
    };
    return cases;
}

class RotateStreakModePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(RotateStreakModePass, GivesPerChannelMinimumMaximumMeanOrTheOwnValue) { ExpectPassModes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Passes, RotateStreakModePass, ::testing::ValuesIn(PassCases()), PassCaseName);

// ---- copies and renders ------------------------------------------------------------------------

TEST(RotateStreakCopies, NothingToStreakCopiesTheSource) {
    const std::vector<std::pair<const char*, Values>> cases = {
        {"4_12_0", {Int("_Iterations", 0)}},
        {"4_12_0", {Double("_Intensity", 0), Int("_Mode", 1)}},  // 0 x 0.6 x 1.33 is still 0
        {"4_12_1", {Double("_Intensity", 0)}},
        {"4_12_1", {Int("_Iterations", 0)}},
        {"4_12_2", {Double("_Intensity", 0)}},
        {"4_12_2", {Int("_Iterations", 0)}},
    };
    for (const auto& fixture : Fixtures())
        for (const auto& [key, values] : cases)
            EXPECT_EQ(RenderKey(key, fixture.pixels, fixture.w, fixture.h, values), fixture.pixels) << key << " on " << fixture.name;
}

// Version 1 sets `_RatioWtoH` before it decides to copy; version 2 only when it streaks.
TEST(RotateStreakCopies, VersionOneSetsTheRatioBeforeCopying) {
    const Pixels src = BrightPixelFixture();
    for (const char* key : {"4_12_1", "4_12_2"}) {
        auto e = MakeLoaded(key);
        e->UpdateEffectParameterAsync(Texture("_InputTex", effectshadertest::MakeTexture(src, 32, 16)));
        e->UpdateEffectParameterAsync(Double("_Intensity", 0));
        const float before = e->GetMatFloat(F::P_RatioWtoH);
        EXPECT_EQ(RenderOnce(*e, 32, 16), src) << key;
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_RatioWtoH), std::string(key) == "4_12_1" ? 2.0f : before) << key;  // 32 / 16
    }
}

// Steps that show on a 16-pixel picture (version 0's default offsets stay under a pixel there).
const std::vector<std::pair<const char*, Values>>& Streaking() {
    static const std::vector<std::pair<const char*, Values>> keys = {
        {"4_12_0", {Double("_Intensity", 1), Int("_Mode", 1)}},
        {"4_12_1", {Double("_Intensity", 3)}},
        {"4_12_2", {Double("_Intensity", 3)}},
    };
    return keys;
}

TEST(RotateStreakRender, EveryKeyStreaksBothFixturesAndKeepsAFlatPictureFlat) {
    const Pixels flat = Stripes(16, 16, true, [](int) { return Channels{200, 90, 30, 180}; });
    for (const auto& [key, values] : Streaking()) {
        for (const auto& fixture : Fixtures())
            EXPECT_GT(MaxDifference(RenderKey(key, fixture.pixels, fixture.w, fixture.h, values), fixture.pixels), 20)
                << key << " on " << fixture.name;
        Values v = values;
        for (auto m : {Int("_ModeR", 0), Int("_ModeG", 1), Int("_ModeB", 2), Int("_ModeA", 3)}) v.push_back(m);
        EXPECT_LE(MaxDifference(RenderKey(key, flat, 16, 16, v), flat), 1) << key;
    }
}

// ---- orchestration under the draw recorder ---------------------------------------------------------

// Version 0 is the iterative scheme with the intensity multiplied by 0.6 and, under mode 1, by
// 1.33 (not raised by 1.33).
class RotateStreakIterativeSchedule : public ::testing::TestWithParam<IterativeCase> {};

TEST_P(RotateStreakIterativeSchedule, DrawsItsPassesBetweenTwoTemporariesThenBlends) { ExpectIterative("4_12_0", GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RotateStreakIterativeSchedule,
    ::testing::Values(
        // Mode 1, 0.5, 20 iterations: 30 passes at 0.5 x 0.6 x 1.33 = 0.399; offsets
        // (0.399 / 30)(i - 15) = -0.1995 .. 0.1862.
        IterativeCase{"ModeOne", {Int("_Mode", 1), Double("_Intensity", 0.5), Int("_Iterations", 20), Double("_Opacity", 0.4)},
                      30, 0.399, 0},
        // Mode 0, balance -1: h = 10, offsets (0.3 / 20)(-10 + i - 10) = -0.3 .. -0.015.
        IterativeCase{"BalanceBehind", {Double("_Balance", -1), Double("_Opacity", 0.4)}, 20, 0.3, -1}),
    [](const ::testing::TestParamInfo<IterativeCase>& info) { return std::string(info.param.name); });

// Version 1 on 1920 x 1080 with `_Amount` 0.2: canvases ceil(0.2 x 1920) x ceil(0.2 x 1080) =
// 384 x 216; pass 0 into the second temporary, `_Iterations` (10) passes 1 with the angle steps
// (i + 1) x 0.5, pass 2 into the output from the last one. `_Scale` = sqrt(337) / 9 = 2.0397289.
TEST(RotateStreakWorkCanvas, AmountScalesTheCanvasesAndIterationsCountTheSteps) {
    const auto r = RecordRender("4_12_1", 1920, 1080, {Double("_Amount", 0.2)});
    const auto own = r.Own();
    ASSERT_EQ(own.size(), 12u);
    ASSERT_EQ(r.draws.size(), 12u);
    for (const auto& d : own) {
        EXPECT_NEAR(d.Float("_Scale"), std::sqrt(337.0) / 9.0, 1e-6);
        EXPECT_NEAR(d.Float("_RatioWtoH"), 16.0 / 9.0, 1e-6);
        if (d.target.id == r.output.get()) continue;
        EXPECT_EQ(d.target.width, 384);
        EXPECT_EQ(d.target.height, 216);
    }
    EXPECT_EQ(own[0].pass, 0);
    EXPECT_EQ(own[0].Texture("_InputTex").id, r.input.get());
    const auto temps = r.Temporaries();
    ASSERT_EQ(temps.size(), 2u);
    Tex latest = own[0].target.id;
    for (int i = 0; i < 10; ++i) {
        const auto& d = own[static_cast<size_t>(1 + i)];
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Texture("_InputTex").id, latest);
        EXPECT_NEAR(d.Float("_Intensity"), (i + 1) * 0.5, 1e-6);
        latest = d.target.id;
    }
    EXPECT_EQ(own.back().pass, 2);
    EXPECT_EQ(own.back().target.id, r.output.get());
    EXPECT_EQ(own.back().Texture("_InputTex").id, r.input.get());
    EXPECT_EQ(own.back().Texture("_InputTex2").id, latest);
}

// Version 2: a plain copy of the source into the first temporary (no pass 0), n passes 1 with
// the steps (i + 1) x 0.7, pass 2 from the last one. One iteration: pass 1 once over the copy.
TEST(RotateStreakCopyCanvas, StartsFromACopyOfTheSource) {
    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        const auto r = RecordRender("4_12_2", 32, 16, {Int("_Iterations", n)});
        ASSERT_EQ(r.draws.size(), static_cast<size_t>(n + 2));
        const auto& copy = r.draws.front();
        ASSERT_TRUE(copy.isCopy());
        EXPECT_EQ(copy.source.id, r.input.get());
        EXPECT_EQ(copy.target.width, 32);
        EXPECT_EQ(copy.target.height, 16);
        Tex latest = copy.target.id;
        for (int i = 0; i < n; ++i) {
            const auto& d = r.draws[static_cast<size_t>(1 + i)];
            EXPECT_EQ(d.pass, 1);
            EXPECT_EQ(d.Texture("_InputTex").id, latest);
            EXPECT_NEAR(d.Float("_Intensity"), (i + 1) * 0.7, 1e-6);
            EXPECT_NEAR(d.Float("_RatioWtoH"), 2.0, 1e-7);
            // r = 2: max(sqrt(5) / 2, sqrt(5)) = sqrt(5).
            EXPECT_NEAR(d.Float("_Scale"), std::sqrt(5.0), 1e-6);
            latest = d.target.id;
        }
        const auto& last = r.draws.back();
        EXPECT_EQ(last.pass, 2);
        EXPECT_EQ(last.target.id, r.output.get());
        EXPECT_EQ(last.Texture("_InputTex").id, r.input.get());
        EXPECT_EQ(last.Texture("_InputTex2").id, latest);
        EXPECT_EQ(r.Temporaries().size(), 2u);
    }
}

}  // namespace
}  // namespace mx_rotate_steaks_test
