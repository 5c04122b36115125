// The linear streaks 4_3_0 .. 4_3_4 and the streak arithmetic they share with the zoom and
// rotation streaks: the two search forms of adaptiveResolution, getScaleRatio, the square
// canvas, the intensity curve of versions 3 and 4, the channel modes against a CPU reference,
// copies, and every key rendered on the two fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "effects/library/cat4_blur/testing/StreakTestSupport.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_0_mxLinearSteaks.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_1_mxLinearSteaks.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_2_mxLinearSteaks.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_3_mxLinearSteaks.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_4_mxLinearSteaks.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"
#include "platform/gpu/DrawRecorder.h"

namespace mx_linear_steaks_test {
namespace {

using namespace streaktest;
using cat4test::KeySpec;
using cat4test::ParamSpec;
using cat4test::Style;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// ---- schema, description, version -----------------------------------------------------------

std::vector<ParamSpec> FirstNine(bool version0) {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Angle", ETParamType::Double, "0", "角度 0 ~ 360", Style::Slider, -360, 360},
            version0 ? ParamSpec{"_Intensity", ETParamType::Double, "0.06", "强度 0 ～ 0.12", Style::Slider, 0, 0.12}
                     : ParamSpec{"_Intensity", ETParamType::Double, "1.8", "强度", Style::Slider, 0, 3},
            {"_ModeR", ETParamType::Int, "1", "R通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeG", ETParamType::Int, "1", "G通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeB", ETParamType::Int, "1", "B通道模式", Style::List, 0, 0, ModeItems()},
            {"_ModeA", ETParamType::Int, "1", "A通道模式", Style::List, 0, 0, ModeItems()},
            {"_Balance", ETParamType::Double, "0", "偏差", Style::Slider, -1, 1},
            {"_Opacity", ETParamType::Double, "1", "混合程度", Style::Slider, 0, 1}};
}
std::vector<ParamSpec> With(std::vector<ParamSpec> p, std::vector<ParamSpec> more) {
    p.insert(p.end(), more.begin(), more.end());
    return p;
}

const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"4_3_0", &ET::ETEffect_4_3_0_mxLinearSteaks::GetEffectDescription, "<4_3_0>[MX][线性条纹]", 20220501,
         With(FirstNine(true), {{"_Iterations", ETParamType::Int, "20", "迭代次数", Style::Slider, 0, 20},
                                {"_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", Style::Slider, 0, 1}})},
        {"4_3_1", &ET::ETEffect_4_3_1_mxLinearSteaks::GetEffectDescription, "<4_3_1>[MX][线性条纹]", 20230307,
         With(FirstNine(false), {{"_Iterations", ETParamType::Int, "3", "迭代次数", Style::Slider, 1, 10},
                                 {"_Size", ETParamType::Int, "4", "卷积核半径", Style::Slider, 1, 7}})},
        {"4_3_2", &ET::ETEffect_4_3_2_mxLinearSteaks::GetEffectDescription, "<4_3_2>[MX][线性条纹][性能优化]", 20230407,
         FirstNine(false)},
        {"4_3_3", &ET::ETEffect_4_3_3_mxLinearSteaks::GetEffectDescription,
         "<4_3_3>[MX][线性条纹][性能优化][A模式吸附问题]", 20230407, FirstNine(false)},
        {"4_3_4", &ET::ETEffect_4_3_4_mxLinearSteaks::GetEffectDescription, "<4_3_4>[线性条纹][竖构图问题]", 20230407,
         FirstNine(false)},
    };
    return specs;
}

class LinearStreakSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(LinearStreakSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Versions, LinearStreakSchema, ::testing::ValuesIn(Specs()), cat4test::KeySpecName);

TEST(LinearStreakSchemaInitials, ShaderInitialValuesAreTheSchemaDefaults) {
    for (const char* key : {"4_3_0", "4_3_1", "4_3_2", "4_3_3", "4_3_4"}) ExpectShaderInitialsAreTheSchemaDefaults(key);
}

// The channel-mode list that every mode row of the three streak families carries.
TEST(StreakChannelModes, ListTheFourModesInOrder) {
    const auto style = ET::cat4_streaks::ChannelModeList();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->List_Titles(), (std::vector<std::string>{"最小", "最大", "平均", "关闭"}));
    EXPECT_EQ(style->List_Types(), (std::vector<std::string>{"0", "1", "2", "3"}));
    const auto schema = ET::ETEffect_4_3_0_mxLinearSteaks::GetParameters();
    ASSERT_TRUE(schema[3]->paramStyle);
    EXPECT_EQ(schema[3]->paramStyle->List_Titles(), style->List_Titles());
}

// ---- the two search forms ---------------------------------------------------------------------

struct SearchCase {
    int n;
    double r;
    int W, k;
    int count;
    double step;
};

// First form: a = k r n (n + 1) / 480, q(i) = a W / (k i (i + 1)), from i = n when a >= 1 else 1,
// the first q in (0, 1], at most i = 2n.
const std::vector<SearchCase> kFirstForm = {
    // a = 4 * 1.8 * 12 / 480 = 0.18, a W = 345.6: q(1..6) = 43.2, 14.4, 7.2, 4.32, 2.88, 345.6 / 168;
    // i reaches 2n = 6 with q still above 1.
    {3, 1.8, 1920, 4, 6, 345.6 / 168.0},
    // a = 4 * 0.1 * 12 / 480 = 0.01, a W = 19.2: q(1) = 2.4, q(2) = 19.2 / 24 = 0.8.
    {3, 0.1, 1920, 4, 2, 0.8},
    // a W = 0.18 * 480 = 86.4: q(1..5) = 10.8, 3.6, 1.8, 1.08, 86.4 / 120 = 0.72.
    {3, 1.8, 480, 4, 5, 0.72},
    // a = 4 * 3 * 110 / 480 = 2.75 >= 1: the search starts at i = n = 10, where
    // q = 275 / 440 = 0.625 already qualifies (from i = 1 it would stop at 8).
    {10, 3.0, 100, 4, 10, 0.625},
};

// Second form: q(n) = 2 W ratio / (n (n + 1) k) from the given n, the first in (0, 1], at most 98.
const std::vector<SearchCase> kSecondForm = {
    // 2 * 1920 * 1.8 = 6912; 4 n (n + 1) >= 6912 first at n = 42 (42 * 43 = 1806): 6912 / 7224.
    {1, 1.8, 1920, 4, 42, 6912.0 / 7224.0},
    // 2 * 1080 * 1.8 = 3888; first at n = 31 (31 * 32 = 992): 3888 / 3968.
    {1, 1.8, 1080, 4, 31, 3888.0 / 3968.0},
    // 2 * 720 * 0.01 = 14.4: q(1) = 1.8, q(2) = 14.4 / 24 = 0.6.
    {1, 0.01, 720, 4, 2, 0.6},
    // 2 * 8192 * 3 = 49152; 4 * 98 * 99 = 38808 < 49152: stops at 98 with q = 49152 / 38808.
    {1, 3.0, 8192, 4, 98, 49152.0 / 38808.0},
};

TEST(StreakAdaptiveResolution, FirstFormOfTheWorkCanvasVersion) {
    for (const auto& c : kFirstForm) {
        const auto got = ET::ETEffect_4_3_1_mxLinearSteaks::adaptiveResolution(c.n, c.r, c.W, c.k);
        EXPECT_EQ(got.count, c.count) << c.n << " " << c.r << " " << c.W;
        EXPECT_NEAR(got.step, c.step, 1e-12) << c.n << " " << c.r << " " << c.W;
    }
}

TEST(StreakAdaptiveResolution, SecondFormOfTheSquareCanvasVersions) {
    for (const auto& c : kSecondForm) {
        for (const auto& got : {ET::ETEffect_4_3_2_mxLinearSteaks::adaptiveResolution(c.n, c.r, c.W, c.k),
                                ET::ETEffect_4_3_3_mxLinearSteaks::adaptiveResolution(c.n, c.r, c.W, c.k),
                                ET::ETEffect_4_3_4_mxLinearSteaks::adaptiveResolution(c.n, c.r, c.W, c.k)}) {
            EXPECT_EQ(got.count, c.count) << c.r << " " << c.W;
            EXPECT_NEAR(got.step, c.step, 1e-12) << c.r << " " << c.W;
            // The steps 1 .. count times step add up to W ratio / k.
            EXPECT_NEAR(c.k * got.step * got.count * (got.count + 1) / 2.0, c.W * c.r, 1e-9);
        }
    }
}

TEST(StreakScaleRatio, LetsThePictureTurnByAnyAngle) {
    // r = 16 / 9: sqrt(r^2 + 1) = sqrt(337) / 9 = 2.0397289..., divided by r: sqrt(337) / 16.
    const double root337 = std::sqrt(337.0);
    EXPECT_NEAR(ET::ETEffect_4_3_1_mxLinearSteaks::getScaleRatio(1920.0 / 1080.0), root337 / 9.0, 1e-12);
    // r = 9 / 16: sqrt(r^2 + 1) = sqrt(337) / 16, divided by r: sqrt(337) / 9 again.
    EXPECT_NEAR(ET::ETEffect_4_3_2_mxLinearSteaks::getScaleRatio(1080.0 / 1920.0), root337 / 9.0, 1e-12);
    EXPECT_NEAR(ET::ETEffect_4_3_1_mxLinearSteaks::getScaleRatio(1.0), std::sqrt(2.0), 1e-12);
    // Work canvas of 4_3_1 on 1920 x 1080: ceil(3916.28) = 3917 by ceil(2202.91) = 2203.
    EXPECT_EQ(std::ceil(root337 / 9.0 * 1920.0), 3917.0);
    EXPECT_EQ(std::ceil(root337 / 9.0 * 1080.0), 2203.0);
}

TEST(StreakSquareCanvas, SideIsTheDiagonalRoundedUp) {
    // sqrt(1920^2 + 1080^2) = sqrt(4852800) = 2202.907...; 3-4-5: exactly 50.
    EXPECT_EQ(ET::cat4_streaks::SquareCanvasSide(1920, 1080), 2203);
    EXPECT_EQ(ET::cat4_streaks::SquareCanvasSide(1080, 1920), 2203);
    EXPECT_EQ(ET::cat4_streaks::SquareCanvasSide(30, 40), 50);
}

// ---- intensity curve of versions 3 and 4 --------------------------------------------------------

// [0, 0.012] -> [0, 0.0054]: v * 0.45; above: (v - 0.012) / 0.108 * 0.1146 + 0.0054, unclamped.
const std::vector<std::pair<double, double>> kCurve = {
    {0.0, 0.0},
    {0.006, 0.0027},      // 0.006 * 0.45
    {0.012, 0.0054},      // both pieces meet
    {0.12, 0.12},         // 0.108 / 0.108 * 0.1146 + 0.0054
    {1.8, 1.9026667},     // 1.788 / 0.108 = 16.555556; * 0.1146 = 1.8972667; + 0.0054
    {3.0, 3.176},         // 2.988 / 0.108 = 27.666667; * 0.1146 = 3.1706; + 0.0054
};

TEST(StreakIntensityCurve, MapsThroughTheTwoRangeValueMap) {
    for (const auto& [v, want] : kCurve) EXPECT_NEAR(ET::cat4_streaks::SquareCanvasIntensity(float(v)), want, 2e-6) << v;
}

// Versions 3 and 4 map every `_Intensity` written through their setter, found by property id,
// whatever the key text; other properties and version 2 store the value as given.
TEST(StreakIntensityCurve, VersionsThreeAndFourMapIntensityWritesById) {
    for (const char* key : {"4_3_2", "4_3_3", "4_3_4"}) {
        auto e = MakeLoaded(key);
        const bool mapped = std::string(key) != "4_3_2";
        for (const auto& [v, want] : kCurve) {
            e->SetupDoubleValue("not the key text", F::P_Intensity, v);
            EXPECT_NEAR(e->GetMatFloat(F::P_Intensity), mapped ? want : v, 2e-6) << key << " " << v;
        }
        e->SetupDoubleValue("_Intensity", F::P_Balance, 0.006);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Balance), 0.006f) << key;
    }
}

// SetupParams writes through the slots: version 3 stores the mapped intensity.
TEST(StreakSetupParams, WritesTheValuesThroughTheEffectsOwnSetters) {
    auto input = effectshadertest::MakeTexture(GradientFixture());
    auto v1 = std::dynamic_pointer_cast<ET::ETEffect_4_3_1_mxLinearSteaks>(MakeLoaded("4_3_1"));
    ASSERT_TRUE(v1);
    v1->SetupParams(input, 30, 1.5, 0, 1, 2, 3, -0.5, 0.25, 7, 2);
    EXPECT_EQ(v1->GetMatTexture(F::P_InputTex), input);
    EXPECT_FLOAT_EQ(v1->GetMatFloat(F::P_Angle), 30.0f);
    EXPECT_FLOAT_EQ(v1->GetMatFloat(F::P_Intensity), 1.5f);
    EXPECT_EQ(v1->GetMatInteger(F::P_ModeR), 0);
    EXPECT_EQ(v1->GetMatInteger(F::P_ModeG), 1);
    EXPECT_EQ(v1->GetMatInteger(F::P_ModeB), 2);
    EXPECT_EQ(v1->GetMatInteger(F::P_ModeA), 3);
    EXPECT_FLOAT_EQ(v1->GetMatFloat(F::P_Balance), -0.5f);
    EXPECT_FLOAT_EQ(v1->GetMatFloat(F::P_Opacity), 0.25f);
    EXPECT_EQ(v1->GetMatInteger(F::P_Iterations), 7);
    EXPECT_EQ(v1->GetMatInteger(F::P_Size), 2);

    auto v3 = std::dynamic_pointer_cast<ET::ETEffect_4_3_3_mxLinearSteaks>(MakeLoaded("4_3_3"));
    ASSERT_TRUE(v3);
    v3->SetupParams(input, 45, 1.8, 1, 1, 1, 1, 0, 1);
    EXPECT_NEAR(v3->GetMatFloat(F::P_Intensity), 1.9026667, 2e-6);
    EXPECT_FLOAT_EQ(v3->GetMatFloat(F::P_Angle), 45.0f);
}

// As a parent uses them: values only through SetupParams (all modes 1, balance 0, opacity 1),
// then DoBlit with pass 0 into the parent's target.
TEST(StreakSetupParams, AsAChildTheyStreakFromWhatTheParentSets) {
    const Pixels src = BrightPixelFixture();
    auto input = effectshadertest::MakeTexture(src, 32, 16);
    auto v1 = cat4test::MakeLoadedAs<ET::ETEffect_4_3_1_mxLinearSteaks>("4_3_1");
    v1->SetupParams(input, 0, 1.8, 1, 1, 1, 1, 0, 1, 20, 3);
    auto v2 = cat4test::MakeLoadedAs<ET::ETEffect_4_3_2_mxLinearSteaks>("4_3_2");
    v2->SetupParams(input, 0, 1.8, 1, 1, 1, 1, 0, 1);
    auto v3 = cat4test::MakeLoadedAs<ET::ETEffect_4_3_3_mxLinearSteaks>("4_3_3");
    v3->SetupParams(input, 0, 1.8, 1, 1, 1, 1, 0, 1);
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(v1.get()), static_cast<ET::ETEffect*>(v2.get()),
                            static_cast<ET::ETEffect*>(v3.get())}) {
        SCOPED_TRACE(e->EffectName());
        auto out = effectshadertest::MakeTarget(32, 16);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const Pixels got = orvik::gpu::ReadPixelsBlocking(*out);
        EXPECT_GT(MaxDifference(got, src), 100);
        // Angle 0 streaks along x only: the rows away from the bright one stay black.
        for (int x = 0; x < 32; ++x) EXPECT_EQ(Px(got, 32, x, 2, 0), 0) << x;
    }
}

// ---- channel modes against the CPU reference ------------------------------------------------------

// The iterative pass combines the streak so far at t with the source at t + offset; the canvas
// passes combine two canvas samples a step apart, the balance placing them.
const std::vector<PassCase>& PassCases() {
    static const std::vector<PassCase> cases = {
        // 4_3_0 pass 0: the offset 0.125 of the width along angle 0 is 2 of 16 pixels.
        {"iterative ahead", "ETEffect_4_3_0_mxLinearSteaks", 0, true, {{"_Intensity", 0.125f}, {"_Angle", 0.0f}}, {}, {},
         [](int t, int) { return std::vector<int>{t + 2}; }, true, true},
        // Angle 180 turns the offset round: t - 2.
        {"iterative behind", "ETEffect_4_3_0_mxLinearSteaks", 0, true, {{"_Intensity", 0.125f}, {"_Angle", 180.0f}}, {}, {},
         [](int t, int) { return std::vector<int>{t - 2}; }, true, true},
        // 4_3_1 pass 1 streaks along the canvas x axis: step 2, balance -1 puts it all behind.
        {"work canvas", "ETEffect_4_3_1_mxLinearSteaks", 1, true, {{"_Intensity", 2.0f}, {"_Balance", -1.0f}}, {}, {},
         [](int t, int) { return std::vector<int>{t - 2, t}; }},
        // 4_3_2 pass 1 streaks along the canvas y axis: step 3, balance 1 puts it all ahead.
        {"square canvas", "ETEffect_4_3_2_mxLinearSteaks", 1, false, {{"_Intensity", 3.0f}, {"_Balance", 1.0f}}, {}, {},
         [](int t, int) { return std::vector<int>{t, t + 3}; }},
    };
    return cases;
}

class LinearStreakModePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(LinearStreakModePass, GivesPerChannelMinimumMaximumMeanOrTheOwnValue) { ExpectPassModes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Passes, LinearStreakModePass, ::testing::ValuesIn(PassCases()), PassCaseName);

// 4_3_0 as a root effect, three iterations of offset step 1 pixel: the offsets are
// (I / n)(b h + i - h) with I / n = (3 / 16) / 3 = 1 / 16 of the width and h = 1: for b = 0
// -1, 0, +1 pixel; for b = 1: 0, +1, +2 pixels. The passes fold the source at each offset into
// the streak so far (which starts as the source), so minimum and maximum are those of the four
// samples; the mean folds pairwise (each pass averages the streak so far with its sample, the
// 8-bit temporaries rounding in between). The blend child at opacity 1 returns the streak.
TEST(LinearStreakIterative, ThreeIterationsMatchTheCpuReference) {
    const int w = kStripeLong, h = kStripeShort;
    const Pixels src = Stripes(w, h, true, StripeA);
    for (double balance : {0.0, 1.0}) {
        const std::vector<int> offsets = balance == 0.0 ? std::vector<int>{-1, 0, 1} : std::vector<int>{0, 1, 2};
        for (const Channels& modes : {Channels{0, 1, 2, 3}, Channels{1, 0, 3, 2}}) {
            const Pixels got = RenderKey("4_3_0", src, w, h,
                                         {Double("_Intensity", 3.0 / 16.0), Double("_Angle", 0), Double("_Balance", balance),
                                          Int("_Iterations", 3), Int("_ModeR", modes[0]), Int("_ModeG", modes[1]),
                                          Int("_ModeB", modes[2]), Int("_ModeA", modes[3])});
            SCOPED_TRACE("balance " + std::to_string(balance) + " modes " + std::to_string(modes[0]) + std::to_string(modes[1]));
            ExpectImage(got, w, h, [&](int x, int y, int ch) {
                const double own = Px(src, w, x, y, ch);
                double soFar = own;
                std::vector<double> all = {own};
                for (int o : offsets) {
                    const double s = Px(src, w, std::clamp(x + o, 0, w - 1), y, ch);
                    all.push_back(s);
                    if (modes[ch] == 2) soFar = std::nearbyint((soFar + s) / 2.0);
                }
                return modes[ch] == 2 ? soFar : Combine(modes[ch], all);
            }, 1);
        }
    }
}

// ---- copies ----------------------------------------------------------------------------------

struct CopyCase {
    const char* key;
    Values values;
};

// Each case copies its input bit-exactly.
TEST(LinearStreakCopies, NothingToStreakCopiesTheSource) {
    const std::vector<CopyCase> cases = {
        {"4_3_0", {Int("_Iterations", 0), Int("_Mode", 0)}},
        {"4_3_0", {Double("_Intensity", 0), Int("_Mode", 0)}},
        {"4_3_1", {Double("_Intensity", 0)}},
        {"4_3_1", {Int("_Iterations", 0)}},
        {"4_3_2", {Double("_Intensity", 0)}},
        {"4_3_3", {Double("_Intensity", 0)}},
        {"4_3_4", {Double("_Intensity", -1)}},
    };
    for (const auto& fixture : Fixtures())
        for (const auto& c : cases)
            EXPECT_EQ(RenderKey(c.key, fixture.pixels, fixture.w, fixture.h, c.values), fixture.pixels)
                << c.key << " on " << fixture.name;
}

// Mode 1 raises the intensity by 1.33: an intensity of 0 still streaks.
TEST(LinearStreakCopies, ModeOneStreaksEvenAtIntensityZero) {
    const Pixels src = BrightPixelFixture();
    const Pixels got = RenderKey("4_3_0", src, 32, 16, {Double("_Intensity", 0), Int("_Mode", 1)});
    EXPECT_GT(MaxDifference(got, src), 100);
}

// The work-canvas version sets `_RatioWtoH` before it decides to copy.
TEST(LinearStreakCopies, WorkCanvasSetsTheRatioBeforeCopying) {
    auto e = MakeLoaded("4_3_1");
    const Pixels src = BrightPixelFixture();
    auto tex = effectshadertest::MakeTexture(src, 32, 16);
    e->UpdateEffectParameterAsync(Texture("_InputTex", tex));
    e->UpdateEffectParameterAsync(Double("_Intensity", 0));
    EXPECT_EQ(RenderOnce(*e, 32, 16), src);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_RatioWtoH), 2.0f);  // 32 / 16
}

// ---- every key on the two fixtures ------------------------------------------------------------------

// Values under which the streak is long enough to show on a 16-pixel picture (the defaults
// scale with the picture: 0.06 of the width is under half a pixel there).
const std::vector<std::pair<const char*, Values>>& Streaking() {
    static const std::vector<std::pair<const char*, Values>> keys = {
        {"4_3_0", {Double("_Intensity", 0.12)}},
        {"4_3_1", {Double("_Intensity", 3), Int("_Iterations", 10)}},
        {"4_3_2", {}},
        {"4_3_3", {}},
        {"4_3_4", {Double("_Angle", 30)}},
    };
    return keys;
}

TEST(LinearStreakRender, EveryKeyStreaksBothFixtures) {
    for (const auto& fixture : Fixtures())
        for (const auto& [key, values] : Streaking()) {
            const Pixels got = RenderKey(key, fixture.pixels, fixture.w, fixture.h, values);
            EXPECT_GT(MaxDifference(got, fixture.pixels), 20) << key << " on " << fixture.name;
        }
}

// A flat picture stays flat whatever the modes: every sample of every streak is the same colour.
TEST(LinearStreakRender, AFlatPictureStaysFlat) {
    const Pixels flat = Stripes(16, 16, true, [](int) { return Channels{200, 90, 30, 180}; });
    for (const auto& [key, values] : Streaking()) {
        Values v = values;
        for (const char* m : {"_ModeR", "_ModeG", "_ModeB", "_ModeA"}) v.push_back(Int(m, m[5] == 'R' ? 0 : m[5] == 'G' ? 1 : m[5] == 'B' ? 2 : 3));
        EXPECT_LE(MaxDifference(RenderKey(key, flat, 16, 16, v), flat), 1) << key;
    }
}

// ---- orchestration under the draw recorder ---------------------------------------------------------

using orvik::gpu::RecordedDraw;

class LinearStreakIterativeSchedule : public ::testing::TestWithParam<IterativeCase> {};

TEST_P(LinearStreakIterativeSchedule, DrawsItsPassesBetweenTwoTemporariesThenBlends) { ExpectIterative("4_3_0", GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearStreakIterativeSchedule,
    ::testing::Values(
        // Mode 1: 20 x 1.5 = 30 passes at I = 0.06 + 1.33 = 1.39; offsets (1.39 / 30)(i - 15),
        // from -0.695 to +0.6487.
        IterativeCase{"ModeOne", {Int("_Mode", 1), Int("_Iterations", 20), Double("_Opacity", 0.4)}, 30, 0.06 + 1.33, 0},
        // Mode 0, 5 iterations, balance 0.5: h = 2, offsets (0.1 / 5)(0.5 x 2 + i - 2) = -0.02 .. 0.06;
        // B is written last.
        IterativeCase{"Balanced", {Int("_Iterations", 5), Double("_Intensity", 0.1), Double("_Balance", 0.5),
                                   Double("_Opacity", 0.4)}, 5, 0.1, 0.5},
        // One iteration: one pass at offset 0 whatever the balance, into B.
        IterativeCase{"One", {Int("_Iterations", 1), Double("_Balance", 0.7), Double("_Opacity", 0.4)}, 1, 0.06, 0.7}),
    [](const ::testing::TestParamInfo<IterativeCase>& info) { return std::string(info.param.name); });

// The work canvas on a 1920 x 1080 source: r = 16 / 9, scale sqrt(337) / 9 = 2.0397289, canvases
// ceil(3916.28) x ceil(2202.91) = 3917 x 2203; (count, step) = (6, 345.6 / 168) for n 3, I 1.8,
// W 1920, k 4 (see the first-form table). Pass 0 into B, passes 1 with steps (i + 1) x step
// alternating A, B, and pass 2 from the last one into the output.
TEST(LinearStreakWorkCanvas, FullHdSourceUsesA3917By2203CanvasAndSixSteps) {
    const auto r = RecordRender("4_3_1", 1920, 1080, {});
    const auto own = r.Own();
    ASSERT_EQ(own.size(), 8u);
    ASSERT_EQ(r.draws.size(), 8u);
    const double step = 345.6 / 168.0;
    EXPECT_EQ(own[0].pass, 0);
    const Tex b = own[0].target.id;
    for (const auto& d : own) {
        EXPECT_NEAR(d.Float("_Scale"), std::sqrt(337.0) / 9.0, 1e-6);
        EXPECT_NEAR(d.Float("_RatioWtoH"), 16.0 / 9.0, 1e-6);
        if (d.target.id == r.output.get()) continue;
        EXPECT_EQ(d.target.width, 3917);
        EXPECT_EQ(d.target.height, 2203);
    }
    Tex latest = b;
    for (int i = 0; i < 6; ++i) {
        const RecordedDraw& d = own[static_cast<size_t>(1 + i)];
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Texture("_InputTex").id, latest);
        EXPECT_NE(d.target.id, latest);
        EXPECT_NEAR(d.Float("_Intensity"), (i + 1) * step, 1e-5);
        latest = d.target.id;
    }
    EXPECT_EQ(latest, b) << "six steps end on B again";
    const RecordedDraw& last = own.back();
    EXPECT_EQ(last.pass, 2);
    EXPECT_EQ(last.target.id, r.output.get());
    EXPECT_EQ(last.Texture("_InputTex").id, r.input.get());
    EXPECT_EQ(last.Texture("_InputTex2").id, latest);
    EXPECT_EQ(r.Temporaries().size(), 2u);
}

// The square canvas: D = 2203 for 1920 x 1080 either way round; D / 1920 = 1.1473958,
// D / 1080 = 2.0398148. Versions 2 and 3 set (D / W, D / H), version 4 the larger first.
// Pass-1 count and step from the second form with n 1, k 4, W the longer side and R the stored
// intensity (version 2: 1.8 as given; 3 and 4: 1.8 mapped to 1.9026667):
//   1.8:       2 x 1920 x 1.8 = 6912;        first 4 n (n + 1) >= it at n = 42
//   1.9026667: 2 x 1920 x 1.9026667 = 7306.2; n (n + 1) >= 1826.6 first at n = 43 (43 x 44 = 1892)
// The steps written are t (i + 1) with t = (W / H) x step; versions 3 and 4 store each one mapped.
struct SquareCase {
    const char* key;
    int w, h;
    double R;
    int count;
    float sx, sy;
    bool mapped;
};
void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.key << " " << c.w << "x" << c.h; }

double Curve(double v) { return v <= 0.012 ? v * 0.45 : (v - 0.012) / 0.108 * 0.1146 + 0.0054; }

class LinearStreakSquareCanvas : public ::testing::TestWithParam<SquareCase> {};

TEST_P(LinearStreakSquareCanvas, DrawsOnTheDiagonalSquareWithItsScaleAndSteps) {
    const SquareCase& c = GetParam();
    const auto r = RecordRender(c.key, c.w, c.h, {Double("_Angle", 30)});
    const auto own = r.Own();
    ASSERT_EQ(own.size(), static_cast<size_t>(c.count + 2));
    ASSERT_EQ(r.draws.size(), own.size());
    const int W = std::max(c.w, c.h);
    const double step = 2.0 * W * c.R / (4.0 * c.count * (c.count + 1));
    const double t = double(c.w) / c.h * step;
    for (const auto& d : own) {
        const orvik::Vector4 scale = d.Vector("_Scale");
        EXPECT_NEAR(scale.x, c.sx, 1e-5);
        EXPECT_NEAR(scale.y, c.sy, 1e-5);
        // 30 degrees plus a quarter turn, in radians: 120 pi / 180 = 2.0943951.
        EXPECT_NEAR(d.Float("_Angle"), 2.0943951, 1e-6);
        EXPECT_NEAR(d.Float("_RatioWtoH"), double(c.w) / c.h, 1e-6);
        if (d.target.id == r.output.get()) continue;
        EXPECT_EQ(d.target.width, 2203);
        EXPECT_EQ(d.target.height, 2203);
    }
    EXPECT_EQ(own[0].pass, 0);
    Tex latest = own[0].target.id;
    for (int i = 0; i < c.count; ++i) {
        const RecordedDraw& d = own[static_cast<size_t>(1 + i)];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Texture("_InputTex").id, latest);
        const double written = t * (i + 1);
        EXPECT_NEAR(d.Float("_Intensity"), c.mapped ? Curve(written) : written, 2e-5);
        latest = d.target.id;
    }
    EXPECT_EQ(own.back().pass, 2);
    EXPECT_EQ(own.back().target.id, r.output.get());
    EXPECT_EQ(own.back().Texture("_InputTex").id, r.input.get());
    EXPECT_EQ(own.back().Texture("_InputTex2").id, latest);
    EXPECT_EQ(r.Temporaries().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinearStreakSquareCanvas,
                         ::testing::Values(SquareCase{"4_3_2", 1920, 1080, 1.8, 42, 1.1473958f, 2.0398148f, false},
                                           SquareCase{"4_3_3", 1920, 1080, 1.9026667, 43, 1.1473958f, 2.0398148f, true},
                                           SquareCase{"4_3_4", 1920, 1080, 1.9026667, 43, 2.0398148f, 1.1473958f, true},
                                           SquareCase{"4_3_3", 1080, 1920, 1.9026667, 43, 2.0398148f, 1.1473958f, true},
                                           SquareCase{"4_3_4", 1080, 1920, 1.9026667, 43, 2.0398148f, 1.1473958f, true}),
                         [](const ::testing::TestParamInfo<SquareCase>& info) {
                             return std::string("k") + info.param.key + "_" + std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// A source larger than the output: W and H are the smaller per axis, the canvas follows them.
TEST(LinearStreakSquareCanvas, TakesTheSmallerSizePerAxis) {
    // 40 x 30 source into a 32 x 40 output: W 32, H 30, D = ceil(sqrt(1024 + 900)) = ceil(43.86) = 44.
    const auto r = RecordRender("4_3_2", 40, 30, {}, 32, 40);
    const auto own = r.Own();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own[0].target.width, 44);
    EXPECT_EQ(own[0].target.height, 44);
    EXPECT_NEAR(own[0].Float("_RatioWtoH"), 32.0 / 30.0, 1e-6);
    EXPECT_NEAR(own[0].Vector("_Scale").x, 44.0 / 32.0, 1e-6);
    EXPECT_NEAR(own[0].Vector("_Scale").y, 44.0 / 30.0, 1e-6);
}

}  // namespace
}  // namespace mx_linear_steaks_test
