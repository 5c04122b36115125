// Posterize 3_4_0 and its eased adapter 3_4_1: schemas, the level table (also above its 255
// entries), pixels against a CPU posterize, the adapter's curve onto 2..52 levels, what it hands
// its child and the child's status it returns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_4_coloreSparation/ETEffect_3_4_0_coloreSparation.h"
#include "effects/library/cat3_colour/3_4_coloreSparation/ETEffect_3_4_1_coloreSparation.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/StatusStandInTestSupport.h"

namespace colore_sparation_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;

class PosterizeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PosterizeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Posterize, PosterizeSchema,
    ::testing::Values(KeySpec{"3_4_0", &ET::ETEffect_3_4_0_coloreSparation::GetEffectDescription, "<3_4_0>[AE][色调分离]",
                              20220129,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                               {"_Level", ETParamType::Double, "2", "色调分离数", Style::Slider, 2, 32}}},
                      KeySpec{"3_4_1", &ET::ETEffect_3_4_1_coloreSparation::GetEffectDescription,
                              "<3_4_1>[AE][色调分离][加曲线]", 20220615,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                               {"_Level", ETParamType::Double, "2", "色调分离数", Style::Slider, 0, 1}}}),
    KeySpecName);

// Every byte value in each channel, in three different orders, and opaque to half-transparent.
Image AllValuesRamp() {
    return MakeImage(256, 2, [](int x, int y) -> std::array<int, 4> {
        return {x, 255 - x, (x * 7) % 256, y == 0 ? 255 : 128};
    });
}

// The posterize of one channel byte: n equal bands, band k showing level k of the table
// (i / (L - 1) for i < L, at most 255 levels), clamped to 0..1. On a band edge (x n an integer,
// up to float rounding) either neighbouring band is right.
bool PosterizedByteIsRight(int in, int out, double levels) {
    std::vector<double> table;
    for (int i = 0; i < 255 && i < levels; ++i) table.push_back(i / (levels - 1));
    const int n = static_cast<int>(table.size());
    const double q = in / 255.0 * n;
    std::vector<int> bands{std::min(static_cast<int>(std::floor(q)), n - 1)};
    const double edge = std::round(q);
    if (std::abs(q - edge) < 1e-3 && edge >= 1 && edge <= n - 1) bands = {static_cast<int>(edge) - 1, static_cast<int>(edge)};
    for (const int k : bands)
        if (std::abs(out - std::lround(std::clamp(table[static_cast<size_t>(k)], 0.0, 1.0) * 255)) <= 1) return true;
    return false;
}

void ExpectPosterized(const Image& in, const Image& got, double levels) {
    ASSERT_EQ(got.w, in.w);
    ASSERT_EQ(got.h, in.h);
    int wrong = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            for (int c = 0; c < 3; ++c)
                if (!PosterizedByteIsRight(in.at(x, y, c), got.at(x, y, c), levels) && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": " << in.at(x, y, c) << " -> "
                                  << got.at(x, y, c);
            EXPECT_EQ(got.at(x, y, 3), in.at(x, y, 3));
        }
    EXPECT_EQ(wrong, 0);
}

// ---- 3_4_0 --------------------------------------------------------------------------------------

std::vector<float> TableAfterRender(double level) {
    auto e = MakeLoaded("3_4_0");
    SetDouble(*e, "_Level", level);
    RenderRoot(*e, Flat(4, 4, {10, 120, 240, 255}));
    return e->GetMatFloatArray(F::P_ColorZoneArr);
}

TEST(Posterize, LevelTableHoldsTheLevelsThenZeros) {
    struct Case {
        double level;
        std::vector<float> head;  // the leading entries; the rest of the 255 are 0
    };
    const Case cases[] = {
        {2, {0, 1}},
        {4, {0, 1.0f / 3, 2.0f / 3, 1}},
        {2.5, {0, 2.0f / 3, 4.0f / 3}},
        {6, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::vector<float> table = TableAfterRender(c.level);
        ASSERT_EQ(table.size(), 255u);
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_NEAR(table[i], i < c.head.size() ? c.head[i] : 0.0f, 1e-6) << "entry " << i;
    }
}

// A level count above the table's size fills its 255 entries (i / (L - 1)) and stops there.
TEST(Posterize, LevelsAboveTheTableSizeFillEveryEntryAndNoMore) {
    for (const double level : {255.0, 256.0, 300.0, 1000.0}) {
        SCOPED_TRACE(level);
        const std::vector<float> table = TableAfterRender(level);
        ASSERT_EQ(table.size(), 255u);
        EXPECT_EQ(table[0], 0.0f);
        EXPECT_NEAR(table[1], 1.0 / (level - 1), 1e-7);
        EXPECT_NEAR(table[254], 254.0 / (level - 1), 1e-5);
        EXPECT_GT(table[254], table[253]);
    }
}

TEST(Posterize, PixelsFollowTheLevels) {
    for (const double level : {2.0, 3.0, 4.0, 5.0, 2.5, 7.3, 32.0}) {
        SCOPED_TRACE(level);
        auto e = MakeLoaded("3_4_0");
        SetDouble(*e, "_Level", level);
        for (const Image& in : {AllValuesRamp(), GradientFixture()}) ExpectPosterized(in, RenderRoot(*e, in), level);
    }
}

// Two levels by hand: below half black, from half on full.
TEST(Posterize, TwoLevelsByHand) {
    auto e = MakeLoaded("3_4_0");
    SetDouble(*e, "_Level", 2);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {100, 140, 250, 200})), Flat(4, 4, {0, 255, 255, 200})), 0);
    // Four levels: 0.3 -> band 1 (1/3), 0.6 -> band 2 (2/3), 0.1 -> band 0.
    SetDouble(*e, "_Level", 4);
    EXPECT_LE(MaxDifference(RenderRoot(*e, Flat(4, 4, {77, 153, 26, 255})), Flat(4, 4, {85, 170, 0, 255})), 1);
}

// ---- 3_4_1 --------------------------------------------------------------------------------------

// y of the curve through (0, 0), (0.6, 0), (1, 0.2), (1, 1) at x, by bisection on its parameter.
double EaseCurve(double x) {
    auto bez = [](double t, double p0, double p1, double p2, double p3) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double m = (lo + hi) / 2;
        (bez(m, 0, 0.6, 1, 1) < x ? lo : hi) = m;
    }
    return bez(lo, 0, 0, 0.2, 1);
}

TEST(PosterizeEased, SliderMapsThroughTheCurveOntoTwoToFiftyTwoLevels) {
    struct Case {
        double slider, level, tolerance;
    };
    // The ends of the curve (the samples at x = 1 in single precision lie within 3e-5 of y = 1);
    // inside it the step read of the curve sampled every 0.001 of its parameter, off the exact
    // curve by at most one sample's rise: y'(t) = 1.2 t + 1.2 t² <= 2.4, so 0.0024 in y, 0.12 in
    // levels. The 8-bit look's 0.9 gives about 23.8.
    const double sampleRise = 0.12;
    const Case cases[] = {{0, 2, 0},
                          {1, 52, 0.002},
                          {0.9, 23.8, 0.05},
                          {0.9, 50 * EaseCurve(0.9) + 2, sampleRise},
                          {0.5, 50 * EaseCurve(0.5) + 2, sampleRise},
                          {0.25, 50 * EaseCurve(0.25) + 2, sampleRise},
                          {0.99, 50 * EaseCurve(0.99) + 2, sampleRise}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        auto e = MakeLoaded("3_4_1");
        SetDouble(*e, "_Level", c.slider);
        const Image in = AllValuesRamp();
        const Image got = RenderRoot(*e, in);
        const auto child = e->GetCacheEffect("3_4_0");
        ASSERT_TRUE(child);
        EXPECT_TRUE(std::dynamic_pointer_cast<ET::ETEffect_3_4_0_coloreSparation>(child));
        const double level = child->GetMatFloat(F::P_Level);
        EXPECT_NEAR(level, c.level, c.tolerance);
        ExpectPosterized(in, got, level);
    }
    EXPECT_NEAR(EaseCurve(0.9) * 50 + 2, 23.84, 0.01);  // the curve itself
}

// A parent (the 8-bit look) sets the input and the level by key and draws pass 0.
TEST(PosterizeEased, ParentSettersReachTheChild) {
    auto e = MakeLoaded("3_4_1");
    const Image in = GradientFixture();
    auto input = MakeTexture(in);
    e->SetupUrlInputValue("_InputTex", F::P_InputTex, input, "");
    e->SetupDoubleValue("_Level", F::P_Level, 0.9);
    const auto child = e->GetCacheEffect("3_4_0");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetMatTexture(F::P_InputTex).get(), input.get());
    const std::vector<float> arr(255, 0.25f);
    e->SetupFloatArrayValue("_ColorZoneArr", F::P_ColorZoneArr, arr);
    EXPECT_EQ(child->GetMatFloatArray(F::P_ColorZoneArr), arr);
    auto out = MakeTarget(in.w, in.h);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_3_4_0_coloreSparation");
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_EQ(rec[0].pass, 0);
    ExpectPosterized(in, ReadBack(*out), child->GetMatFloat(F::P_Level));
}

// The adapter answers what its child answers.
TEST(PosterizeEased, ReturnsTheChildsStatus) {
    for (const ETRenderStatus status : {ETRenderStatus::Rendered, ETRenderStatus::RenderingError, ETRenderStatus::UnRender}) {
        SCOPED_TRACE(static_cast<int>(status));
        std::shared_ptr<StatusStandIn> child;
        const auto reg = BindStatusStandIn("3_4_0", status, &child);
        auto e = MakeLoaded("3_4_1");
        SetDouble(*e, "_Level", 0.5);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(4, 4, {1, 2, 3, 255})));
        auto out = MakeTarget(4, 4);
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), status);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->draws, 1);
    }
}

}  // namespace
}  // namespace colore_sparation_test
