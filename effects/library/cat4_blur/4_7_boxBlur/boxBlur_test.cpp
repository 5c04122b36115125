// The box blurs 4_7_0, 4_7_1 and 4_7_2: schema, strength mappings, the cycle schedule and the
// corners on recorded draws, and pixels against a CPU reference of the box chain and on fixtures
// whose results are known by hand (flat pictures, one bright pixel, turned layers, repeated edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_7_boxBlur/ETEffect_4_7_0_boxBlur.h"
#include "effects/library/cat4_blur/4_7_boxBlur/ETEffect_4_7_1_boxBlur.h"
#include "effects/library/cat4_blur/4_7_boxBlur/ETEffect_4_7_2_boxBlur.h"
#include "effects/library/cat4_blur/ETBoxReads.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"

namespace box_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;

const char* const kShader0 = "ETEffect_4_7_0_boxBlur";
const char* const kShader1 = "ETEffect_4_7_1_boxBlur";
const char* const kShader2 = "ETEffect_4_7_2_boxBlur";

// ---- schema, description, version ------------------------------------------------------------

std::vector<ParamSpec> BoxParams(bool withScale) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                {"_Intensity", ETParamType::Double, "0", "方框模糊强度", Style::Slider, 0, 200}};
    if (withScale) p.push_back({"_Scale", ETParamType::Int, "1", "下采样比例", Style::Slider, 1, 8});
    p.push_back({"_Style", ETParamType::Int, "0", "模糊方向", Style::List, 0, 0,
                 {{"水平和垂直", "0"}, {"水平", "1"}, {"垂直", "2"}}});
    p.push_back({"_Repeat", ETParamType::Int, "0", "重复边缘像素", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}});
    return p;
}

const std::vector<KeySpec>& Members() {
    static const std::vector<KeySpec> members = {
        {"4_7_0", &ET::ETEffect_4_7_0_boxBlur::GetEffectDescription,
         "<4_7_0>[方框模糊, 支持针对单个通道进行方框模糊]", 20221212, BoxParams(true)},
        {"4_7_1", &ET::ETEffect_4_7_1_boxBlur::GetEffectDescription,
         "<4_7_1>[方框模糊, 基于4_7_0进行优化：将片元中的数学计算迁移到脚本和顶点中完成]", 20221212, BoxParams(false)},
        {"4_7_2", &ET::ETEffect_4_7_2_boxBlur::GetEffectDescription, "<4_7_2>[MX方框模糊]", 20231205,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Intensity", ETParamType::Double, "0", "模糊强度", Style::Slider, 0, 2}}},
    };
    return members;
}

class BoxBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BoxBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Members, BoxBlurSchema, ::testing::ValuesIn(Members()), KeySpecName);

// ---- strength mappings ---------------------------------------------------------------------------

TEST(BoxBlurStrength, MapsTheSliderToCyclesAndSize) {
    // The table of the two mappings, and 101 (15.05 -> 15) and 150 (17.5 -> the even 18 / 11.5 -> 12).
    const struct {
        double v;
        int n0;
        double s0;
        int n1;
        double s1;
    } cases[] = {
        {25, 5, 0.5, 3, 0.5},
        {75, 10, 0.765, 6, 0.765},
        {110, 16, 0.6875, 11, 0.5682},
        {150, 18, 0.7222, 12, 0.6875},
        {200, 20, 0.75, 12, 0.7917},
        {101, 15, 10.0 / 15.0, 11, 6.0 / 11.0 + 0.005 * 5.0 / 11.0},
        {0, 5, 0.0, 3, 0.0},
        {100, 10, 1.0, 6, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const auto a = ET::ETEffect_4_7_0_boxBlur::GetIterAndIntensity(c.v);
        EXPECT_EQ(a.iterations, c.n0);
        EXPECT_NEAR(a.intensity, c.s0, 5e-5);
        const auto b = ET::ETEffect_4_7_1_boxBlur::GetIterAndIntensity(c.v);
        EXPECT_EQ(b.iterations, c.n1);
        EXPECT_NEAR(b.intensity, c.s1, 5e-5);
        EXPECT_EQ(b.scale, 1.5);
    }
}

// A strength past ten times the slider's 200 counts as 2000: 4_7_0 then runs n = 15 + 5 x 19 = 110
// cycles at (110 - 5) / 110, not the 50015 a held 1e6 would map to; 4_7_1 takes its own mapping
// of 2000.
TEST(BoxBlurStrength, AStrengthPastTenTimesTheSliderCountsAsTenTimesIt) {
    for (const double v : {2000.0, 1e6, 1e30}) {
        SCOPED_TRACE(v);
        auto box0 = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
        box0->SetupDoubleValue(F::S_Intensity, F::P_Intensity, v);
        EXPECT_EQ(box0->GetMatInteger(F::P_Iterations), 110);
        EXPECT_NEAR(box0->GetMatFloat(F::P_Intensity), 105.0 / 110.0, 1e-5);
        auto box1 = MakeLoadedAs<ET::ETEffect_4_7_1_boxBlur>("4_7_1");
        box1->SetupDoubleValue(F::S_Intensity, F::P_Intensity, v);
        const auto held = ET::ETEffect_4_7_1_boxBlur::GetIterAndIntensity(2000.0);
        EXPECT_EQ(box1->GetMatInteger(F::P_Iterations), held.iterations);
    }
}

TEST(BoxBlurStrength, TheStrengthSetterStoresTheMappedValues) {
    auto box0 = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    box0->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 110);
    EXPECT_FLOAT_EQ(box0->GetMatFloat(F::P_Intensity), 0.6875f);
    EXPECT_EQ(box0->GetMatInteger(F::P_Iterations), 16);
    box0->SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, 110);  // not mapped
    EXPECT_FLOAT_EQ(box0->GetMatFloat(F::P_IntensityTransformation), 110.0f);

    auto box1 = MakeLoadedAs<ET::ETEffect_4_7_1_boxBlur>("4_7_1");
    box1->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 200);
    EXPECT_NEAR(box1->GetMatFloat(F::P_Intensity), 0.79167f, 1e-5);
    EXPECT_EQ(box1->GetMatInteger(F::P_Iterations), 12);
    EXPECT_FLOAT_EQ(box1->GetMatFloat(F::P_Scale), 1.5f);
}

// ---- schedule on recorded draws --------------------------------------------------------------------

// count = n + trunc((S / 480 - 1) n 0.8), k = S / 480 (n / count), by hand in single precision.
struct HandCycles {
    int count;
    float k;
};
HandCycles ByHand(int n, int shorterSide) {
    const float q = static_cast<float>(shorterSide) / 480.0f;
    const int count = n + static_cast<int>(std::trunc((q - 1.0f) * static_cast<float>(n) * 0.8f));
    return {count, q * (static_cast<float>(n) / static_cast<float>(count))};
}

TEST(BoxBlurCycles, CountAndFactorFollowTheShorterSide) {
    // 1080: 5 + trunc(1.25 x 5 x 0.8) = 10, k = 2.25 x 0.5; 270: 5 + trunc(-0.4375 x 4) = 4, k = 0.5625 x 1.25.
    EXPECT_EQ(ByHand(5, 1080).count, 10);
    EXPECT_FLOAT_EQ(ByHand(5, 1080).k, 1.125f);
    EXPECT_EQ(ByHand(5, 270).count, 4);
    EXPECT_FLOAT_EQ(ByHand(5, 270).k, 0.703125f);
}

struct ScheduleCase {
    const char* name;
    const char* key;
    double strength;
    int style;
    int inW, inH, outW, outH;
    int bW, bH;      // B, by hand
    int cycles;      // by hand
    float firstRadius;  // k s, by hand
};
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class BoxBlurSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(BoxBlurSchedule, RunsTheCyclesBetweenTheOutputAndBAndTakesTheResultFromB) {
    const ScheduleCase& c = GetParam();
    const std::string shader = std::string("ETEffect_") + c.key + "_boxBlur";
    auto effect = MakeLoaded(c.key);
    auto input = MakeTexture(Flat(c.inW, c.inH, {40, 80, 120, 255}));
    auto out = MakeTarget(c.outW, c.outH);
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_Intensity", c.strength);
    SetInt(*effect, "_Style", c.style);
    DrawRecorder rec;
    RenderInto(*effect, out);

    // A copy of the input into the output, 2 x cycles box passes, the copy of B into the output.
    ASSERT_EQ(rec.size(), static_cast<size_t>(2 * c.cycles + 2));
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.id, out.get());
    const auto draws = rec.DrawsOf(shader);
    ASSERT_EQ(draws.size(), static_cast<size_t>(2 * c.cycles));
    const orvik::gpu::Texture* b = draws[0].target.id;
    EXPECT_NE(b, out.get());
    EXPECT_EQ(draws[0].target.width, c.bW);
    EXPECT_EQ(draws[0].target.height, c.bH);
    const int firstPass = c.style == 2 ? 1 : 0;
    const int secondPass = c.style == 1 ? 0 : 1;
    for (int i = 0; i < c.cycles; ++i) {
        SCOPED_TRACE("cycle " + std::to_string(i));
        const RecordedDraw& there = draws[static_cast<size_t>(2 * i)];
        const RecordedDraw& back = draws[static_cast<size_t>(2 * i + 1)];
        EXPECT_EQ(there.pass, firstPass);
        EXPECT_EQ(there.target.id, b);
        EXPECT_EQ(there.Texture("_InputTex").id, out.get());
        EXPECT_NEAR(there.Float("_IntensityTransformation"), c.firstRadius * static_cast<float>(i + 1), 1e-5);
        EXPECT_EQ(back.pass, secondPass);
        EXPECT_EQ(back.target.id, out.get());
        EXPECT_EQ(back.Texture("_InputTex").id, b);
        EXPECT_NEAR(back.Float("_IntensityTransformation"), c.firstRadius * static_cast<float>(i + 2), 1e-5);
        // A plain layer: the unit square, no turn.
        EXPECT_EQ(there.Vector("_Position1"), orvik::Vector4(0, 0, 0, 1));
        EXPECT_EQ(there.Vector("_Position2"), orvik::Vector4(1, 0, 1, 1));
    }
    const RecordedDraw& last = rec[rec.size() - 1];
    EXPECT_TRUE(last.isCopy());
    EXPECT_EQ(last.source.id, b);
    EXPECT_EQ(last.target.id, out.get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxBlurSchedule,
    ::testing::Values(
        // 25 on 1080 x 1920: n 5, s 0.5, 10 cycles, k 1.125: the first radius 0.5625. The cycles run
        // at the output's size (here small), S comes from the input.
        ScheduleCase{"Key0_1080x1920_Both", "4_7_0", 25, 0, 1080, 1920, 54, 96, 54, 96, 10, 0.5625f},
        ScheduleCase{"Key0_1080x1920_Horizontal", "4_7_0", 25, 1, 1080, 1920, 54, 96, 54, 96, 10, 0.5625f},
        ScheduleCase{"Key0_1080x1920_Vertical", "4_7_0", 25, 2, 1080, 1920, 54, 96, 54, 96, 10, 0.5625f},
        // 75 on 270 x 480: n 10, s 0.765: 10 + trunc(-0.4375 x 8) = 7 cycles, k = 0.5625 x 10 / 7.
        ScheduleCase{"Key0_270x480", "4_7_0", 75, 0, 270, 480, 27, 48, 27, 48, 7, 0.5625f * (10.0f / 7.0f) * 0.765f},
        // 4_7_1 at 25 on 1080 x 1920: n 3, 3 + trunc(1.25 x 3 x 0.8) = 6 cycles, k = 2.25 x 0.5; B is
        // trunc(54 / 1.5) x trunc(96 / 1.5).
        ScheduleCase{"Key1_1080x1920", "4_7_1", 25, 0, 1080, 1920, 54, 96, 36, 64, 6, 0.5625f},
        ScheduleCase{"Key1_1080x1920_Horizontal", "4_7_1", 25, 1, 1080, 1920, 55, 97, 36, 64, 6, 0.5625f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxBlurSchedule, ScaleTwoWorksInAHalfSizeBAndEnlargesItIntoTheOutput) {
    // A parent's setup: the strength, then _Iterations 1 straight to the material, so that
    // 1 + trunc(1.25 x 1 x 0.8) = 2 cycles run; k = 2.25 x 1 / 2.
    auto effect = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    auto input = MakeTexture(Flat(1920, 1080, {200, 100, 50, 255}));
    auto out = MakeTarget(1920, 1080);
    effect->SetupParams(input, 25, 2, 0, 0);
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 1);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    const auto draws = rec.DrawsOf(kShader0);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].target.width, 960);
    EXPECT_EQ(draws[0].target.height, 540);
    EXPECT_NEAR(draws[0].Float("_IntensityTransformation"), 1.125f * 0.5f, 1e-6);
    const RecordedDraw& last = rec[rec.size() - 1];
    ASSERT_TRUE(last.isCopy());
    EXPECT_EQ(last.source.id, draws[0].target.id);
    EXPECT_EQ(last.source.width, 960);
    EXPECT_EQ(last.target.id, out.get());
    // A flat picture stays flat through the half-size B.
    const Image got = ReadBack(*out);
    EXPECT_EQ(MaxDifference(got, Flat(1920, 1080, {200, 100, 50, 255})), 0);
}

TEST(BoxBlurSchedule, NoStrengthCopiesTheInput) {
    for (const char* key : {"4_7_0", "4_7_1"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        const Image in = GradientFixture();
        DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*effect, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

TEST(BoxBlurSchedule, NoCycleLeavesThePictureAsItIs) {
    // A parent that writes _Iterations 0 after the strength leaves no cycle to run: the output is
    // the input (through 4_7_1's 1 / 1.5 B a flat one stays exact), not B undrawn, and the status
    // says nothing was rendered.
    const struct {
        const char* key;
        Image in;
    } cases[] = {{"4_7_0", GradientFixture()}, {"4_7_1", Flat(16, 16, {120, 40, 220, 255})}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto effect = MakeLoaded(c.key);
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(c.in), "");
        effect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 25);
        effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 0);
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::UnRender);
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        EXPECT_EQ(ReadBack(*out), c.in);
    }
}

TEST(BoxBlurSchedule, AScaleBelowOneFails) {
    auto box0 = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    box0->SetupParams(MakeTexture(GradientFixture()), 100, 0, 0, 0);
    auto out = MakeTarget(16, 16);
    EXPECT_THROW(box0->DoBlit(0, 0, out, 0), ET::ETAssertError);
    auto box1 = MakeLoadedAs<ET::ETEffect_4_7_1_boxBlur>("4_7_1");
    box1->SetupParams(MakeTexture(GradientFixture()), 100, 0, 0);
    box1->SetupDoubleValue(F::S_Scale, F::P_Scale, 0);
    EXPECT_THROW(box1->DoBlit(0, 0, out, 0), ET::ETAssertError);
}

// ---- corners ---------------------------------------------------------------------------------------

void SetLayer(ET::ETEffect& e, ET::ETClipType type, const Modrel::MdPlanClipTransformEntity& sptr, int pw, int ph) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = type;
    ctx.SPTR = sptr;
    ctx.PreviewSize = {pw, ph};
    e.SetFPSParameter(ctx);
}

// A w x h layer about the preview's centre turned clockwise (y up) by `degrees`: its corners as
// offsets from the centre, and the rotation.
Modrel::MdPlanClipTransformEntity TurnedLayer(double w, double h, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    auto corner = [&](double x, double y) { return ET::ETVector2Entity(x * std::cos(a) + y * std::sin(a), -x * std::sin(a) + y * std::cos(a)); };
    Modrel::MdPlanClipTransformEntity s;
    s.rectangleUiPoint.bottom_left = corner(-w / 2, -h / 2);
    s.rectangleUiPoint.top_left = corner(-w / 2, h / 2);
    s.rectangleUiPoint.top_right = corner(w / 2, h / 2);
    s.rectangleUiPoint.bottom_right = corner(w / 2, -h / 2);
    s.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, degrees, 0);
    return s;
}

void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want) {
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    EXPECT_NEAR(got.z, want.z, 1e-6);
    EXPECT_NEAR(got.w, want.w, 1e-6);
}

TEST(BoxBlurCorners, AVectorLayerGivesItsCornersAndRotation) {
    // A 40 x 20 layer turned by 90 on a 64 x 64 preview: bottom-left (-10, 20), top-left (10, 20),
    // bottom-right (-10, -20), top-right (10, -20) from the centre, so in UV
    // ((32 + x) / 64, (32 + y) / 64).
    const auto sptr = TurnedLayer(40, 20, 90);
    auto box0 = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    SetLayer(*box0, ET::ETClipType::VectorLayer, sptr, 64, 64);
    EXPECT_NEAR(box0->calculatePositionAndSPTR(sptr), 90.0 / 57.29577951308232, 1e-12);
    ExpectVector(box0->GetMatVector(F::P_Position1), {22.0f / 64, 52.0f / 64, 42.0f / 64, 52.0f / 64});
    ExpectVector(box0->GetMatVector(F::P_Position2), {22.0f / 64, 12.0f / 64, 42.0f / 64, 12.0f / 64});

    auto box1 = MakeLoadedAs<ET::ETEffect_4_7_1_boxBlur>("4_7_1");
    SetLayer(*box1, ET::ETClipType::TextLayer, sptr, 64, 64);
    EXPECT_DOUBLE_EQ(box1->calculatePositionAndSPTR(sptr), 90.0);  // degrees
    ExpectVector(box1->GetMatVector(F::P_Position1), {22.0f / 64, 52.0f / 64, 42.0f / 64, 52.0f / 64});

    // With a motion tile the layer's corners are not used.
    auto tiled = sptr;
    tiled.MotionTileMode = 1;
    SetLayer(*box0, ET::ETClipType::VectorLayer, tiled, 64, 64);
    EXPECT_EQ(box0->calculatePositionAndSPTR(tiled), 0.0);
    EXPECT_EQ(box0->GetMatVector(F::P_Position1), orvik::Vector4(0, 0, 0, 1));
    EXPECT_EQ(box0->GetMatVector(F::P_Position2), orvik::Vector4(1, 0, 1, 1));
}

TEST(BoxBlurCorners, AnExpandedCanvasMapsTheUnitSquareIntoIt) {
    // expanded 96 x 48 over 64 x 32: 1.5 both ways, 0 -> 0.5 - 0.5 / 1.5 = 1/6, 1 -> 5/6.
    auto size = std::make_shared<Modrel::MdExpandSizeEntity>();
    size->oriRenderSize = {64, 32};
    size->expandedSize = {96, 48};
    size->renderSize = {96, 48};
    auto box0 = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    box0->ExpandSize(size);
    const auto turned = TurnedLayer(40, 20, 30);  // not a vector layer: its corners and rotation are not used
    SetLayer(*box0, ET::ETClipType::ResourceLayer, turned, 96, 48);
    EXPECT_EQ(box0->calculatePositionAndSPTR(turned), 0.0);
    const float lo = 1.0f / 6.0f, hi = 5.0f / 6.0f;
    ExpectVector(box0->GetMatVector(F::P_Position1), {lo, lo, lo, hi});
    ExpectVector(box0->GetMatVector(F::P_Position2), {hi, lo, hi, hi});
}

TEST(BoxBlurCorners, ATurnedLayerIsTurnedIntoItsAxesAndBack) {
    struct {
        const char* key;
        const char* shader;
        float there, back;  // _RotationZ of the two turns
    } cases[] = {{"4_7_0", kShader0, static_cast<float>(0.5235987755982988), -static_cast<float>(0.5235987755982988)},
                 {"4_7_1", kShader1, 1.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto effect = MakeLoaded(c.key);
        SetLayer(*effect, ET::ETClipType::VectorLayer, TurnedLayer(30, 20, 30), 48, 48);
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(48, 48, {10, 20, 30, 255})));
        SetDouble(*effect, "_Intensity", 200);
        auto out = MakeTarget(48, 48);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const auto draws = rec.DrawsOf(c.shader);
        ASSERT_GE(draws.size(), 4u);
        EXPECT_EQ(draws.front().pass, 2);
        EXPECT_EQ(draws.front().target.id, out.get());
        EXPECT_NEAR(draws.front().Float("_RotationZ"), c.there, 1e-6);
        EXPECT_EQ(draws.back().pass, 2);
        EXPECT_EQ(draws.back().target.id, out.get());
        EXPECT_NEAR(draws.back().Float("_RotationZ"), c.back, 1e-6);
        EXPECT_NE(draws.back().Texture("_InputTex").id, out.get()) << "the way back reads B";
    }
    // 4_7_1 receives the turn as a rotation matrix by 30 degrees about z.
    auto box1 = MakeLoadedAs<ET::ETEffect_4_7_1_boxBlur>("4_7_1");
    SetLayer(*box1, ET::ETClipType::VectorLayer, TurnedLayer(30, 20, 30), 48, 48);
    box1->SetupParams(MakeTexture(Flat(48, 48, {10, 20, 30, 255})), 200, 0, 0);
    auto out = MakeTarget(48, 48);
    box1->DoBlit(0, 0, out, 0);
    const orvik::Matrix4x4 m = box1->GetMatMatrix(F::P_Rotation);
    EXPECT_NEAR(m(0, 0), std::cos(30 * 0.017453292), 1e-6);
    EXPECT_NEAR(m(0, 1), -std::sin(30 * 0.017453292), 1e-6);
    EXPECT_NEAR(m(1, 0), std::sin(30 * 0.017453292), 1e-6);
    EXPECT_NEAR(m(1, 1), std::cos(30 * 0.017453292), 1e-6);
    EXPECT_FLOAT_EQ(m(2, 2), 1.0f);
    EXPECT_FLOAT_EQ(m(0, 3), 0.0f);
}

// ---- Expand ----------------------------------------------------------------------------------------

TEST(BoxBlurExpand, EnlargesTheUnexpandedSize) {
    Modrel::MdExpandSizeEntity size;
    size.oriRenderSize = {101, 67};
    size.expandedSize = {400, 400};  // not used
    const struct {
        const char* key;
        orvik::Vector2Int want;
    } cases[] = {{"4_7_0", {152, 101}}, {"4_7_1", {152, 101}}, {"4_7_2", {202, 134}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto effect = MakeLoaded(c.key);
        auto* expanding = dynamic_cast<Modrel::IMdExpandSizeEffect*>(effect.get());
        ASSERT_NE(expanding, nullptr);
        EXPECT_EQ(expanding->Expand(3, size), c.want);
    }
}

TEST(BoxBlurExpand, AMissingOrNonIntegerRepeatFailsAsFindParamDoes) {
    Modrel::MdExpandSizeEntity size;
    size.oriRenderSize = {64, 64};
    for (const char* key : {"4_7_0", "4_7_1"}) {
        SCOPED_TRACE(key);
        auto unloaded = ET::ETEffectFactory::GetEffect(key);
        EXPECT_THROW(dynamic_cast<Modrel::IMdExpandSizeEffect&>(*unloaded).Expand(0, size), std::out_of_range);

        auto effect = MakeLoaded(key);
        SetDouble(*effect, "_Repeat", 1.0);
        try {
            dynamic_cast<Modrel::IMdExpandSizeEffect&>(*effect).Expand(0, size);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("FindParam 参数类型和值类型不匹配"), std::string::npos) << e.what();
        }
    }
}

// ---- pixels ---------------------------------------------------------------------------------------

// The box chain of 4_7_0 at _Scale 1 on the CPU: each pass the mean of 2 r + 1 pixels along its
// axis (the pixels at floor(r) + 1 weighted frac(r)), edge pixels repeated, rounded to 8 bits;
// cycle i draws A into B with k s (i + 1) and B into A with k s (i + 2); the result is B.
Image BoxPass(const Image& in, bool horizontal, float radius) {
    const double r = std::max(0.0f, radius);
    const double whole = std::floor(r), part = r - whole;
    const int last = static_cast<int>(whole) + (part > 0 ? 1 : 0);
    Image out = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                auto at = [&](int d) {
                    const int px = horizontal ? std::clamp(x + d, 0, in.w - 1) : x;
                    const int py = horizontal ? y : std::clamp(y + d, 0, in.h - 1);
                    return static_cast<double>(in.at(px, py, ch));
                };
                double sum = at(0);
                for (int d = 1; d <= last; ++d) sum += (d <= whole ? 1.0 : part) * (at(d) + at(-d));
                out.at(x, y, ch) = Byte(static_cast<int>(std::lround(sum / (2 * r + 1))));
            }
    return out;
}

Image ChainByHand(const Image& in, int style, int n, float s) {
    const HandCycles c = ByHand(n, std::min(in.w, in.h));
    Image a = in, b = in;
    for (int i = 0; i < c.count; ++i) {
        b = BoxPass(a, style != 2, c.k * s * static_cast<float>(i + 1));
        a = BoxPass(b, style == 1, c.k * s * static_cast<float>(i + 2));
    }
    return b;
}

// A 64 x 64 picture with texture in every channel.
Image Pattern64() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 4 + y / 3) % 2) * 90;
        return {x * 3 + checker, 255 - y * 3, (x * y) % 256, 255 - checker};
    });
}

TEST(BoxBlurPixels, AgreesWithTheBoxChainByHand) {
    // 200 on 64 x 64: n 20, s 0.75, 20 + trunc(-0.8667 x 16) = 7 cycles, radii 0.29 .. 2.29.
    const Image in = Pattern64();
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        auto effect = MakeLoaded("4_7_0");
        SetDouble(*effect, "_Intensity", 200);
        SetInt(*effect, "_Style", style);
        const Image got = RenderRoot(*effect, in);
        const Image want = ChainByHand(in, style, 20, 0.75f);
        EXPECT_LE(MaxDifference(got, want), 2);
        EXPECT_GT(MaxDifference(got, in), 20) << "blurred";
    }
}

// ---- the reads of one box pass ----------------------------------------------------------------

// The texel weights that bilinear reads at (offset, weight) give when read at a texel centre.
std::map<int, double> TexelWeights(const std::vector<std::pair<float, float>>& reads) {
    std::map<int, double> w;
    for (const auto& [offset, weight] : reads) {
        const double i = std::floor(static_cast<double>(offset)), f = offset - i;
        w[static_cast<int>(i)] += weight * (1 - f);
        if (f > 0) w[static_cast<int>(i) + 1] += weight * f;
    }
    return w;
}

TEST(BoxBlurReads, ReadTwoTexelsAtATimeAndGiveTheBoxExactly) {
    // Radius r: the centre and floor(r) texels each side at 1, the next at frac(r), over 2 r + 1.
    // Reads by hand: the centre, then ceil(L / 2) per side for the L = ceil(r) texels of a side.
    const struct {
        float r;
        int maxSide;
        int reads;
    } cases[] = {{0.0f, 12, 1},   {0.29f, 12, 3}, {1.0f, 12, 3},    {2.25f, 12, 5},  {3.0f, 12, 5},
                 {3.25f, 12, 5},  {5.0f, 12, 7},  {22.5f, 12, 25},  {23.625f, 12, 25}, {8.0f, 4, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const auto reads = ET::box_blur::ReadsFor(c.r, c.maxSide).List();
        EXPECT_EQ(static_cast<int>(reads.size()), c.reads);
        const double whole = std::floor(c.r), part = c.r - whole;
        const int last = static_cast<int>(whole) + (part > 0 ? 1 : 0);
        std::map<int, double> want;
        for (int d = -last; d <= last; ++d) want[d] = (std::abs(d) <= whole ? 1.0 : part) / (2.0 * c.r + 1.0);
        const std::map<int, double> got = TexelWeights(reads);
        for (const auto& [d, w] : got)
            EXPECT_NEAR(w, want.count(d) ? want.at(d) : 0.0, 1e-6) << "texel " << d;
        for (const auto& [d, w] : want) EXPECT_TRUE(got.count(d) > 0) << "texel " << d << " not read";
    }
}

TEST(BoxBlurReads, AWiderBoxThanTheReadsAllowIsReadInEqualSegments) {
    // 24.5 needs 13 reads a side: 12 segments of 24.5 / 12 over (0.5, 25]; 8.5 with 4 a side: 4 of 2.125.
    for (const auto& [r, maxSide] : {std::pair{24.5f, 12}, std::pair{8.5f, 4}}) {
        SCOPED_TRACE(r);
        const auto reads = ET::box_blur::ReadsFor(r, maxSide).List();
        ASSERT_EQ(static_cast<int>(reads.size()), 2 * maxSide + 1);
        const float segment = r / static_cast<float>(maxSide);
        EXPECT_FLOAT_EQ(reads[0].first, 0.0f);
        EXPECT_NEAR(reads[0].second, 1.0 / (2.0 * r + 1.0), 1e-7);
        double sum = reads[0].second;
        for (int j = 0; j < maxSide; ++j) {
            const auto& minus = reads[static_cast<size_t>(1 + 2 * j)];
            const auto& plus = reads[static_cast<size_t>(2 + 2 * j)];
            EXPECT_NEAR(plus.first, 0.5 + (j + 0.5) * segment, 1e-5) << j;
            EXPECT_FLOAT_EQ(minus.first, -plus.first) << j;
            EXPECT_NEAR(plus.second, segment / (2.0 * r + 1.0), 1e-7) << j;
            sum += minus.second + plus.second;
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
}

TEST(BoxBlurReads, TheBoxRepeatsTheEdgePixelsWhateverTheTexturesWrapMode) {
    // A and B are read with edge clamping during the cycles even when the output repeats; the
    // output's own settings come back afterwards.
    const Image in = Pattern64();
    auto effect = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    auto input = MakeTexture(in);
    input->setWrapMode(orvik::gpu::TextureWrapMode::Repeat);
    auto out = MakeTarget(64, 64);
    out->setWrapMode(orvik::gpu::TextureWrapMode::Repeat);
    out->setFilterMode(orvik::gpu::FilterMode::Point);
    effect->SetupParams(input, 200, 1, 0, 0);
    effect->DoBlit(0, 0, out, 0);
    EXPECT_LE(MaxDifference(ReadBack(*out), ChainByHand(in, 0, 20, 0.75f)), 2);
    EXPECT_EQ(out->wrapMode(), orvik::gpu::TextureWrapMode::Repeat);
    EXPECT_EQ(out->filterMode(), orvik::gpu::FilterMode::Point);
}

TEST(BoxBlurReads, TheCyclesOnTheirOwnLeaveTheLastVerticalPassInA) {
    // DoBlitBoxBlur alone: A ends with the last cycle's second pass, B with its first.
    const Image in = Pattern64();
    auto effect = MakeLoadedAs<ET::ETEffect_4_7_0_boxBlur>("4_7_0");
    effect->SetupParams(MakeTexture(in), 200, 1, 0, 0);
    auto a = TargetHolding(in);
    auto b = MakeTarget(64, 64);
    effect->DoBlitBoxBlur(0, 0, a, 64, b, "test");
    const HandCycles c = ByHand(20, 64);
    Image wantA = in, wantB = in;
    for (int i = 0; i < c.count; ++i) {
        wantB = BoxPass(wantA, true, c.k * 0.75f * static_cast<float>(i + 1));
        wantA = BoxPass(wantB, false, c.k * 0.75f * static_cast<float>(i + 2));
    }
    EXPECT_LE(MaxDifference(ReadBack(*b), wantB), 2);
    EXPECT_LE(MaxDifference(ReadBack(*a), wantA), 2);
    EXPECT_GT(MaxDifference(ReadBack(*a), in), 20) << "blurred";
}

TEST(BoxBlurPixels, OnePassIsABoxOfTheGivenRadiusInPixels) {
    // _IntensityTransformation 3: 7 pixels of 255 / 7 = 36.4; 3.25: 4 pixels each way at 255 / 7.5 = 34
    // and the fifth at 0.25 of that, 8.5.
    const struct {
        float radius;
        std::vector<double> profile;  // from the bright pixel outwards
    } cases[] = {{3.0f, {36.43, 36.43, 36.43, 36.43, 0}}, {3.25f, {34, 34, 34, 34, 8.5, 0}}, {0.0f, {255, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        for (const char* key : {"4_7_0", "4_7_1"}) {
            SCOPED_TRACE(key);
            auto effect = MakeLoaded(key);
            effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(BrightPixelFixture(32, 16, 16, 8)), "");
            effect->SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, c.radius);
            auto out = MakeTarget(32, 16);
            effect->ETEffect::DoBlit(0, 0, out, 0);
            const Image got = ReadBack(*out);
            for (size_t d = 0; d < c.profile.size(); ++d) {
                EXPECT_NEAR(got.at(16 + static_cast<int>(d), 8, 0), c.profile[d], 1.0) << "right " << d;
                EXPECT_NEAR(got.at(16 - static_cast<int>(d), 8, 0), c.profile[d], 1.0) << "left " << d;
            }
            EXPECT_EQ(got.Sum(0) - [&] { long s = 0; for (int x = 0; x < 32; ++x) s += got.at(x, 8, 0); return s; }(), 0)
                << "only the bright pixel's row";
        }
    }
}

TEST(BoxBlurPixels, FlatStaysFlat) {
    const Image flat = Flat(40, 24, {90, 160, 30, 200});
    const struct {
        const char* key;
        int style, repeat, scale;
    } cases[] = {{"4_7_0", 0, 0, 1}, {"4_7_0", 1, 1, 1}, {"4_7_0", 2, 0, 3}, {"4_7_1", 0, 0, 0}, {"4_7_1", 1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " style " + std::to_string(c.style));
        auto effect = MakeLoaded(c.key);
        SetDouble(*effect, "_Intensity", 150);
        SetInt(*effect, "_Style", c.style);
        SetInt(*effect, "_Repeat", c.repeat);
        if (c.scale > 0) SetInt(*effect, "_Scale", c.scale);
        EXPECT_EQ(MaxDifference(RenderRoot(*effect, flat), flat), 0);
    }
}

// The largest distance from (px, py) along the row and along the column with a red above `floor`.
struct Reach {
    int horizontal = 0, vertical = 0;
    bool offAxis = false;  // anything lit off the pixel's row and column
};
Reach ReachOf(const Image& img, int px, int py, int floor) {
    Reach r;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (img.at(x, y, 0) <= floor) continue;
            if (y == py) r.horizontal = std::max(r.horizontal, std::abs(x - px));
            if (x == px) r.vertical = std::max(r.vertical, std::abs(y - py));
            if (x != px && y != py) r.offAxis = true;
        }
    return r;
}

TEST(BoxBlurPixels, APointSpreadsAlongTheStyleAxes) {
    const Image point = BrightPixelFixture(64, 64, 32, 32);
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        auto effect = MakeLoaded("4_7_0");
        SetDouble(*effect, "_Intensity", 200);
        SetInt(*effect, "_Style", style);
        const Image got = RenderRoot(*effect, point);
        const Reach r = ReachOf(got, 32, 32, 0);
        if (style == 1) {
            EXPECT_GT(r.horizontal, 3);
            EXPECT_EQ(r.vertical, 0);
            EXPECT_FALSE(r.offAxis) << "horizontally only";
        } else if (style == 2) {
            EXPECT_EQ(r.horizontal, 0);
            EXPECT_GT(r.vertical, 3);
            EXPECT_FALSE(r.offAxis);
        } else {
            EXPECT_GT(r.horizontal, 3);
            EXPECT_GT(r.vertical, 3);
            EXPECT_TRUE(r.offAxis);
        }
        // Symmetric about the pixel.
        for (int d = 1; d < 16; ++d) {
            EXPECT_NEAR(got.at(32 + d, 32, 0), got.at(32 - d, 32, 0), 1) << d;
            EXPECT_NEAR(got.at(32, 32 + d, 0), got.at(32, 32 - d, 0), 1) << d;
        }
    }
    // 4_7_1 resamples B at 1 / 1.5 in both axes, so the other axis picks up a little; the style's
    // axis leads at every distance.
    auto effect = MakeLoaded("4_7_1");
    SetDouble(*effect, "_Intensity", 200);
    SetInt(*effect, "_Style", 1);
    const Image got = RenderRoot(*effect, point);
    const Reach r = ReachOf(got, 32, 32, 2);
    EXPECT_GT(r.horizontal, 3);
    EXPECT_LT(r.vertical, r.horizontal);
    for (int d = 1; d <= 3; ++d) {
        EXPECT_GT(got.at(32 + d, 32, 0), got.at(32, 32 + d, 0)) << d;
        EXPECT_GT(got.at(32 - d, 32, 0), got.at(32, 32 - d, 0)) << d;
    }
}

TEST(BoxBlurPixels, OnALayerTurnedByNinetyDegreesTheHorizontalBlurRunsVertically) {
    // Turned by 90 about the centre of a square canvas, the layer's horizontal is the canvas's
    // vertical: style 1 on the turned layer gives what style 2 gives on a plain one.
    const Image in = Pattern64();
    for (const char* key : {"4_7_0", "4_7_1"}) {
        SCOPED_TRACE(key);
        auto turned = MakeLoaded(key);
        SetLayer(*turned, ET::ETClipType::VectorLayer, TurnedLayer(40, 24, 90), 64, 64);
        SetDouble(*turned, "_Intensity", 200);
        SetInt(*turned, "_Style", 1);
        const Image got = RenderRoot(*turned, in);

        auto plain = MakeLoaded(key);
        SetDouble(*plain, "_Intensity", 200);
        SetInt(*plain, "_Style", 2);
        const Image want = RenderRoot(*plain, in);
        EXPECT_LE(MaxDifference(got, want), 2);
        EXPECT_GT(MaxDifference(got, in), 20);
    }
}

TEST(BoxBlurPixels, OnALayerTurnedByThirtyDegreesTheBlurRunsAlongTheLayersAxes) {
    // A bright line along u = (cos 30, -sin 30): the horizontal of a layer turned clockwise by 30.
    // The layer's horizontal blur (style 1) runs along the line and leaves it narrow; on a layer
    // turned the other way the same blur crosses the line at 60 degrees and widens it.
    const double c = std::cos(30 * 3.14159265358979323846 / 180), s = std::sin(30 * 3.14159265358979323846 / 180);
    auto across = [&](int x, int y) { return (x + 0.5 - 32) * s + (y + 0.5 - 32) * c; };  // distance from the line
    auto along = [&](int x, int y) { return (x + 0.5 - 32) * c - (y + 0.5 - 32) * s; };
    const Image line = MakeImage(64, 64, [&](int x, int y) -> std::array<int, 4> {
        const int v = std::abs(across(x, y)) < 0.7 ? 255 : 0;
        return {v, v, v, 255};
    });
    // The red 2.5 .. 4.5 pixels off the line, along its middle.
    auto band = [&](const Image& img) {
        long sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (std::abs(along(x, y)) < 10 && std::abs(across(x, y)) > 2.5 && std::abs(across(x, y)) < 4.5)
                    sum += img.at(x, y, 0);
        return sum;
    };
    // 4_7_0 keeps the line as it is; 4_7_1's 1 / 1.5 B softens it a little every cycle.
    const struct {
        const char* key;
        double share;  // of the crossing blur's band, at most
    } cases[] = {{"4_7_0", 0.05}, {"4_7_1", 0.6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        long got[2] = {0, 0};
        for (int turn : {0, 1}) {
            auto effect = MakeLoaded(k.key);
            SetLayer(*effect, ET::ETClipType::VectorLayer, TurnedLayer(40, 24, turn == 0 ? 30 : -30), 64, 64);
            SetDouble(*effect, "_Intensity", 200);
            SetInt(*effect, "_Style", 1);
            got[turn] = band(RenderRoot(*effect, line));
        }
        EXPECT_GT(got[1], 1000) << "crossing the line widens it";
        EXPECT_LT(static_cast<double>(got[0]), k.share * static_cast<double>(got[1])) << got[0] << " vs " << got[1];
    }
}

TEST(BoxBlurPixels, RepeatTakesThePixelsOutsideTheLayerFromItsEdge) {
    // An expanded 48 x 48 canvas over 32 x 32: the layer covers pixels 8 .. 39 both ways. Inside, an
    // opaque picture; outside, transparent.
    auto size = std::make_shared<Modrel::MdExpandSizeEntity>();
    size->oriRenderSize = {32, 32};
    size->expandedSize = {48, 48};
    size->renderSize = {48, 48};
    const Image in = MakeImage(48, 48, [](int x, int y) -> std::array<int, 4> {
        if (x < 8 || x >= 40 || y < 8 || y >= 40) return {0, 0, 0, 0};
        return {x * 6, y * 6, 128, 255};
    });
    for (const char* key : {"4_7_0", "4_7_1"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        effect->ExpandSize(size);
        SetLayer(*effect, ET::ETClipType::ResourceLayer, {}, 48, 48);
        SetDouble(*effect, "_Intensity", 200);
        SetInt(*effect, "_Repeat", 1);
        const Image got = RenderRoot(*effect, in);
        auto inside = [](int v) { return std::clamp(v, 8, 39); };
        int worst = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    worst = std::max(worst, std::abs(got.at(x, y, ch) - got.at(inside(x), inside(y), ch)));
        EXPECT_LE(worst, 1) << "outside = the nearest edge pixel";
        EXPECT_GT(got.at(0, 0, 3), 20) << "the canvas corner repeats the layer's corner";

        // Without repeat the blur fades out into the transparent border.
        auto plain = MakeLoaded(key);
        plain->ExpandSize(size);
        SetLayer(*plain, ET::ETClipType::ResourceLayer, {}, 48, 48);
        SetDouble(*plain, "_Intensity", 200);
        const Image faded = RenderRoot(*plain, in);
        EXPECT_GT(faded.at(7, 24, 3), 0) << "the halo reaches past the edge";
        EXPECT_LT(faded.at(1, 24, 3) * 4, faded.at(8, 24, 3)) << "and fades out";
    }
}

// ---- 4_7_2 -----------------------------------------------------------------------------------------

TEST(BoxBlurMx, ATinyStrengthIsAPlainCopy) {
    auto effect = MakeLoaded("4_7_2");
    SetDouble(*effect, "_Intensity", 0.0001);
    const Image in = GradientFixture();
    DrawRecorder rec;
    EXPECT_EQ(RenderRoot(*effect, in), in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
}

TEST(BoxBlurMx, WorksAtHalfSizeWithTheWidthToHeightRatio) {
    auto effect = MakeLoaded("4_7_2");
    auto input = MakeTexture(Flat(1081, 721, {30, 60, 90, 255}));
    auto out = MakeTarget(1081, 721);
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_Intensity", 0.5);
    DrawRecorder rec;
    RenderInto(*effect, out);
    ASSERT_EQ(rec.size(), 3u);
    // The input into R (540 x 360), pass 0 R into O, pass 1 O into the output.
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.width, 540);
    EXPECT_EQ(rec[0].target.height, 360);
    EXPECT_EQ(rec[1].pass, 0);
    EXPECT_EQ(rec[1].Texture("_InputTex").id, rec[0].target.id);
    EXPECT_EQ(rec[1].target.width, 540);
    EXPECT_EQ(rec[1].target.height, 360);
    EXPECT_NE(rec[1].target.id, rec[0].target.id);
    EXPECT_NEAR(rec[1].Float("_RatioWtoH"), 1081.0 / 721.0, 1e-6);
    EXPECT_NEAR(rec[1].Float("_RatioWtoH"), 1.4993, 1e-4);
    EXPECT_EQ(rec[2].pass, 1);
    EXPECT_EQ(rec[2].Texture("_InputTex").id, rec[1].target.id);
    EXPECT_EQ(rec[2].target.id, out.get());
    EXPECT_EQ(MaxDifference(ReadBack(*out), Flat(1081, 721, {30, 60, 90, 255})), 0) << "flat stays flat";
}

TEST(BoxBlurMx, APointSpreadsTheSameNumberOfPixelsBothWays) {
    // 96 x 48 (ratio 2): the horizontal radius is 0.02 I / 2 of the width, the vertical 0.02 I of the
    // height, both 0.96 I pixels; the profiles along the row and the column agree.
    auto effect = MakeLoaded("4_7_2");
    SetDouble(*effect, "_Intensity", 2);
    const Image got = RenderRoot(*effect, BrightPixelFixture(96, 48, 48, 24));
    const Reach r = ReachOf(got, 48, 24, 0);
    EXPECT_GE(r.horizontal, 2);
    EXPECT_EQ(r.horizontal, r.vertical);
    for (int d = 0; d < 8; ++d) EXPECT_NEAR(got.at(48 + d, 24, 0), got.at(48, 24 + d, 0), 1) << d;
    const Image flat = Flat(96, 48, {70, 70, 200, 255});
    EXPECT_EQ(MaxDifference(RenderRoot(*effect, flat), flat), 0);
}

}  // namespace
}  // namespace box_blur_test
