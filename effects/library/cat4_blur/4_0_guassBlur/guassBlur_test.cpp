// The 4_0_guassBlur family: the separable engines 4_0_0, 4_0_2, 4_0_7, the slider wrappers
// 4_0_1, 4_0_3, 4_0_6, 4_0_8, the channel-masked convolution 4_0_4, the unscaled engine 4_0_5
// and the edge-repeating blur 4_0_9. Pass schedules are checked on recorded draws (which pass, into
// which target, with which values); pixels on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_0_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_1_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_2_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_4_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_5_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_6_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_7_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_8_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_9_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"

namespace guass_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using F = ET::ETShaderFactory;

std::string EngineShader(const std::string& key) { return "ETEffect_" + key + "_guassBlur"; }

// ---- schema, description, version ------------------------------------------------------------

std::vector<ParamSpec> EngineParams(bool withRadius) {
    const std::vector<std::pair<std::string, std::string>> modes = {{"横", "0"}, {"竖", "1"}, {"横竖", "2"}};
    std::vector<ParamSpec> p = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖", Style::List, 0, 0, modes},
        {"_Intensity", ETParamType::Double, "1", "模糊强度 0 ～ 1", Style::Slider, 0, 1},
        {"_Iterations", ETParamType::Int, withRadius ? "5" : "1", "模糊Blit次数", Style::Slider, 0, 15},
    };
    if (withRadius) p.push_back({"_Radius", ETParamType::Double, "1", "模糊半径", Style::Slider, 0, 15});
    p.push_back({"_BlurImageSize", ETParamType::Int, "1", "缩小倍数"});
    return p;
}

std::vector<ParamSpec> WrapperParams() {
    const std::vector<std::pair<std::string, std::string>> modes = {{"横", "0"}, {"竖", "1"}, {"横竖", "2"}};
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖", Style::List, 0, 0, modes},
            {"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200}};
}

const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        {"4_0_0", &ET::ETEffect_4_0_0_guassBlur::GetEffectDescription, "<4_0_0>[高斯模糊7x7]", 20211021, EngineParams(false)},
        {"4_0_1", &ET::ETEffect_4_0_1_guassBlur::GetEffectDescription, "<4_0_1>[高斯模糊7x7]", 20211021, WrapperParams()},
        {"4_0_2", &ET::ETEffect_4_0_2_guassBlur::GetEffectDescription, "<4_0_2>[高斯模糊7x7-模糊半径]", 20211021,
         EngineParams(true)},
        {"4_0_3", &ET::ETEffect_4_0_3_guassBlur::GetEffectDescription, "<4_0_3>[高斯模糊7x7, 边缘不黑]", 20211021,
         WrapperParams()},
        {"4_0_6", &ET::ETEffect_4_0_6_guassBlur::GetEffectDescription, "<4_0_6>[高斯模糊7x7, 边缘不黑, 含撑大计算]", 20211021,
         WrapperParams()},
        {"4_0_7", &ET::ETEffect_4_0_7_guassBlur::GetEffectDescription, "<4_0_7>[对标4_0_2][高斯模糊5x5-模糊半径]", 20211021,
         EngineParams(true)},
        {"4_0_8", &ET::ETEffect_4_0_8_guassBlur::GetEffectDescription, "<4_0_8>[对标4_0_3][高斯模糊5x5]", 20211021,
         WrapperParams()},
        {"4_0_4", &ET::ETEffect_4_0_4_guassBlur::GetEffectDescription, "<4_0_4>[高斯模糊, 支持针对单个通道进行高斯模糊]",
         20220609,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_BlurSize", ETParamType::Int, "4", "高斯模糊半径", Style::Slider, 0, 7},
          {"_BlurSigma", ETParamType::Double, "3", "高斯模糊σ", Style::Slider, 0.5, 3},
          {"_Iterations", ETParamType::Int, "12", "迭代次数", Style::Slider, 1, 50},
          {"_StepSize", ETParamType::Int, "3", "采样步长", Style::Slider, 1, 10},
          {"_Channel", ETParamType::Int, "8", "通道(1:R; 2:G; 4:B; 8:A)", Style::Slider, 0, 15}}},
        {"4_0_5", &ET::ETEffect_4_0_5_guassBlur::GetEffectDescription, "<4_0_5>[高斯模糊-放大纹理]", 20220715,
         EngineParams(true)},
        {"4_0_9", &ET::ETEffect_4_0_9_guassBlur::GetEffectDescription,
         "<4_0_9>[基于4_0_3：模糊效果不变，增加“重复边缘像素”开关]", 20240909,
         {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
          {"_Intensity", ETParamType::Double, "0", "模糊强度", Style::Slider, 0, 200},
          {"_Style", ETParamType::Int, "2", "模糊方向", Style::List, 0, 0, {{"水平", "0"}, {"垂直", "1"}, {"水平和垂直", "2"}}},
          {"_Repeat", ETParamType::Int, "0", "重复边缘像素", Style::List, 0, 0, {{"关", "0"}, {"开", "1"}}}}},
    };
    return specs;
}

class GuassBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(GuassBlurSchema, IsCreatedByKeyWithItsClassSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Members, GuassBlurSchema, ::testing::ValuesIn(Specs()), KeySpecName);

// ---- the slider mapping -------------------------------------------------------------------------

TEST(GuassBlurSliderMapping, MapsTheSliderToIterationsAndIntensity) {
    // By hand from the table: v <= 50: (5, v/50); 50 < v <= 100: (10, 0.53 + 0.47 (v-50)/50);
    // above: n = round-half-even(15 + 5 (v-100)/100), intensity (n-5)/n.
    const struct { double v; int iterations; double intensity; } cases[] = {
        {0, 5, 0.0},       {25, 5, 0.5},         {50, 5, 1.0},     {51, 10, 0.5394},
        {75, 10, 0.765},   {100, 10, 1.0},       {101, 15, 10.0 / 15.0},
        {110, 16, 0.6875},  // 15.5 ties to 16
        {130, 16, 0.6875},  // 16.5 ties to 16
        {150, 18, 13.0 / 18.0},  // 17.5 ties to 18
        {190, 20, 0.75},    // 19.5 ties to 20
        {200, 20, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        const auto got = ET::ETEffect_4_0_3_guassBlur::GetIterAndIntensity(c.v);
        EXPECT_EQ(got.iterations, c.iterations);
        EXPECT_NEAR(got.intensity, c.intensity, 1e-12);
    }
}

// ---- pass schedules on recorded draws ----------------------------------------------------------

struct ScheduleCase {
    const char* name;
    const char* key;
    int outW, outH;
    int iterations;
    double intensity;
    double radius;  // 4_0_2 and 4_0_7 only
    int mode;
    int blurImageSize;
    int inW, inH;         // the input's size
    int count;            // iterations drawn, by hand
    double spreadStep;    // _IntensityTransformation of iteration 1, by hand: k x I
    int tempW, tempH;     // size of the temporaries, by hand
};
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

// The draws the schedule must make, checked against the recorder: per iteration i pass 0 when the
// mode is 0 or 2, pass 1 when it is 1 or 2; each pass reads the source first, then what the pass
// before wrote; the last pass writes the output; every other pass writes one of two temporaries
// other than the texture it reads; each draw carries the spread i x step.
void ExpectSchedule(const DrawRecorder& rec, const ScheduleCase& c, const orvik::gpu::Texture* source,
                    const orvik::gpu::Texture* output) {
    const auto draws = rec.DrawsOf(EngineShader(c.key));
    std::vector<std::pair<int, int>> want;  // (iteration, pass)
    for (int i = 1; i <= c.count; ++i) {
        if (c.mode == 0 || c.mode == 2) want.push_back({i, 0});
        if (c.mode == 1 || c.mode == 2) want.push_back({i, 1});
    }
    ASSERT_EQ(draws.size(), want.size());
    EXPECT_EQ(rec.size(), draws.size()) << "the engine draws nothing but its passes";
    const orvik::gpu::Texture* previous = source;
    for (size_t d = 0; d < draws.size(); ++d) {
        SCOPED_TRACE("draw " + std::to_string(d));
        const RecordedDraw& draw = draws[d];
        EXPECT_EQ(draw.pass, want[d].second);
        EXPECT_NEAR(draw.Float("_IntensityTransformation"), c.spreadStep * want[d].first, 1e-5 * want[d].first);
        EXPECT_EQ(draw.Texture("_InputTex").id, previous);
        if (d + 1 == draws.size()) {
            EXPECT_EQ(draw.target.id, output);
        } else {
            EXPECT_NE(draw.target.id, output);
            EXPECT_NE(draw.target.id, previous);
            EXPECT_EQ(draw.target.width, c.tempW);
            EXPECT_EQ(draw.target.height, c.tempH);
        }
        previous = draw.target.id;
    }
    const size_t temporaries = rec.CountTargetsExcept(output);
    EXPECT_EQ(temporaries, std::min<size_t>(2, draws.size() - 1)) << "two temporaries alternate";
}

class GuassBlurSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(GuassBlurSchedule, DrawsTheIterationsThroughTwoTemporariesIntoTheOutput) {
    const ScheduleCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    auto input = MakeTexture(Flat(c.inW, c.inH, {40, 80, 120, 255}));
    SetTexture(*effect, "_InputTex", input);
    SetInt(*effect, "_Iterations", c.iterations);
    SetDouble(*effect, "_Intensity", c.intensity);
    if (std::string(c.key) != "4_0_0") SetDouble(*effect, "_Radius", c.radius);
    SetInt(*effect, "_Mode", c.mode);
    SetInt(*effect, "_BlurImageSize", c.blurImageSize);
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*effect, out);
    ExpectSchedule(rec, c, input.get(), out.get());
}

// count = N + trunc((s/480 - 1) N 0.8), k = (s/480)(N/count)(R), with s the shorter output side.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurSchedule,
    ::testing::Values(
        // 1080x1920, N 5, I 1, mode 2: s/480 = 2.25, count 5 + 5 = 10, k = 2.25 x 0.5 = 1.125.
        ScheduleCase{"Engine0_1080x1920", "4_0_0", 1080, 1920, 5, 1.0, 0, 2, 1, 16, 16, 10, 1.125, 1080, 1920},
        // s = 480: count = N, k = 1.
        ScheduleCase{"Engine0_480", "4_0_0", 480, 640, 3, 0.5, 0, 2, 1, 16, 16, 3, 0.5, 480, 640},
        // s = 240, N 5: count 5 - 2 = 3, k = 0.5 x 5/3; mode 0: no vertical pass.
        ScheduleCase{"Engine0_Mode0_Count3", "4_0_0", 320, 240, 5, 1.0, 0, 0, 1, 16, 16, 3, 0.5 * 5.0 / 3.0, 320, 240},
        // mode 1 only vertical passes; reduction 2 halves the temporaries.
        ScheduleCase{"Engine0_Mode1_Reduced", "4_0_0", 480, 480, 2, 1.0, 0, 1, 2, 16, 16, 2, 1.0, 240, 240},
        // a reduction below 1 counts as 1 (the temporaries keep the output size).
        ScheduleCase{"Engine0_ReductionZero", "4_0_0", 480, 480, 2, 1.0, 0, 2, 0, 16, 16, 2, 1.0, 480, 480},
        ScheduleCase{"Engine2_ReductionNegative", "4_0_2", 480, 480, 2, 1.0, 1.0, 2, -3, 16, 16, 2, 1.0, 480, 480},
        // count 1 with mode 2: pass 0 into a temporary, pass 1 into the output; k x R = 2.
        ScheduleCase{"Engine2_Count1", "4_0_2", 480, 600, 1, 1.0, 2.0, 2, 1, 16, 16, 1, 2.0, 480, 600},
        // s = 720, N 3: 1.5 - 1 = 0.5, x 3 x 0.8 = 1.2 -> count 4; k = 1.5 x 3/4 x 1.5 = 1.6875.
        ScheduleCase{"Engine2_720", "4_0_2", 720, 1280, 3, 1.0, 1.5, 2, 1, 16, 16, 4, 1.6875, 720, 1280},
        // s = 680, N 3: (680/480 - 1) x 3 x 0.8 is 1 in exact arithmetic. In double precision
        // (4_0_0) it lands a hair above, 1.0000000000000002 -> count 4, k = 680/480 x 3/4 = 1.0625;
        // with (s/480 - 1) x N in single precision (4_0_2) a hair below -> count 3, k = 680/480.
        ScheduleCase{"Engine0_DoubleCount", "4_0_0", 680, 680, 3, 1.0, 0, 2, 1, 16, 16, 4, 1.0625, 680, 680},
        ScheduleCase{"Engine2_SingleCount", "4_0_2", 680, 680, 3, 1.0, 1.0, 2, 1, 16, 16, 3, 680.0 / 480.0, 680, 680},
        // 4_0_7 at 1080x1920, N 5, mode 1: count 10, k 1.125 x R 1.
        ScheduleCase{"Engine7_1080x1920", "4_0_7", 1080, 1920, 5, 1.0, 1.0, 1, 1, 1080, 1920, 10, 1.125, 1080, 1920},
        // 4_0_7 with a smaller input: the smaller size per axis.
        ScheduleCase{"Engine7_SmallerInput", "4_0_7", 480, 480, 1, 1.0, 1.0, 2, 1, 300, 200, 1, 1.0, 300, 200},
        ScheduleCase{"Engine7_MixedInput", "4_0_7", 480, 480, 1, 1.0, 1.0, 2, 2, 600, 100, 1, 1.0, 240, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- copies ---------------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    const char* key;
    std::function<void(ET::ETEffect&)> set;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class GuassBlurCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(GuassBlurCopies, CopyTheInputBitExactly) {
    const CopyCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    c.set(*effect);
    const Image input = GradientFixture();
    DrawRecorder rec;
    const Image got = RenderRoot(*effect, input);
    EXPECT_TRUE(got == input) << "max difference " << MaxDifference(got, input);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
}

auto Int(const char* key, int v) {
    return [=](ET::ETEffect& e) { SetInt(e, key, v); };
}
auto Double(const char* key, double v) {
    return [=](ET::ETEffect& e) { SetDouble(e, key, v); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurCopies,
    ::testing::Values(CopyCase{"Engine0_Iterations0", "4_0_0", Int("_Iterations", 0)},
                      CopyCase{"Engine0_Intensity0", "4_0_0", Double("_Intensity", 0)},
                      CopyCase{"Engine0_Mode3", "4_0_0", Int("_Mode", 3)},
                      CopyCase{"Engine0_ModeMinus1", "4_0_0", Int("_Mode", -1)},
                      CopyCase{"Engine2_Iterations0", "4_0_2", Int("_Iterations", 0)},
                      CopyCase{"Engine2_Intensity0", "4_0_2", Double("_Intensity", 0)},
                      CopyCase{"Engine2_Radius0", "4_0_2", Double("_Radius", 0)},
                      CopyCase{"Engine2_Mode3", "4_0_2", Int("_Mode", 3)},
                      CopyCase{"Engine2_ModeMinus1", "4_0_2", Int("_Mode", -1)},
                      CopyCase{"Engine7_Iterations0", "4_0_7", Int("_Iterations", 0)},
                      CopyCase{"Engine7_Intensity0", "4_0_7", Double("_Intensity", 0)},
                      CopyCase{"Engine7_Radius0", "4_0_7", Double("_Radius", 0)},
                      CopyCase{"Engine7_Mode3", "4_0_7", Int("_Mode", 3)},
                      CopyCase{"Engine7_ModeMinus1", "4_0_7", Int("_Mode", -1)},
                      CopyCase{"Wrapper1_Slider0", "4_0_1", Double("_Intensity", 0)},
                      CopyCase{"Wrapper3_Slider0", "4_0_3", Double("_Intensity", 0)},
                      CopyCase{"Wrapper6_Slider0", "4_0_6", Double("_Intensity", 0)},
                      CopyCase{"Wrapper8_Slider0", "4_0_8", Double("_Intensity", 0)},
                      CopyCase{"Wrapper3_Mode3", "4_0_3", Int("_Mode", 3)},
                      CopyCase{"Convolution4_BlurSize0", "4_0_4", Int("_BlurSize", 0)},
                      CopyCase{"Convolution4_BlurSizeNegative", "4_0_4", Int("_BlurSize", -2)},
                      CopyCase{"Engine5_Iterations0", "4_0_5", Int("_Iterations", 0)},
                      CopyCase{"Engine5_Intensity0", "4_0_5", Double("_Intensity", 0)},
                      CopyCase{"Engine5_Radius0", "4_0_5", Double("_Radius", 0)},
                      CopyCase{"Engine5_Mode3", "4_0_5", Int("_Mode", 3)},
                      CopyCase{"Repeat9_Intensity0", "4_0_9", Double("_Intensity", 0)},
                      CopyCase{"Repeat9_Intensity0_Repeat1", "4_0_9",
                               [](ET::ETEffect& e) {
                                   SetDouble(e, "_Intensity", 0);
                                   SetInt(e, "_Repeat", 1);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- wrappers: what reaches the engine ------------------------------------------------------

struct WrapperCase {
    const char* name;
    const char* key;
    double slider;
    int mode;
    const char* engine;
    int iterations;     // by hand from the mapping
    double intensity;
};
void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<ET::ETEffect> EngineOf(ET::ETEffect& wrapper) {
    if (auto* w = dynamic_cast<ET::ETEffect_4_0_1_guassBlur*>(&wrapper)) return w->GetMainEffect();
    if (auto* w = dynamic_cast<ET::ETEffect_4_0_3_guassBlur*>(&wrapper)) return w->GetMainEffect();
    if (auto* w = dynamic_cast<ET::ETEffect_4_0_6_guassBlur*>(&wrapper)) return w->GetMainEffect()->GetMainEffect();
    if (auto* w = dynamic_cast<ET::ETEffect_4_0_8_guassBlur*>(&wrapper)) return w->GetMainEffect();
    return nullptr;
}

class GuassBlurWrappers : public ::testing::TestWithParam<WrapperCase> {};

TEST_P(GuassBlurWrappers, HandTheMappedValuesToTheEngineAndDrawThroughIt) {
    const WrapperCase& c = GetParam();
    auto wrapper = MakeLoaded(c.key);
    auto engine = EngineOf(*wrapper);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->ShaderName(), c.engine);
    // A reduction left on the engine by someone else: the wrapper draws at full size.
    engine->SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, 4);
    auto input = MakeTexture(Flat(64, 48, {10, 120, 230, 255}));  // the output's size (4_0_7 takes the smaller)
    SetTexture(*wrapper, "_InputTex", input);
    SetDouble(*wrapper, "_Intensity", c.slider);
    SetInt(*wrapper, "_Mode", c.mode);
    auto out = MakeTarget(64, 48);
    DrawRecorder rec;
    RenderInto(*wrapper, out);
    const auto draws = rec.DrawsOf(c.engine);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.size(), rec.size()) << "only the engine draws; the wrapper's shader is never drawn";
    EXPECT_EQ(draws.front().Texture("_InputTex").id, input.get());
    EXPECT_EQ(draws.back().target.id, out.get());
    for (const RecordedDraw& d : draws) {
        EXPECT_EQ(d.Int("_Iterations"), c.iterations);
        EXPECT_NEAR(d.Float("_Intensity"), c.intensity, 1e-6);
        EXPECT_EQ(d.Int("_Mode"), c.mode);
        EXPECT_EQ(d.pass, c.mode == 1 ? 1 : 0) << "mode " << c.mode << " draws only its own pass";
        EXPECT_EQ(d.Int("_BlurImageSize"), 1);
        if (d.target.id != out.get()) {
            EXPECT_EQ(d.target.width, 64);
            EXPECT_EQ(d.target.height, 48);
        }
        if (std::string(c.engine) != "ETEffect_4_0_0_guassBlur") {
            EXPECT_FLOAT_EQ(d.Float("_Radius"), 1.0f) << "the engine keeps its positive initial radius";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurWrappers,
    ::testing::Values(WrapperCase{"W1_50", "4_0_1", 50, 0, "ETEffect_4_0_0_guassBlur", 5, 1.0},
                      WrapperCase{"W3_51", "4_0_3", 51, 1, "ETEffect_4_0_2_guassBlur", 10, 0.5394},
                      WrapperCase{"W6_110", "4_0_6", 110, 0, "ETEffect_4_0_2_guassBlur", 16, 0.6875},
                      WrapperCase{"W8_200", "4_0_8", 200, 1, "ETEffect_4_0_7_guassBlur", 20, 0.75}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the typed entries other effects call -----------------------------------------------------

TEST(GuassBlurSetupParams, EnginesTakeInputModeIntensityIterationsRadiusAndReduction) {
    for (const char* key : {"4_0_2", "4_0_7"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        auto input = MakeTexture(Flat(480, 480, {1, 2, 3, 255}));
        // mode 0, intensity 0.5, 3 iterations, radius 2, reduction 2 on a 480x480 output:
        // count 3, k = 1 x 1 x 2 = 2, spread of iteration i = 2 x 0.5 x i.
        if (auto* e = dynamic_cast<ET::ETEffect_4_0_2_guassBlur*>(effect.get())) e->SetupParams(input, 0, 0.5, 3, 2.0, 2);
        if (auto* e = dynamic_cast<ET::ETEffect_4_0_7_guassBlur*>(effect.get())) e->SetupParams(input, 0, 0.5, 3, 2.0, 2);
        auto out = MakeTarget(480, 480);
        DrawRecorder rec;
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        const ScheduleCase c{"", key, 480, 480, 3, 0.5, 2.0, 0, 2, 480, 480, 3, 1.0, 240, 240};
        ExpectSchedule(rec, c, input.get(), out.get());
        const auto draws = rec.DrawsOf(EngineShader(key));
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].Int("_Iterations"), 3);
        EXPECT_FLOAT_EQ(draws[0].Float("_Radius"), 2.0f);
        EXPECT_FLOAT_EQ(draws[0].Float("_Intensity"), 0.5f);
        EXPECT_EQ(draws[0].Int("_BlurImageSize"), 2);
    }
}

TEST(GuassBlurSetupParams, ASecondDrawWithoutANewInputReadsTheSameInputAgain) {
    // The passes rebind _InputTex to the temporaries; afterwards the engine's input is the
    // texture its parent gave, not a released temporary.
    for (const char* key : {"4_0_0", "4_0_2", "4_0_7"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        auto input = MakeTexture(GradientFixture());
        effect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 2);
        auto first = MakeTarget(16, 16), second = MakeTarget(16, 16);
        DrawRecorder rec;
        effect->DoBlit(0, 0, first, 0);
        const size_t perDraw = rec.size();
        effect->DoBlit(0, 0, second, 0);
        ASSERT_EQ(rec.size(), 2 * perDraw);
        EXPECT_EQ(rec[perDraw].Texture("_InputTex").id, input.get());
        EXPECT_TRUE(ReadBack(*first) == ReadBack(*second));
    }
}

TEST(GuassBlurSetupParams, Wrapper3TakesInputThenMappedIntensityThenMode) {
    auto wrapper = MakeLoadedAs<ET::ETEffect_4_0_3_guassBlur>("4_0_3");
    auto input = MakeTexture(GradientFixture());
    wrapper->SetupParams(input, 130, 1);
    auto out = MakeTarget(32, 32);
    DrawRecorder rec;
    EXPECT_EQ(wrapper->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const auto draws = rec.DrawsOf("ETEffect_4_0_2_guassBlur");
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].Texture("_InputTex").id, input.get());
    for (const RecordedDraw& d : draws) {
        EXPECT_EQ(d.pass, 1);
        EXPECT_EQ(d.Int("_Iterations"), 16);  // 16.5 ties to 16
        EXPECT_NEAR(d.Float("_Intensity"), 0.6875, 1e-6);
    }
}

// ---- canvas expansion of 4_0_6 -----------------------------------------------------------------

TEST(GuassBlurExpand, GrowsTheCanvasByTheSliderRatioRoundedUp) {
    // a = v/200, n = round-half-even(15a), ratio = 1 + n (0.1a) in single precision:
    // v 100: a 0.5, n 8 (7.5 ties to 8), ratio 1.4 -> 1080 x 1.4 = 1512, 1920 x 1.4 = 2688;
    // v 200: n 15, ratio 2.5 (a hair below in single precision) -> 2700, 4800; v 0: ratio 1.
    const struct { double v; float ratio; int w, h; } cases[] = {
        {100, 1.4f, 1512, 2688}, {200, 2.5f, 2700, 4800}, {0, 1.0f, 1080, 1920}, {20, 1.0f + 2 * 0.01f, 1102, 1959}};
    // v 20: a 0.1, n = 1.5 ties to 2, ratio 1.02 -> 1101.6 -> 1102, 1958.4 -> 1959.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        auto effect = MakeLoadedAs<ET::ETEffect_4_0_6_guassBlur>("4_0_6");
        SetDouble(*effect, "_Intensity", c.v);
        Modrel::MdExpandSizeEntity size;
        size.expandedSize = {1080, 1920};
        size.privExpandedSize = {1080, 1920};
        size.oriRenderSize = {1080, 1920};
        size.renderSize = {1080, 1920};
        EXPECT_NEAR(effect->Expand(0, size, c.v), c.ratio, 1e-6);
        const orvik::Vector2Int got = effect->Expand(0, size);
        EXPECT_EQ(got.x, c.w);
        EXPECT_EQ(got.y, c.h);
    }
}

// ---- pixels ---------------------------------------------------------------------------------

// An engine set up as a parent sets up its child, drawn straight into `out`.
std::shared_ptr<ET::ETEffect> Engine(const std::string& key, const Image& input, int mode, int colorMask = 15) {
    auto e = MakeLoaded(key);
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(input), "");
    e->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    e->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 1);
    // Spreads that reach a few pixels on small images (the engines scale to a 480-pixel frame):
    // 4_0_0 through its intensity, 4_0_2 and 4_0_7 through their radius.
    if (key == "4_0_0") {
        e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 20.0);
    } else {
        e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
        e->SetupDoubleValue(F::S_Radius, F::P_Radius, 20.0);
    }
    e->SetupIntegerValue(F::S_ColorMask, F::P_ColorMask, colorMask);
    return e;
}

Image Draw(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::RenderTexture>& out) {
    EXPECT_EQ(e.DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e.HeldTemporaryCount(), 0u);
    return ReadBack(*out);
}

class GuassBlurPixels : public ::testing::TestWithParam<const char*> {};

TEST_P(GuassBlurPixels, AFlatImageStaysFlat) {
    const Image flat = Flat(24, 24, {90, 160, 30, 200});
    auto e = Engine(GetParam(), flat, 2);
    const Image got = Draw(*e, MakeTarget(24, 24));
    EXPECT_TRUE(got == flat) << "max difference " << MaxDifference(got, flat);
}

TEST_P(GuassBlurPixels, OneBrightPixelSpreadsSymmetricallyKeepingItsTotal) {
    const int n = 33, c = 16;
    const Image input = BrightPixelFixture(n, n, c, c);
    auto e = Engine(GetParam(), input, 2);
    const Image got = Draw(*e, MakeTarget(n, n));
    EXPECT_LT(got.at(c, c, 0), 200) << "the centre gives light away";
    EXPECT_GT(got.at(c + 1, c, 0), 2);
    EXPECT_GT(got.at(c, c + 1, 0), 2);
    EXPECT_GT(got.at(c + 1, c + 1, 0), 2) << "the spread is two-dimensional";
    EXPECT_EQ(got.at(0, 0, 0), 0) << "the spread stays local";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = got.at(x, y, 0);
            ASSERT_NEAR(v, got.at(2 * c - x, y, 0), 1) << x << "," << y << " mirrored in x";
            ASSERT_NEAR(v, got.at(x, 2 * c - y, 0), 1) << x << "," << y << " mirrored in y";
            ASSERT_NEAR(v, got.at(y, x, 0), 1) << x << "," << y << " the same spread along both axes";
            ASSERT_EQ(got.at(x, y, 1), v);
            ASSERT_EQ(got.at(x, y, 3), 255);
        }
    // The total light is kept up to the rounding of each pass to 8 bits.
    EXPECT_NEAR(static_cast<double>(got.Sum(0)), 255.0, 255.0 * 0.08);
}

TEST_P(GuassBlurPixels, TheMeanIsKept) {
    // A bright block far from the borders: blurring moves light, it neither makes nor loses it.
    const Image input = MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const bool in = x >= 12 && x < 20 && y >= 11 && y < 21;
        return {in ? 200 : 0, in ? 100 : 30, in ? 50 : 0, 255};
    });
    auto e = Engine(GetParam(), input, 2);
    const Image got = Draw(*e, MakeTarget(32, 32));
    EXPECT_GT(MaxDifference(got, input), 20) << "the block's edges are blurred";
    for (int ch = 0; ch < 3; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_NEAR(static_cast<double>(got.Sum(ch)), static_cast<double>(input.Sum(ch)), input.Sum(ch) * 0.01 + 32);
    }
}

TEST_P(GuassBlurPixels, Mode0BlursAlongXOnlyAndMode1AlongYOnly) {
    const int n = 33, c = 16;
    const Image input = BrightPixelFixture(n, n, c, c);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto e = Engine(GetParam(), input, mode);
        const Image got = Draw(*e, MakeTarget(n, n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool onLine = mode == 0 ? y == c : x == c;
                if (!onLine) {
                    ASSERT_EQ(got.at(x, y, 0), 0) << x << "," << y;
                }
            }
        const int along = mode == 0 ? got.at(c + 1, c, 0) : got.at(c, c + 1, 0);
        const int mirror = mode == 0 ? got.at(c - 1, c, 0) : got.at(c, c - 1, 0);
        EXPECT_GT(along, 10);
        EXPECT_NEAR(along, mirror, 1);
    }
}

TEST_P(GuassBlurPixels, ColorMask1WritesOnlyAlpha) {
    // RGB gradient with one opaque block in a transparent field; the output starts as another
    // image. With mask 1 its RGB stay bit-exact; its alpha is that of a full-mask blur.
    const Image input = MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> {
        return {x * 10, y * 10, 100, (x >= 10 && x < 14 && y >= 9 && y < 15) ? 255 : 0};
    });
    const Image before = MakeImage(24, 24, [](int x, int y) -> std::array<int, 4> { return {200 - x, 7 * y, 33, 90}; });
    auto masked = Engine(GetParam(), input, 2, 1);
    const Image got = Draw(*masked, TargetHolding(before));
    auto full = Engine(GetParam(), input, 2, 15);
    const Image reference = Draw(*full, MakeTarget(24, 24));
    bool alphaBlurred = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(got.at(x, y, ch), before.at(x, y, ch)) << x << "," << y << " ch " << ch;
            ASSERT_EQ(got.at(x, y, 3), reference.at(x, y, 3)) << x << "," << y;
            alphaBlurred = alphaBlurred || (reference.at(x, y, 3) != 0 && reference.at(x, y, 3) != 255);
        }
    EXPECT_TRUE(alphaBlurred);
}

INSTANTIATE_TEST_SUITE_P(Engines, GuassBlurPixels, ::testing::Values("4_0_0", "4_0_2", "4_0_7"),
                         [](const auto& info) { return std::string("k") + info.param; });

// ---- whole-texel reads of a pass ----------------------------------------------------------------

// Spreads at which the bilinear taps fall on no more texels than a pass reads: the texel kernel is
// the bilinear one. Hand-computed: taps j x spread, weight w_j; a tap at fraction f puts 1 - f of
// its weight on the texel below and f on the one above. 7 taps at 0.5: the taps at +-0.5 split
// 15/64 between texels 0 and 1, those at +-1 put 6/64 on 1, those at +-1.5 split 1/64 between 1
// and 2: centre 20 + 2 x 7.5 = 35, texel 1 7.5 + 6 + 0.5 = 14, texel 2 0.5 (/64). 5 taps at 0.5:
// centre 6 + 2 x 2 = 10, texel 1 2 + 1 = 3 (/16).
TEST(GuassBlurTexelKernel, ReadsTheBilinearKernelWhenItCoversFewEnoughTexels) {
    const struct {
        int pairs;
        float spread;
        std::array<float, 3> offsets;
        std::array<double, 4> weights;
    } cases[] = {
        {3, 0.5f, {1, 2, 0}, {35.0 / 64, 14.0 / 64, 0.5 / 64, 0}},
        {3, 1.0f, {1, 2, 3}, {20.0 / 64, 15.0 / 64, 6.0 / 64, 1.0 / 64}},
        {3, 2.0f, {2, 4, 6}, {20.0 / 64, 15.0 / 64, 6.0 / 64, 1.0 / 64}},
        {2, 0.5f, {1, 0, 0}, {10.0 / 16, 3.0 / 16, 0, 0}},
        {2, 3.0f, {3, 6, 0}, {6.0 / 16, 4.0 / 16, 1.0 / 16, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pairs) + " pairs, spread " + std::to_string(c.spread));
        const ET::guass_blur::TexelKernel k = ET::guass_blur::TexelKernelOf(c.pairs, c.spread);
        EXPECT_TRUE(k.exact);
        for (std::size_t j = 0; j < 3; ++j) EXPECT_EQ(k.offsets[j], c.offsets[j]) << "pair " << j + 1;
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(k.weights[j], c.weights[j], 1e-6) << "weight " << j;
    }
}

// Elsewhere the nearest texels keep the step's variance: sum of w_j ((j s)^2 + f_j (1 - f_j)) over
// both sides. 7 taps at 1.5: (2/64) (15 x 2.25 + 6 x 9 + 20.25) + (2/64) (15 x 0.25 + 0.25) = 3.5;
// at 22.5: 1.5 x 506.25 + (2/64) (15 x 0.25 + 0.25) = 759.5; at 1.125: 1.5 x 1.265625 +
// (2/64) (15 x 0.109375 + 6 x 0.1875 + 0.234375) = 1.9921875. 5 taps at 1.5:
// (2/16) (4 x 2.25 + 9) + (2/16) (4 x 0.25) = 2.375.
TEST(GuassBlurTexelKernel, NearestTexelsKeepTheVarianceOfTheBilinearStep) {
    const struct {
        int pairs;
        float spread;
        double variance;
    } cases[] = {{3, 1.5f, 3.5}, {3, 22.5f, 759.5}, {3, 1.125f, 1.9921875}, {2, 1.5f, 2.375}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pairs) + " pairs, spread " + std::to_string(c.spread));
        const ET::guass_blur::TexelKernel k = ET::guass_blur::TexelKernelOf(c.pairs, c.spread);
        EXPECT_FALSE(k.exact);
        double total = k.weights[0], variance = 0.0, last = 0.0;
        for (int j = 1; j <= c.pairs; ++j) {
            const auto u = static_cast<std::size_t>(j);
            const double o = k.offsets[u - 1];
            EXPECT_EQ(o, std::round(o)) << "pair " << j << " reads a whole texel";
            EXPECT_GT(o, last) << "pair " << j << " lies beyond the one before";
            EXPECT_GE(k.weights[u], 0.0f);
            total += 2.0 * k.weights[u];
            variance += 2.0 * k.weights[u] * o * o;
            last = o;
        }
        EXPECT_GT(k.weights[0], 0.0f);
        EXPECT_NEAR(total, 1.0, 1e-6);
        EXPECT_NEAR(variance, c.variance, c.variance * 1e-5);
    }
}

// The texel kernel is worked out over every texel the taps cover: a spread that is not a number,
// or whose outer taps lie beyond the picture (here 40 texels wide), keeps the bilinear taps
// (keyword off); an ordinary spread on a target of the input's size reads whole texels, and a
// target of another size always resamples bilinearly.
TEST(GuassBlurTexelKernel, OnlyFiniteSpreadsWithinThePictureReadWholeTexels) {
    const auto input = MakeTexture(Flat(40, 30, {10, 20, 30, 255}));
    const auto same = MakeTarget(40, 30);
    const auto larger = MakeTarget(80, 60);
    const struct {
        float spread;
        bool sameSize;
        bool on;
    } cases[] = {
        {2.5f, true, true},
        {13.0f, true, true},  // 3 x 13 = 39: the outer taps still inside
        {14.0f, true, false},
        {1e30f, true, false},
        {std::numeric_limits<float>::quiet_NaN(), true, false},
        {std::numeric_limits<float>::infinity(), true, false},
        {2.5f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("spread " + std::to_string(c.spread) + (c.sameSize ? ", same size" : ", larger target"));
        const auto reads = ET::guass_blur::TexelReadsOf(3, c.spread, input, c.sameSize ? same : larger);
        EXPECT_EQ(reads.on, c.on);
    }
}

// 4_0_9 holds its strength as 4_0_3 does: past 2000 it counts as 2000, n = 15 + 5 x 19 = 110 passes.
TEST(GuassBlurStrengthHold, AStrengthPastTenTimesTheSliderCountsAsTenTimesIt) {
    for (const double v : {2000.0, 1e6}) {
        SCOPED_TRACE(v);
        auto e = MakeLoaded("4_0_9");
        e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, v);
        EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 110);
    }
}

// One pass of 4_0_2 or 4_0_7 on a 40x30 frame: s = 30, one iteration (N = 1, t = 0), spread
// (30 / 480) x radius = radius / 16, so radius 32 gives 2 texels and radius 8 half a texel. A
// bright pixel of 128 on black: its row (mode 0) or column (mode 1) takes 128 x the texel
// weights above at its own place, and nothing else lights up. At the left edge the taps past the
// border read the edge pixel: spread 2, 7 taps, pixel at x 0: x 0 reads it through the taps
// j = 0, -1, -2, -3 (20 + 15 + 6 + 1 = 42), x 1 and 2 through j = -1, -2, -3 (22), x 3 and 4
// through j = -2, -3 (7), x 5 and 6 through j = -3 (1) (/64).
struct TexelPassCase {
    const char* name;
    const char* key;
    int mode;
    double radius;
    int px, py;
    std::vector<std::pair<int, int>> lit;  // offset along the axis from the bright pixel, value
};

void PrintTo(const TexelPassCase& c, std::ostream* os) { *os << c.name; }

class GuassBlurTexelPass : public ::testing::TestWithParam<TexelPassCase> {};

TEST_P(GuassBlurTexelPass, PutsTheKernelAroundTheBrightPixel) {
    const TexelPassCase& c = GetParam();
    const int w = 40, h = 30;
    const Image input = MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const int v = (x == c.px && y == c.py) ? 128 : 0;
        return {v, v, v, 255};
    });
    auto e = MakeLoaded(c.key);
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(input), "");
    e->SetupIntegerValue(F::S_Mode, F::P_Mode, c.mode);
    e->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 1);
    e->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
    e->SetupDoubleValue(F::S_Radius, F::P_Radius, c.radius);
    auto out = MakeTarget(w, h);
    ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const Image got = ReadBack(*out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool onAxis = c.mode == 0 ? y == c.py : x == c.px;
            const int along = c.mode == 0 ? x - c.px : y - c.py;
            int want = 0;
            for (const auto& [offset, value] : c.lit)
                if (onAxis && offset == along) want = value;
            ASSERT_NEAR(got.at(x, y, 0), want, 1) << x << "," << y;
            ASSERT_EQ(got.at(x, y, 3), 255) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurTexelPass,
    ::testing::Values(
        TexelPassCase{"Seven_Spread2_X", "4_0_2", 0, 32.0, 9, 7, {{0, 40}, {-2, 30}, {2, 30}, {-4, 12}, {4, 12}, {-6, 2}, {6, 2}}},
        TexelPassCase{"Seven_Spread2_Y", "4_0_2", 1, 32.0, 9, 7, {{0, 40}, {-2, 30}, {2, 30}, {-4, 12}, {4, 12}, {-6, 2}, {6, 2}}},
        TexelPassCase{"Seven_SpreadHalf_X", "4_0_2", 0, 8.0, 23, 20, {{0, 70}, {-1, 28}, {1, 28}, {-2, 1}, {2, 1}}},
        TexelPassCase{"Seven_Spread2_LeftEdge", "4_0_2", 0, 32.0, 0, 12, {{0, 84}, {1, 44}, {2, 44}, {3, 14}, {4, 14}, {5, 2}, {6, 2}}},
        TexelPassCase{"Five_Spread2_Y", "4_0_7", 1, 32.0, 9, 7, {{0, 48}, {-2, 32}, {2, 32}, {-4, 8}, {4, 8}}},
        TexelPassCase{"Five_SpreadHalf_X", "4_0_7", 0, 8.0, 30, 4, {{0, 80}, {-1, 24}, {1, 24}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuassBlurColorMask, Wrapper8HandsItsColorMaskToTheEngine) {
    const Image input = GradientFixture();
    const Image before = Flat(16, 16, {5, 6, 7, 8});
    auto wrapper = MakeLoadedAs<ET::ETEffect_4_0_8_guassBlur>("4_0_8");
    wrapper->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(input), "");
    wrapper->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 200);
    wrapper->SetupIntegerValue(F::S_ColorMask, F::P_ColorMask, 1);
    auto out = TargetHolding(before);
    DrawRecorder rec;
    const Image got = Draw(*wrapper, out);
    ASSERT_FALSE(rec.DrawsOf("ETEffect_4_0_7_guassBlur").empty());
    for (const RecordedDraw& d : rec.DrawsOf("ETEffect_4_0_7_guassBlur")) EXPECT_EQ(d.Int("_ColorMask"), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(got.at(x, y, ch), before.at(x, y, ch)) << x << "," << y;
            ASSERT_NE(got.at(x, y, 3), 8) << "alpha is written";
        }
}

// ---- every key by key on two fixtures ---------------------------------------------------------

class GuassBlurEveryKey : public ::testing::TestWithParam<const char*> {};

TEST_P(GuassBlurEveryKey, BlursBothFixturesAsARootEffect) {
    const std::string key = GetParam();
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(input.w) + "x" + std::to_string(input.h));
        auto effect = MakeLoaded(key);
        const bool engine = key == "4_0_0" || key == "4_0_2" || key == "4_0_7";
        if (engine) {
            SetDouble(*effect, key == "4_0_0" ? "_Intensity" : "_Radius", 20.0);
        } else if (key == "4_0_4") {  // all channels, a spread that stays clear of the borders
            SetInt(*effect, "_Channel", 15);
            SetInt(*effect, "_Iterations", 2);
            SetInt(*effect, "_StepSize", 1);
        } else if (key == "4_0_5") {
            SetInt(*effect, "_Iterations", 2);
        } else {
            SetDouble(*effect, "_Intensity", 200);
        }
        const Image got = RenderRoot(*effect, input);
        EXPECT_GE(MaxDifference(got, input), 8) << "the output is not a copy";
        for (int ch = 0; ch < 3; ++ch)  // light is moved, not made (within the clamped borders)
            EXPECT_NEAR(static_cast<double>(got.Sum(ch)), static_cast<double>(input.Sum(ch)), input.Sum(ch) * 0.1 + 64);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, GuassBlurEveryKey, ::testing::Values("4_0_0", "4_0_1", "4_0_2", "4_0_3", "4_0_4", "4_0_5", "4_0_6",
                                                                    "4_0_7", "4_0_8", "4_0_9"),
                         [](const auto& info) { return std::string("k") + info.param; });

// 27x53, a size far from the other tests' (the pool's temporaries then match the input exactly):
// gradients, a checker and an alpha pattern.
Image ConvolutionFixture() {
    return MakeImage(27, 53, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 3 + y / 2) % 2) * 70;
        return {x * 5 + checker, y * 6 + 40 - checker / 2, 128 + checker, 255 - ((x * 7 + y * 3) % 9) * 25};
    });
}

// ---- 4_0_4: the kernel ----------------------------------------------------------------------------

TEST(GuassBlurConvolutionKernel, WeightsAreRoundedToThreeDecimals) {
    // By hand: 1 / (2 pi 9) = 0.017684 -> 0.018; x e^(-1/18) = 0.016728 -> 0.017; x e^(-2/18)
    // = 0.015824 -> 0.016. Sigma 0.5: 1 / (pi / 2) = 0.63662 -> 0.637; x e^-2 = 0.08615 -> 0.086;
    // x e^-8 = 0.000214 -> 0.
    const struct { float x, y; double sigma, weight; } cases[] = {
        {0, 0, 3, 0.018}, {1, 0, 3, 0.017}, {0, -1, 3, 0.017}, {1, 1, 3, 0.016}, {-1, 1, 3, 0.016},
        {0, 0, 0.5, 0.637}, {1, 0, 0.5, 0.086}, {2, 0, 0.5, 0.0}, {1, 1, 0.5, 0.012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " sigma " + std::to_string(c.sigma));
        EXPECT_DOUBLE_EQ(ET::ETEffect_4_0_4_guassBlur::calculateGuassWeight(c.x, c.y, c.sigma), c.weight);
    }
}

struct CoreCase {
    const char* name;
    int radius;
    double sigma;
    std::vector<double> weights;  // the 15 entries, by hand
};
void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.name; }

// A 15-entry list: `middle` centred on entry `centre`, zeros elsewhere.
std::vector<double> Padded(int first, const std::vector<double>& values) {
    std::vector<double> v(15, 0.0);
    for (size_t i = 0; i < values.size(); ++i) v[static_cast<size_t>(first) + i] = values[i];
    return v;
}

class GuassBlurConvolutionCore : public ::testing::TestWithParam<CoreCase> {};

TEST_P(GuassBlurConvolutionCore, TheRowSumsOfTheNormalisedGridReachTheShader) {
    const CoreCase& c = GetParam();
    auto effect = MakeLoadedAs<ET::ETEffect_4_0_4_guassBlur>("4_0_4");
    SetInt(*effect, "_BlurSize", c.radius);
    SetDouble(*effect, "_BlurSigma", c.sigma);
    SetInt(*effect, "_Iterations", 1);
    RenderRoot(*effect, GradientFixture());
    const std::vector<float> core = effect->GetMatFloatArray(F::P_BlurCore);
    ASSERT_EQ(core.size(), 15u);
    for (size_t k = 0; k < 15; ++k) EXPECT_NEAR(core[k], c.weights[k], 1e-6) << "entry " << k;
    double sum = 0;
    for (float w : core) sum += w;
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurConvolutionCore,
    ::testing::Values(
        // Grid 0.018 / 0.017 / 0.016, sum 0.15; rows 0.049, 0.052, 0.049.
        CoreCase{"R1_Sigma3", 1, 3.0, Padded(0, {0.049 / 0.15, 0.052 / 0.15, 0.049 / 0.15})},
        // Grid 0.637 / 0.086 / 0.012, sum 1.029; rows 0.110, 0.809, 0.110 at offsets -1..1.
        CoreCase{"R1_SigmaHalf", 1, 0.5, Padded(0, {0.110 / 1.029, 0.809 / 1.029, 0.110 / 1.029})},
        // Radius 7: the outer weights round to 0 before the normalisation, so only the rows of
        // offsets -1..1 (entries 6..8) are left.
        CoreCase{"R7_SigmaHalf", 7, 0.5, Padded(6, {0.110 / 1.029, 0.809 / 1.029, 0.110 / 1.029})},
        // Above 7 the radius is 7: the same 15 entries as radius 7, none written past them.
        CoreCase{"R9_SigmaHalf", 9, 0.5, Padded(6, {0.110 / 1.029, 0.809 / 1.029, 0.110 / 1.029})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuassBlurConvolutionCore, TheKernelFollowsANewSigma) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_0_4_guassBlur>("4_0_4");
    SetInt(*effect, "_BlurSize", 1);
    SetInt(*effect, "_Iterations", 1);
    SetDouble(*effect, "_BlurSigma", 3.0);
    RenderRoot(*effect, GradientFixture());
    EXPECT_NEAR(effect->GetMatFloatArray(F::P_BlurCore)[1], 0.052 / 0.15, 1e-6);
    SetDouble(*effect, "_BlurSigma", 0.5);
    RenderRoot(*effect, GradientFixture());
    EXPECT_NEAR(effect->GetMatFloatArray(F::P_BlurCore)[1], 0.809 / 1.029, 1e-6);
    // The grid itself: normalised, the centre 0.637 / 1.029.
    ASSERT_EQ(effect->GaussCore().size(), 3u);
    EXPECT_NEAR(effect->GaussCore()[1][1], 0.637 / 1.029, 1e-12);
    EXPECT_NEAR(effect->GaussCore()[0][2], 0.012 / 1.029, 1e-12);
}

TEST(GuassBlurConvolutionCore, ABlurSizeAbove7DrawsAsRadius7) {
    // Before the bound, radius 9 wrote 19 weights into the 15-entry array.
    const Image input = ConvolutionFixture();
    Image results[2];
    const int sizes[2] = {9, 7};
    for (int i = 0; i < 2; ++i) {
        auto effect = MakeLoadedAs<ET::ETEffect_4_0_4_guassBlur>("4_0_4");
        SetInt(*effect, "_BlurSize", sizes[i]);
        SetInt(*effect, "_Iterations", 1);
        SetInt(*effect, "_StepSize", 1);
        SetInt(*effect, "_Channel", 15);
        DrawRecorder rec;
        results[i] = RenderRoot(*effect, input);
        EXPECT_EQ(effect->CoreRadius(), 7);
        const auto draws = rec.DrawsOf("ETEffect_4_0_4_guassBlur");
        ASSERT_EQ(draws.size(), 2u);
        for (const RecordedDraw& d : draws) EXPECT_EQ(d.Int("_BlurSize"), 7);
        const std::vector<float> core = effect->GetMatFloatArray(F::P_BlurCore);
        ASSERT_EQ(core.size(), 15u);
        EXPECT_GT(core[0], 0.0f) << "sigma 3 keeps weight at offset -7";
        EXPECT_FLOAT_EQ(core[0], core[14]);
    }
    EXPECT_TRUE(results[0] == results[1]) << "max difference " << MaxDifference(results[0], results[1]);
    EXPECT_GT(MaxDifference(results[0], input), 8);
}

// ---- 4_0_4: the passes --------------------------------------------------------------------------

TEST(GuassBlurConvolutionSchedule, EachRoundDrawsAHorizontalAndAVerticalPassTheLastIntoTheOutput) {
    auto effect = MakeLoaded("4_0_4");
    auto input = MakeTexture(GradientFixture());
    SetTexture(*effect, "_InputTex", input);
    SetInt(*effect, "_BlurSize", 2);
    SetInt(*effect, "_Iterations", 3);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    RenderInto(*effect, out);
    ASSERT_EQ(rec.size(), 7u);  // the copy into T1, then 3 x (pass 0, pass 1)
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.id, input.get());
    const orvik::gpu::Texture* t1 = rec[0].target.id;
    for (size_t d = 1; d < 7; ++d) {
        SCOPED_TRACE(d);
        const RecordedDraw& draw = rec[d];
        EXPECT_EQ(draw.shader, "ETEffect_4_0_4_guassBlur");
        EXPECT_EQ(draw.pass, d % 2 == 1 ? 0 : 1);
        EXPECT_EQ(draw.Int("_BlurSize"), 2);
        EXPECT_EQ(draw.Int("_StepSize"), 3);
        EXPECT_EQ(draw.Int("_Channel"), 8);
        EXPECT_EQ(draw.Texture("_InputTex").id, rec[d - 1].target.id);
        if (d % 2 == 1) {
            EXPECT_EQ(draw.Texture("_InputTex").id, t1) << "pass 0 reads T1";
        }
        if (d == 6) {
            EXPECT_EQ(draw.target.id, out.get());
        } else if (d % 2 == 0) {
            EXPECT_EQ(draw.target.id, t1) << "pass 1 writes T1 back";
        } else {
            EXPECT_NE(draw.target.id, out.get());
        }
    }
}

TEST(GuassBlurConvolutionSchedule, NoIterationsLeaveTheOutputUnwrittenAndReportUnRender) {
    auto effect = MakeLoaded("4_0_4");
    SetTexture(*effect, "_InputTex", MakeTexture(GradientFixture()));
    SetInt(*effect, "_Iterations", 0);
    const Image before = Flat(16, 16, {5, 6, 7, 8});
    auto out = TargetHolding(before);
    DrawRecorder rec;
    EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::UnRender);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(rec.CountDrawsInto(out.get()), 0u);
    EXPECT_TRUE(rec.DrawsOf("ETEffect_4_0_4_guassBlur").empty());
    EXPECT_TRUE(ReadBack(*out) == before);
}

TEST(GuassBlurConvolutionSchedule, TheTemporariesKeepTheirSizeUntilTheRadiusChanges) {
    auto effect = MakeLoaded("4_0_4");
    SetInt(*effect, "_Iterations", 1);
    auto firstSizeOfPass0 = [&](const Image& input) {
        SetTexture(*effect, "_InputTex", MakeTexture(input));
        auto out = MakeTarget(input.w, input.h);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const auto draws = rec.DrawsOf("ETEffect_4_0_4_guassBlur");
        EXPECT_EQ(draws.size(), 2u);
        return std::make_pair(draws.at(0).target.width, draws.at(0).target.height);
    };
    // (The pool hands out a texture within 9 pixels of the size asked for; these sizes are far
    // apart.)
    EXPECT_EQ(firstSizeOfPass0(Flat(720, 1280, {1, 2, 3, 4})), std::make_pair(720, 1280));
    EXPECT_EQ(firstSizeOfPass0(Flat(1080, 1920, {1, 2, 3, 4})), std::make_pair(720, 1280)) << "the input grew alone";
    SetInt(*effect, "_BlurSize", 4);  // the default: no change
    EXPECT_EQ(firstSizeOfPass0(Flat(1080, 1920, {1, 2, 3, 4})), std::make_pair(720, 1280));
    SetInt(*effect, "_BlurSize", 3);
    EXPECT_EQ(firstSizeOfPass0(Flat(1080, 1920, {1, 2, 3, 4})), std::make_pair(1080, 1920));
}

// ---- 4_0_4: pixels against a CPU convolution ---------------------------------------------------

// One pass of the convolution on 8-bit pixels: weights w[0..2r] at offsets (j - r) x step along
// the axis, edge pixels repeated; only channels whose bit is set in `channel` (1 R, 2 G, 4 B,
// 8 A) change; the result rounded to 8 bits as the RGBA8 target stores it.
Image ConvolvePass(const Image& in, const std::vector<double>& w, int step, bool horizontal, int channel) {
    Image out = in;
    const int r = static_cast<int>(w.size() / 2);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x)
            for (int c = 0; c < 4; ++c) {
                if (!(channel & (1 << c))) continue;
                double sum = 0;
                for (int j = -r; j <= r; ++j) {
                    const int sx = horizontal ? std::clamp(x + j * step, 0, in.w - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + j * step, 0, in.h - 1);
                    sum += w[static_cast<size_t>(j + r)] * in.at(sx, sy, c);
                }
                out.at(x, y, c) = Byte(static_cast<int>(std::lround(sum)));
            }
    return out;
}

struct ChannelCase {
    const char* name;
    int channel;
    int step;
    int iterations;
};
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.name; }

class GuassBlurConvolutionPixels : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(GuassBlurConvolutionPixels, BlursTheSelectedChannelsAndKeepsTheOthersBitExactly) {
    const ChannelCase& c = GetParam();
    const Image input = ConvolutionFixture();
    auto effect = MakeLoaded("4_0_4");
    SetInt(*effect, "_BlurSize", 1);
    SetDouble(*effect, "_BlurSigma", 3.0);
    SetInt(*effect, "_Iterations", c.iterations);
    SetInt(*effect, "_StepSize", c.step);
    SetInt(*effect, "_Channel", c.channel);
    const Image got = RenderRoot(*effect, input);
    const std::vector<double> w = {0.049 / 0.15, 0.052 / 0.15, 0.049 / 0.15};  // by hand, above
    Image want = input;
    for (int i = 0; i < c.iterations; ++i)
        want = ConvolvePass(ConvolvePass(want, w, c.step, true, c.channel), w, c.step, false, c.channel);
    bool changed = false;
    for (int y = 0; y < input.h; ++y)
        for (int x = 0; x < input.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                if (c.channel & (1 << ch)) {
                    ASSERT_NEAR(got.at(x, y, ch), want.at(x, y, ch), c.iterations) << x << "," << y << " ch " << ch;
                    changed = changed || got.at(x, y, ch) != input.at(x, y, ch);
                } else {
                    ASSERT_EQ(got.at(x, y, ch), input.at(x, y, ch)) << x << "," << y << " ch " << ch;
                }
            }
    EXPECT_TRUE(changed);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuassBlurConvolutionPixels,
                         ::testing::Values(ChannelCase{"AlphaOnly", 8, 1, 1}, ChannelCase{"RedAndBlueStep2", 5, 2, 1},
                                           ChannelCase{"AllChannelsTwoRounds", 15, 3, 2},
                                           ChannelCase{"GreenOnly", 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 4_0_5: the unscaled engine ------------------------------------------------------------------

struct UnscaledCase {
    const char* name;
    int iterations;
    double radius;
    int mode;
    int blurImageSize;
    int outW, outH;
};
void PrintTo(const UnscaledCase& c, std::ostream* os) { *os << c.name; }

class GuassBlurUnscaledSchedule : public ::testing::TestWithParam<UnscaledCase> {};

TEST_P(GuassBlurUnscaledSchedule, SpreadsRadiusTimesIterationWithoutFrameScaling) {
    const UnscaledCase& c = GetParam();
    auto effect = MakeLoaded("4_0_5");
    auto input = MakeTexture(Flat(16, 16, {40, 80, 120, 255}));
    SetTexture(*effect, "_InputTex", input);
    SetInt(*effect, "_Iterations", c.iterations);
    SetDouble(*effect, "_Radius", c.radius);
    SetDouble(*effect, "_Intensity", 0.25);  // only decides whether anything is blurred
    SetInt(*effect, "_Mode", c.mode);
    SetInt(*effect, "_BlurImageSize", c.blurImageSize);
    auto out = MakeTarget(c.outW, c.outH);
    DrawRecorder rec;
    RenderInto(*effect, out);
    std::vector<std::pair<int, int>> want;  // (iteration, pass)
    for (int i = 1; i <= c.iterations; ++i) {
        if (c.mode == 0 || c.mode == 2) want.push_back({i, 0});
        if (c.mode == 1 || c.mode == 2) want.push_back({i, 1});
    }
    ASSERT_EQ(rec.size(), want.size() + 1);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.width, c.outW / c.blurImageSize);
    EXPECT_EQ(rec[0].target.height, c.outH / c.blurImageSize);
    for (size_t d = 0; d < want.size(); ++d) {
        SCOPED_TRACE(d);
        const RecordedDraw& draw = rec[d + 1];
        EXPECT_EQ(draw.pass, want[d].second);
        EXPECT_FLOAT_EQ(draw.Float("_IntensityTransformation"), static_cast<float>(c.radius) * want[d].first);
        EXPECT_EQ(draw.Texture("_InputTex").id, rec[d].target.id);
        EXPECT_NE(draw.target.id, draw.Texture("_InputTex").id);
        if (d + 1 == want.size()) {
            EXPECT_EQ(draw.target.id, out.get());
        } else {
            EXPECT_NE(draw.target.id, out.get());
            EXPECT_EQ(draw.target.width, c.outW / c.blurImageSize);
        }
    }
    EXPECT_EQ(rec.CountTargetsExcept(out.get()), std::min<size_t>(2, want.size())) << "two temporaries alternate";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurUnscaledSchedule,
    ::testing::Values(
        // Spreads 2, 2, 4, 4, 6, 6 on a 1080x1920 output (no scaling by the frame), six passes.
        UnscaledCase{"N3_R2_Mode2", 3, 2.0, 2, 1, 1080, 1920},
        UnscaledCase{"N2_R1_5_Mode0_Reduced", 2, 1.5, 0, 2, 200, 120},
        UnscaledCase{"N1_Mode1", 1, 1.0, 1, 1, 32, 32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuassBlurUnscaledExpand, GrowsTheCanvasByOnePlusTwoHundredthsOfTheRadiusPerIteration) {
    // (1 + 0.02 R)^n in single precision: defaults n 5, R 1: 1.1040807 -> 1080 x = 1192.41 ->
    // 1193, 1920 x = 2119.83 -> 2120; n 3, R 2: 1.124864 -> 1214.85 -> 1215, 2159.74 -> 2160;
    // n 0: 1.
    const struct { int n; double radius; bool defaults; float ratio; int w, h; } cases[] = {
        {5, 1.0, true, 1.1040807f, 1193, 2120}, {3, 2.0, false, 1.124864f, 1215, 2160}, {0, 3.0, false, 1.0f, 1080, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto effect = MakeLoadedAs<ET::ETEffect_4_0_5_guassBlur>("4_0_5");
        if (!c.defaults) {
            SetInt(*effect, "_Iterations", c.n);
            SetDouble(*effect, "_Radius", c.radius);
        }
        Modrel::MdExpandSizeEntity size;
        size.expandedSize = {1080, 1920};
        EXPECT_FLOAT_EQ(ET::ETEffect_4_0_5_guassBlur::Expand(0, size, c.n, static_cast<float>(c.radius)), c.ratio);
        const orvik::Vector2Int got = effect->Expand(0, size);
        EXPECT_EQ(got.x, c.w);
        EXPECT_EQ(got.y, c.h);
    }
}

TEST(GuassBlurUnscaledExpand, ComputeBlurParamScalesTheRadiusToTheEnlargedCanvas) {
    // Preview 1080x1920: s/480 = 2.25; bI 5: count = 5 + 1.25 x 5 x 0.8 = 10; r' = 2.25 x 5/10 x
    // radius 2 = 2.25; x 1200/1000 = 2.7 and x 2000/1600 = 2.8125.
    auto effect = MakeLoadedAs<ET::ETEffect_4_0_5_guassBlur>("4_0_5");
    ET::ETEffect_Ability_FPS_Struct frame;
    frame.PreviewSize = {1080, 1920};
    effect->SetFPSParameter(frame);
    Modrel::MdExpandSizeEntity size;
    size.expandedSize = {1200, 2000};
    size.renderSize = {1000, 1600};
    const auto [count, rx, ry] = effect->ComputeBlurParam(size, 5, 2.0);
    EXPECT_EQ(count, 10);
    EXPECT_NEAR(rx, 2.7, 1e-12);
    EXPECT_NEAR(ry, 2.8125, 1e-12);
}

// ---- 4_0_9: the edge-repeating blur -------------------------------------------------------------

TEST(GuassBlurRepeat, SetupParamsMapsTheSliderOntoItsOwnMaterial) {
    auto effect = MakeLoadedAs<ET::ETEffect_4_0_9_guassBlur>("4_0_9");
    auto input = MakeTexture(GradientFixture());
    effect->SetupParams(input, 130, 1, 1);
    EXPECT_EQ(effect->GetMatInteger(F::P_Iterations), 16);  // 16.5 ties to 16
    EXPECT_NEAR(effect->GetMatFloat(F::P_Intensity), 0.6875, 1e-6);
    EXPECT_EQ(effect->GetMatInteger(F::P_Style), 1);
    EXPECT_EQ(effect->GetMatInteger(F::P_Repeat), 1);
    EXPECT_EQ(effect->GetMatTexture(F::P_InputTex).get(), input.get());
}

struct RepeatCase {
    const char* name;
    double slider;
    int style, repeat;
    int count;      // iterations drawn, by hand
    double step;    // _IntensityTransformation of iteration 1, by hand
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class GuassBlurRepeatSchedule : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(GuassBlurRepeatSchedule, BlursBetweenOutputAndOneTemporaryThenComposesOrCopies) {
    const RepeatCase& c = GetParam();
    auto effect = MakeLoaded("4_0_9");
    auto input = MakeTexture(GradientFixture());
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_Intensity", c.slider);
    SetInt(*effect, "_Style", c.style);
    SetInt(*effect, "_Repeat", c.repeat);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    RenderInto(*effect, out);
    std::vector<int> passes;
    for (int i = 1; i <= c.count; ++i) {
        if (c.style % 2 == 0) passes.push_back(0);
        if (c.style >= 1) passes.push_back(1);
    }
    ASSERT_GE(rec.size(), passes.size() + 1);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.id, input.get());
    EXPECT_EQ(rec[0].target.id, out.get()) << "the input is first copied into the output";
    const orvik::gpu::Texture* written = out.get();
    const orvik::gpu::Texture* temp = nullptr;
    for (size_t d = 0; d < passes.size(); ++d) {
        SCOPED_TRACE(d);
        const RecordedDraw& draw = rec[d + 1];
        const int iteration = c.style == 2 ? static_cast<int>(d / 2) + 1 : static_cast<int>(d) + 1;
        EXPECT_EQ(draw.pass, passes[d]);
        EXPECT_NEAR(draw.Float("_IntensityTransformation"), c.step * iteration, 1e-6);
        EXPECT_EQ(draw.Texture("_InputTex").id, written);
        EXPECT_NE(draw.target.id, written);
        if (draw.target.id != out.get()) temp = draw.target.id;
        written = draw.target.id;
    }
    ASSERT_NE(temp, nullptr);
    // The unit square without an expand-size record.
    const orvik::Vector4 p1 = rec[1].Vector("_Position1"), p2 = rec[1].Vector("_Position2");
    EXPECT_EQ(p1, (orvik::Vector4{0, 0, 0, 1}));
    EXPECT_EQ(p2, (orvik::Vector4{1, 0, 1, 1}));
    std::vector<const RecordedDraw*> tail;
    for (size_t d = passes.size() + 1; d < rec.size(); ++d) tail.push_back(&rec[d]);
    if (c.repeat == 1) {
        // The blurred image must be in the temporary before pass 3 reads it.
        const bool copied = written == out.get();
        ASSERT_EQ(tail.size(), copied ? 2u : 1u);
        if (copied) {
            EXPECT_TRUE(tail[0]->isCopy());
            EXPECT_EQ(tail[0]->source.id, out.get());
            EXPECT_EQ(tail[0]->target.id, temp);
        }
        const RecordedDraw& compose = *tail.back();
        EXPECT_EQ(compose.pass, 3);
        EXPECT_EQ(compose.target.id, out.get());
        EXPECT_EQ(compose.Texture("_InputTex").id, input.get());
        EXPECT_EQ(compose.Texture("_InputTexGauss").id, temp);
    } else if (written == out.get()) {
        EXPECT_TRUE(tail.empty()) << "the last pass wrote the output";
    } else {
        ASSERT_EQ(tail.size(), 1u);
        EXPECT_TRUE(tail[0]->isCopy());
        EXPECT_EQ(tail[0]->source.id, temp);
        EXPECT_EQ(tail[0]->target.id, out.get());
    }
}

// On 16x16 the shorter side is 16: count = trunc(N + (16/480 - 1) N 0.8), k = (16/480)(N/count).
// Slider 100: N 10, I 1: 10 - 7.73 -> 2, k = 1/30 x 5 = 1/6. Slider 50: N 5, I 1: 5 - 3.87 -> 1,
// k = 1/30 x 5 = 1/6. Slider 200: N 20, I 0.75: 20 - 15.47 -> 4, k = 1/30 x 5 = 1/6, x 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuassBlurRepeatSchedule,
    ::testing::Values(RepeatCase{"Style2_Repeat1", 100, 2, 1, 2, 1.0 / 6.0},
                      RepeatCase{"Style2_NoRepeat", 100, 2, 0, 2, 1.0 / 6.0},
                      RepeatCase{"Style0_EvenCount", 100, 0, 0, 2, 1.0 / 6.0},
                      RepeatCase{"Style0_OddCount", 50, 0, 0, 1, 1.0 / 6.0},
                      RepeatCase{"Style0_OddCount_Repeat1", 50, 0, 1, 1, 1.0 / 6.0},
                      RepeatCase{"Style1_Slider200", 200, 1, 0, 4, 0.125}),
    [](const auto& info) { return std::string(info.param.name); });

// A 76x76 canvas enlarged from a 38x38 layer: the layer's rectangle is [0.25, 0.75]^2 (pixels
// 19..56); the layer holds a gradient, the margin is transparent. (76 is far from the sizes of
// the other tests, so the pool's temporary has exactly the output's size.)
constexpr int kCanvas = 76, kLo = 19, kHi = 56;

Image LayerOnEnlargedCanvas() {
    return MakeImage(kCanvas, kCanvas, [](int x, int y) -> std::array<int, 4> {
        const bool in = x >= kLo && x <= kHi && y >= kLo && y <= kHi;
        if (!in) return {0, 0, 0, 0};
        return {20 + x * 4, 30 + y * 3, ((x + y) % 3) * 70, 255};
    });
}

std::shared_ptr<Modrel::MdExpandSizeEntity> EnlargedRecord() {
    auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
    record->expandedSize = {kCanvas, kCanvas};
    record->privExpandedSize = {kCanvas, kCanvas};
    record->oriRenderSize = {kCanvas / 2, kCanvas / 2};
    record->renderSize = {kCanvas / 2, kCanvas / 2};
    return record;
}

TEST(GuassBlurRepeatPixels, OutsideTheLayerTheEdgePixelsRepeatInsideTheBlurStays) {
    const Image input = LayerOnEnlargedCanvas();
    const auto record = EnlargedRecord();
    Image blurred, repeated;
    for (int repeat : {0, 1}) {
        auto effect = MakeLoaded("4_0_9");
        effect->ExpandSize(record);
        SetDouble(*effect, "_Intensity", 200);
        SetInt(*effect, "_Repeat", repeat);
        DrawRecorder rec;
        (repeat ? repeated : blurred) = RenderRoot(*effect, input);
        const auto draws = rec.DrawsOf("ETEffect_4_0_9_guassBlur");
        ASSERT_FALSE(draws.empty());
        // 0.5 - 0.5 / 2 = 0.25 and 0.75; the shorter side is 0.5 x 76 = 38; slider 200: N 20,
        // I 0.75: trunc(20 + (38/480 - 1) x 16) = trunc(5.27) = 5 iterations of two passes,
        // k = 38/480 x 4.
        EXPECT_EQ(draws[0].Vector("_Position1"), (orvik::Vector4{0.25f, 0.25f, 0.25f, 0.75f}));
        EXPECT_EQ(draws[0].Vector("_Position2"), (orvik::Vector4{0.75f, 0.25f, 0.75f, 0.75f}));
        EXPECT_EQ(draws.size(), repeat ? 11u : 10u);
        EXPECT_NEAR(draws[0].Float("_IntensityTransformation"), 38.0 / 480.0 * 4.0 * 0.75, 1e-6);
    }
    EXPECT_GT(MaxDifference(blurred, input), 8);
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x) {
            const bool in = x >= kLo && x <= kHi && y >= kLo && y <= kHi;
            const int ex = std::clamp(x, kLo, kHi), ey = std::clamp(y, kLo, kHi);
            for (int ch = 0; ch < 4; ++ch) {
                if (in) {
                    ASSERT_EQ(repeated.at(x, y, ch), blurred.at(x, y, ch)) << x << "," << y;
                } else {
                    ASSERT_EQ(repeated.at(x, y, ch), input.at(ex, ey, ch)) << x << "," << y << " repeats " << ex << "," << ey;
                }
            }
        }
}

TEST(GuassBlurRepeatPixels, InsideAMotionTileTheWholeInputIsTheLayer) {
    auto effect = MakeLoaded("4_0_9");
    const auto record = EnlargedRecord();
    effect->ExpandSize(record);
    ET::ETEffect_Ability_FPS_Struct frame;
    frame.SPTR.MotionTileMode = 1;
    effect->SetFPSParameter(frame);
    SetDouble(*effect, "_Intensity", 100);
    DrawRecorder rec;
    RenderRoot(*effect, LayerOnEnlargedCanvas());
    const auto draws = rec.DrawsOf("ETEffect_4_0_9_guassBlur");
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].Vector("_Position1"), (orvik::Vector4{0, 0, 0, 1}));
    EXPECT_EQ(draws[0].Vector("_Position2"), (orvik::Vector4{1, 0, 1, 1}));
    // Shorter side 76: N 10: trunc(10 + (76/480 - 1) x 8) = trunc(3.27) = 3, k = 76/480 x 10/3.
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_NEAR(draws[0].Float("_IntensityTransformation"), 76.0 / 480.0 * 10.0 / 3.0, 1e-6);
}

TEST(GuassBlurRepeatExpand, GrowsTheCanvasUnlessTheEdgesRepeat) {
    // a = v / 200, n = round-half-even(15 a), ratio 1 + n (a x 0.1): v 100: n 8 (7.5 ties to 8),
    // 1.4 -> 1512 x 2688; v 200: n 15, 2.5 -> 2700 x 4800; _Repeat 1: unchanged.
    const struct { double v; int repeat; float ratio; int w, h; } cases[] = {
        {100, 0, 1.4f, 1512, 2688}, {200, 0, 2.5f, 2700, 4800}, {100, 1, 1.0f, 1080, 1920}, {0, 0, 1.0f, 1080, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " repeat " + std::to_string(c.repeat));
        auto effect = MakeLoadedAs<ET::ETEffect_4_0_9_guassBlur>("4_0_9");
        SetDouble(*effect, "_Intensity", c.v);
        SetInt(*effect, "_Repeat", c.repeat);
        Modrel::MdExpandSizeEntity size;
        size.expandedSize = {1080, 1920};
        EXPECT_FLOAT_EQ(ET::ETEffect_4_0_9_guassBlur::ExpandRatio(c.repeat, c.v), c.ratio);
        const orvik::Vector2Int got = effect->Expand(0, size);
        EXPECT_EQ(got.x, c.w);
        EXPECT_EQ(got.y, c.h);
    }
}

}  // namespace
}  // namespace guass_blur_test
