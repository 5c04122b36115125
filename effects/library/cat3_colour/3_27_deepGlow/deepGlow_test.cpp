// The deepGlow family of category 3 (3_27_0 … 3_27_5): the step schedule's worked examples, the
// schemas, the pass schedule of every version (steps, sizes, stages, temporaries, targets) as the
// draw recorder sees it, the copies, pixel checks on a flat picture and a single bright point, the
// spread of one blur step and the chain's reads of a caller's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowSchedule.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_0_deepGlow.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_1_deepGlow.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "render/ZRTempRTManager.h"

namespace deep_glow_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_deepGlow"; }

// ---- the step schedule ---------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    int shorterSide, iterations;
    std::array<int, 3> stages;
    bool scaled;
    int count;
    double stepOverB;               // b' / b
    std::array<int, 3> stageIndex;  // x'_k (scaled or not)
    std::array<int, 3> stageStep;   // clamped to the last step
};

// Hand computation: count = it + trunc((m / 480 - 1) * it * 0.8), b' / b = (m / 480) * (it / count),
// x' = trunc(X / it * count).
const ScheduleCase kSchedules[] = {
    // 1080: 8 + trunc(1.25 * 8 * 0.8 = 8) = 16; 2.25 * 0.5 = 1.125; 6 / 8 * 16 = 12, 3 / 8 * 16 = 6.
    {"m1080", 1080, 8, {6, 6, 3}, true, 16, 1.125, {12, 12, 6}, {12, 12, 6}},
    // 480: count = it, b' = b, indices unchanged.
    {"m480", 480, 8, {7, 6, 1}, true, 8, 1.0, {7, 6, 1}, {7, 6, 1}},
    // 240: 8 + trunc(-0.5 * 8 * 0.8 = -3.2) = 5; 0.5 * 1.6 = 0.8; 6 -> trunc(3.75) = 3, 3 -> trunc(1.875) = 1.
    {"m240scaled", 240, 8, {6, 6, 3}, true, 5, 0.8, {3, 3, 1}, {3, 3, 1}},
    // 240 unscaled (3_27_2): 6 and 7 beyond the last step take step 4.
    {"m240unscaled", 240, 8, {6, 7, 1}, false, 5, 0.8, {6, 7, 1}, {4, 4, 1}},
    // 720: 8 + trunc(0.5 * 8 * 0.8 = 3.2) = 11; 1.5 * 8 / 11; 6 -> trunc(8.25) = 8, 3 -> trunc(4.125) = 4.
    {"m720", 720, 8, {6, 3, 0}, true, 11, 1.5 * 8.0 / 11.0, {8, 4, 0}, {8, 4, 0}},
    // 20 with 5 iterations: 5 + trunc((20 / 480 - 1) * 5 * 0.8 = -3.83) = 2; (1 / 24) * 2.5;
    // 3 -> trunc(1.2) = 1, 1 -> trunc(0.4) = 0.
    {"m20", 20, 5, {3, 3, 1}, true, 2, 2.5 / 24.0, {1, 1, 0}, {1, 1, 0}},
};

class DeepGlowSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(DeepGlowSchedule, CountStepSizeAndStagesFollowTheWorkedExamples) {
    const ScheduleCase& c = GetParam();
    const auto s = ET::deep_glow::MakeSchedule(c.shorterSide, c.iterations, 2.0f, c.stages, c.scaled);
    EXPECT_EQ(s.count, c.count);
    EXPECT_NEAR(s.stepSize, 2.0 * c.stepOverB, 1e-5);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(s.stage[k], c.stageIndex[k]) << "stage " << k + 1;
        EXPECT_EQ(ET::deep_glow::StageStep(s.stage[k], s.count), c.stageStep[k]) << "stage " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, DeepGlowSchedule, ::testing::ValuesIn(kSchedules),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeepGlowScheduleEdges, NoIterationsGiveNoStepAndTheRatioSplitsEachStep) {
    EXPECT_EQ(ET::deep_glow::MakeSchedule(1080, 0, 1.0f, {6, 6, 3}, true).count, 0);
    EXPECT_EQ(ET::deep_glow::MakeSchedule(1080, 0, 1.0f, {6, 6, 3}, true).stepSize, 0.0f);
    // Step 2 (size 3 b') with b' = 0.5: ratio 0 -> 0 and 3, ratio 1 -> 1.5 twice, ratio 2 -> 3 and 0.
    const std::array<std::array<double, 3>, 3> cases{{{0.0, 0.0, 3.0}, {1.0, 1.5, 1.5}, {2.0, 3.0, 0.0}}};
    for (const auto& [ratio, first, second] : cases) {
        EXPECT_DOUBLE_EQ(ET::deep_glow::FirstPassSize(ratio, 2, 0.5f), first) << ratio;
        EXPECT_DOUBLE_EQ(ET::deep_glow::SecondPassSize(ratio, 2, 0.5f), second) << ratio;
    }
}

// ---- schemas, descriptions and versions ----------------------------------------------------------

ParamSpec Sl(const char* key, ETParamType t, const char* v, const char* label, double lo, double hi) {
    return {key, t, v, label, Style::Slider, lo, hi};
}
ParamSpec Pl(const char* key, ETParamType t, const char* v, const char* label) { return {key, t, v, label}; }

constexpr ETParamType D = ETParamType::Double;
constexpr ETParamType I = ETParamType::Int;
constexpr ETParamType C = ETParamType::Color;
constexpr ETParamType R = ETParamType::RetainInput;

std::vector<ParamSpec> FirstSchema() {
    return {Sl("_Threshold", D, "0.7", "阈值", 0.01, 2),
            Sl("_ThresholdSmooth", D, "0", "阈值相关", 0, 0.99),
            Pl("_InputTex", R, "null", "输入/模糊0"),
            Sl("_BlurSize", D, "0.5", "发光半径", 0, 3),
            Sl("_Iterations", I, "8", "迭代次数", 0, 10),
            Sl("_Intensity", D, "1", "intensity", 0.01, 10),
            Pl("_InputTex1", R, "null", "模糊1"),
            Sl("_X1", I, "6", "size1", 0, 7),
            Sl("_Y1", D, "1", "opacity1", 0, 1),
            Sl("_Intensity1", D, "1", "intensity1", 0.01, 10),
            Pl("_InputTex2", R, "null", "模糊2"),
            Sl("_X2", I, "3", "size2", 0, 7),
            Sl("_Y2", D, "1", "opacity2", 0, 1),
            Sl("_Intensity2", D, "1", "intensity2", 0.01, 10),
            Pl("_InputTexGlow", R, "null", "模糊3"),
            Sl("_X3", I, "0", "size3", 0, 7),
            Sl("_Y3", D, "1", "opacity3", 0, 1),
            Sl("_Intensity3", D, "1", "intensity3", 0.01, 10),
            Pl("_Style", I, "0", "发光样式"),
            Sl("_Ratio", D, "1", "宽高比", 0, 2),
            Sl("_AspectAngle", D, "0", "角度", -360, 360),
            Pl("_InputTexBottom", R, "null", "输入原图"),
            Sl("_Strength", D, "1", "发光强度", 0.01, 10),
            Sl("_SetGlowCol", I, "0", "设置发光颜色", 0, 1),
            Pl("_Color", C, "RGBA(1, 1, 1, 1)", "发光颜色"),
            Sl("_OpacityColor", D, "1", "发光颜色不透明度", 0, 1),
            Pl("_Requied4Alpha", I, "0", "Requied4Alpha"),
            Sl("_Opacity", D, "1", "混合程度", 0, 1),
            Pl("_BgColor", C, "RGBA(1, 1, 1, 1)", "背景颜色")};
}

// The later schema; `col` is the version's default column (0: 3_27_2 … 3: 3_27_5).
std::vector<ParamSpec> LaterSchema(int col) {
    auto d = [col](std::array<const char*, 4> v) { return v[static_cast<size_t>(col)]; };
    std::vector<ParamSpec> p = {
        Pl("_InputTex", R, "null", "输入/模糊0"),
        Sl("_Threshold", D, d({"0.7", "0.746", "0.746", "0.746"}), "阈值", 0.01, 2),
        Sl("_ThresholdSmooth", D, d({"0", "0.495", "0.2", "0.495"}), "阈值相关", 0, 0.99),
        Sl("_Iterations", I, d({"8", "8", "8", "5"}), "最大迭代次数", 0, 8),
        Sl("_BlurSize", D, d({"0.5", "1.5", "1", "1.5"}), "发光半径", 0.1, col == 0 ? 1 : 2),
        Sl("_Intensity", D, "1", "intensity", 0.01, 10),
        Sl("_X1", I, d({"6", "7", "6", "3"}), "第二迭代", 0, 7),
        Sl("_Y1", D, d({"1", "0.8", "1", "1"}), "opacity1", 0, 1),
        Sl("_Intensity1", D, d({"1", "0.5", "1", "1"}), "intensity1", 0.01, 10),
        Sl("_X2", I, d({"3", "6", "6", "3"}), "第三迭代", 0, 7),
        Sl("_Y2", D, d({"1", "0.86", "1", "1"}), "opacity2", 0, 1),
        Sl("_Intensity2", D, "1", "intensity2", 0.01, 10),
        Sl("_X3", I, d({"1", "6", "3", "1"}), "最小迭代", 0, 7),
        Sl("_Y3", D, d({"1", "0.6", "1", "1"}), "opacity3", 0, 1),
        Sl("_Intensity3", D, d({"1", "0.6", "1", "1"}), "intensity3", 0.01, 10),
        Sl("_Ratio", D, "1", "宽高比", 0, 2),
        Sl("_AspectAngle", D, "0", "角度", -360, 360),
        Sl("_Strength", D, d({"1", "1.5", "1.5", "1.5"}), "发光强度", 0.01, 10),
        Sl("_SetGlowCol", I, d({"0", "1", "1", "1"}), "设置发光颜色", 0, 1),
        Pl("_Color", C, "RGBA(1, 1, 1, 1)", "发光颜色"),
        Sl("_OpacityColor", D, "1", "发光颜色不透明度", 0, 1),
    };
    if (col < 3) {
        p.push_back(Pl("_Requied4Alpha", I, "0", "Requied4Alpha"));
        p.push_back(Sl("_Opacity", D, "1", "混合程度", 0, 1));
        p.push_back(Pl("_BgColor", C, "RGBA(1, 1, 1, 1)", "背景颜色"));
    }
    return p;
}

std::vector<KeySpec> RegisteredSpecs() {
    return {
        {"3_27_0", [] { return ET::ETEffect_3_27_0_deepGlow::GetEffectDescription(); }, "<3_27_0>[深度发光]",
         20220615, FirstSchema()},
        {"3_27_2", [] { return ET::ETEffect_3_27_2_deepGlow::GetEffectDescription(); },
         "<3_27_2>[深度发光][添加模糊比例]", 20221008, LaterSchema(0)},
        {"3_27_3", [] { return ET::ETEffect_3_27_3_deepGlow::GetEffectDescription(); },
         "<3_27_3>[深度发光][优化1/8视图特效级联问题]", 20221115, LaterSchema(1)},
        {"3_27_4", [] { return ET::ETEffect_3_27_4_deepGlow::GetEffectDescription(); },
         "<3_27_4>[深度发光][优化性能]", 20230222, LaterSchema(2)},
        {"3_27_5", [] { return ET::ETEffect_3_27_5_deepGlow::GetEffectDescription(); },
         "<3_27_5>[深度发光][优化性能]", 20230406, LaterSchema(3)},
    };
}

class DeepGlowSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(DeepGlowSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Keys, DeepGlowSchema, ::testing::ValuesIn(RegisteredSpecs()), KeySpecName);

TEST(DeepGlowUnregistered, Key3_27_1IsNotCreatedByKeyButItsClassHasTheFirstSchema) {
    try {
        ET::ETEffectFactory::GetEffect("3_27_1");
        ADD_FAILURE() << "3_27_1 was created by key";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "没得这种效果 key=3_27_1");
    }

    auto effect = ET::ETEffect::New<ET::ETEffect_3_27_1_deepGlow>();
    ASSERT_TRUE(effect->LoadEffectAsync("").GetResult());
    EXPECT_EQ(effect->ShaderName(), "ETEffect_3_27_1_deepGlow");
    EXPECT_EQ(effect->EffectName(), "3_27_1");
    EXPECT_EQ(effect->GetVersion(), 20220615);
    EXPECT_EQ(ET::ETEffect_3_27_1_deepGlow::GetEffectDescription(), "<3_27_1>[深度发光]");
    const auto& schema = effect->OrgParameters();
    const auto want = FirstSchema();
    ASSERT_EQ(schema.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(schema[i]->paramKey, want[i].key);
        EXPECT_EQ(schema[i]->paramType, want[i].type) << want[i].key;
        EXPECT_EQ(ET::ParamValueToString(schema[i]->paramValue), want[i].value) << want[i].key;
        EXPECT_EQ(schema[i]->paramDesc, want[i].label) << want[i].key;
    }

    // Its canvas expansion is not implemented; its linear interpolation: (4 - 1) / 4 * 10 + 1 / 4 * 30 = 15.
    Modrel::MdExpandSizeEntity size;
    EXPECT_THROW(effect->Expand(0, size), std::logic_error);
    EXPECT_DOUBLE_EQ(ET::ETEffect_3_27_1_deepGlow::LinerLerp(1, 0, 10, 4, 30), 15.0);
    EXPECT_EQ(effect->edgeSmoothIntensity, 0.0);
}

// ---- rendering helpers ---------------------------------------------------------------------------

using Value = std::pair<const char*, std::variant<double, std::int32_t>>;

void Apply(ET::ETEffect& e, const std::vector<Value>& values) {
    for (const auto& [key, v] : values) {
        if (std::holds_alternative<double>(v)) SetDouble(e, key, std::get<double>(v));
        else SetInt(e, key, std::get<std::int32_t>(v));
    }
}

// Effect temporaries the pool holds or held since the start of the test (held or released).
int EffectTexturesInPool() {
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int n = 0;
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1)) ++n;
    return n;
}

struct Rendered {
    Image out;
    std::vector<RecordedDraw> draws;
    const orvik::gpu::Texture* input = nullptr;
    const orvik::gpu::Texture* output = nullptr;
};

// The first versions declare their stage and picture textures as parameters, so a host layer
// feeds them a texture too (the render replaces them with its own).
void FeedDeclaredTextures(ET::ETEffect& e) {
    if (e.EffectName() != "3_27_0" && e.EffectName() != "3_27_1") return;
    static const auto black = MakeTexture(Flat(1, 1, {0, 0, 0, 255}));
    for (const char* key : {"_InputTex1", "_InputTex2", "_InputTexGlow", "_InputTexBottom"}) SetTexture(e, key, black);
}

std::shared_ptr<ET::ETEffect> MakeGlow(const std::string& key) {
    auto e = MakeLoaded(key);
    FeedDeclaredTextures(*e);
    return e;
}

std::shared_ptr<ET::ETEffect_3_27_1_deepGlow> MakeUnregistered() {
    auto e = ET::ETEffect::New<ET::ETEffect_3_27_1_deepGlow>();
    if (!e->LoadEffectAsync("").GetResult()) throw std::runtime_error("could not load 3_27_1");
    FeedDeclaredTextures(*e);
    return e;
}

// One root render of `effect` with `input` into a new w x h target, recorded and read back.
Rendered RenderRecorded(ET::ETEffect& effect, const Image& input, int w, int h) {
    auto tex = MakeTexture(input);
    SetTexture(effect, "_InputTex", tex);
    auto out = MakeTarget(w, h);
    Rendered r;
    {
        DrawRecorder rec;
        RenderInto(effect, out);
        r.draws = rec.Draws();
    }
    r.out = ReadBack(*out);
    r.input = tex.get();
    r.output = out.get();
    return r;
}

Image RenderRecordedOut(ET::ETEffect& effect, const Image& input) {
    return RenderRecorded(effect, input, input.w, input.h).out;
}

std::vector<RecordedDraw> PassDraws(const Rendered& r, int pass) {
    std::vector<RecordedDraw> d;
    for (const auto& x : r.draws)
        if (!x.isCopy() && x.pass == pass) d.push_back(x);
    return d;
}

// The distinct targets other than the output, in order of first use.
std::vector<orvik::gpu::RecordedTexture> TemporaryTargets(const Rendered& r) {
    std::vector<orvik::gpu::RecordedTexture> t;
    for (const auto& d : r.draws)
        if (d.target.id != r.output &&
            std::none_of(t.begin(), t.end(), [&](const auto& x) { return x.id == d.target.id; }))
            t.push_back(d.target);
    return t;
}

// ---- the pass schedule of every version ----------------------------------------------------------

struct StageCopy {
    int afterStep;  // the copy follows the second blur pass of this step
    int stage;      // 1, 2 or 3
};

struct ChainCase {
    const char* name;
    const char* key;
    int inW, inH, outW, outH;
    std::vector<Value> values;
    int count;
    double stepSize;     // b' by hand
    double ratio;        // pass 1 gets ratio * s_i, pass 2 (2 - ratio) * s_i (3_27_0: 1 and 1)
    std::vector<StageCopy> copies;
    int temporaries, tempW, tempH;
    bool firstPassIntoOutput;  // 3_27_4: each step's first blur pass draws into the output
};

const ChainCase kChains[] = {
    // 3_27_4, 1920 x 1080 with its defaults (b 1, 8 iterations, X 6, 6, 3): 16 steps, b' 1.125,
    // stages at steps 12, 12 and 6; four pool textures of the output's size.
    {"v4_1080", "3_27_4", 32, 18, 1920, 1080, {}, 16, 1.125, 1.0, {{6, 3}, {12, 2}, {12, 1}}, 4, 1920, 1080, true},
    // 3_27_4, shorter side 240: 5 steps, b' = 0.8 b; stage 6 -> 3, stage 3 -> 1.
    {"v4_240", "3_27_4", 16, 12, 320, 240, {}, 5, 0.8, 1.0, {{1, 3}, {3, 2}, {3, 1}}, 4, 320, 240, true},
    // 3_27_4, shorter side 720: 11 steps, b' = 1.5 * 8 / 11; stages 8, 8, 4.
    {"v4_720", "3_27_4", 16, 16, 720, 720, {}, 11, 1.5 * 8.0 / 11.0, 1.0, {{4, 3}, {8, 2}, {8, 1}}, 4, 720, 720, true},
    // 3_27_2, shorter side 240 (b 0.5, X 6, 3, 1 unscaled): 5 steps, b' = 0.4; stage 6 is clamped
    // to step 4; five textures of the input's size.
    {"v2_240", "3_27_2", 24, 24, 240, 240, {}, 5, 0.4, 1.0, {{1, 3}, {3, 2}, {4, 1}}, 5, 24, 24, false},
    // 3_27_2 with _X1 7 beyond the last step and _Ratio 0.5.
    {"v2_240_x7", "3_27_2", 24, 24, 240, 240, {{"_X1", 7}, {"_Ratio", 0.5}}, 5, 0.4, 0.5, {{1, 3}, {3, 2}, {4, 1}}, 5, 24, 24, false},
    // 3_27_3 at 480 (b 1.5, X 7, 6, 6 scaled by 8 / 8): 8 steps, b' = b.
    {"v3_480", "3_27_3", 20, 20, 480, 480, {}, 8, 1.5, 1.0, {{6, 3}, {6, 2}, {7, 1}}, 5, 20, 20, false},
    // 3_27_5, input 40 x 30 into 50 x 20 (b 1.5, 5 iterations, X 3, 3, 1): working size
    // trunc(40 * 0.67) x trunc(20 * 0.67) = 26 x 13; 2 steps, b' = 1.5 * 2.5 / 24; stages 1, 1, 0.
    {"v5_reduced", "3_27_5", 40, 30, 50, 20, {}, 2, 1.5 * 2.5 / 24.0, 1.0, {{0, 3}, {1, 2}, {1, 1}}, 5, 26, 13, false},
    // 3_27_0 at 240 (b 0.5, X 6, 3, 0 unscaled): 5 steps, b' = 0.4, both passes of step i at
    // 0.4 (i + 1) whatever _Ratio says; pass 3 into U, pass 4 into the output.
    {"v0_240", "3_27_0", 24, 24, 240, 240, {{"_Ratio", 0.25}}, 5, 0.4, 1.0, {{0, 3}, {3, 2}, {4, 1}}, 5, 24, 24, false},
};

class DeepGlowChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(DeepGlowChain, StepsSizesStagesAndTemporariesFollowTheSchedule) {
    const ChainCase& c = GetParam();
    auto effect = MakeGlow(c.key);
    Apply(*effect, c.values);
    const Rendered r = RenderRecorded(*effect, Flat(c.inW, c.inH, {90, 160, 220, 255}), c.outW, c.outH);
    const bool first = std::string(c.key) == "3_27_0";

    // Every pass of the own shader; no pass reads the texture it writes.
    for (const auto& d : r.draws) {
        if (d.isCopy()) continue;
        EXPECT_EQ(d.shader, ShaderOf(c.key));
        for (const auto& [name, t] : d.textures) EXPECT_NE(t.id, d.target.id) << "pass " << d.pass << " reads " << name;
    }

    // Pass 0 once into T, then count steps, then the composition.
    const auto p0 = PassDraws(r, 0), p1 = PassDraws(r, 1), p2 = PassDraws(r, 2), p3 = PassDraws(r, 3);
    ASSERT_EQ(p0.size(), 1u);
    ASSERT_EQ(p1.size(), static_cast<size_t>(c.count));
    ASSERT_EQ(p2.size(), static_cast<size_t>(c.count));
    ASSERT_EQ(p3.size(), 1u);
    const auto* T = p0[0].target.id;
    EXPECT_EQ(p0[0].target.width, c.tempW);
    EXPECT_EQ(p0[0].target.height, c.tempH);
    EXPECT_EQ(p0[0].Texture("_InputTex").id, r.input);
    for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const double s = (i + 1) * c.stepSize;
        const double want1 = first ? s : c.ratio * s;
        const double want2 = first ? s : (2.0 - c.ratio) * s;
        EXPECT_NEAR(p1[static_cast<size_t>(i)].Float("_BlurSize"), want1, 1e-4);
        EXPECT_NEAR(p2[static_cast<size_t>(i)].Float("_BlurSize"), want2, 1e-4);
        EXPECT_EQ(p1[static_cast<size_t>(i)].Texture("_InputTex").id, T);
        if (c.firstPassIntoOutput) EXPECT_EQ(p1[static_cast<size_t>(i)].target.id, r.output);
        else EXPECT_NE(p1[static_cast<size_t>(i)].target.id, r.output);
        EXPECT_EQ(p2[static_cast<size_t>(i)].Texture("_InputTex").id, p1[static_cast<size_t>(i)].target.id);
        EXPECT_EQ(p2[static_cast<size_t>(i)].target.id, T);
    }

    // The stage copies: T into the stage texture after the right step, in the order S3, S2, S1.
    std::vector<StageCopy> copies;
    std::vector<const orvik::gpu::Texture*> copyTargets;
    int stepsDone = 0;
    for (const auto& d : r.draws) {
        if (!d.isCopy()) {
            if (d.pass == 2) ++stepsDone;
            continue;
        }
        EXPECT_EQ(d.source.id, T);
        copies.push_back({stepsDone - 1, 0});
        copyTargets.push_back(d.target.id);
    }
    ASSERT_EQ(copies.size(), c.copies.size());
    const auto& compose = p3[0];
    for (size_t k = 0; k < copies.size(); ++k) {
        EXPECT_EQ(copies[k].afterStep, c.copies[k].afterStep) << "copy " << k;
        const char* key = c.copies[k].stage == 1 ? "_InputTex1" : c.copies[k].stage == 2 ? "_InputTex2" : "_InputTexGlow";
        EXPECT_EQ(copyTargets[k], compose.Texture(key).id) << "copy " << k << " should fill " << key;
    }
    EXPECT_EQ(compose.Texture("_InputTex").id, T);
    EXPECT_EQ(compose.Texture("_InputTexBottom").id, r.input);

    // The temporaries: how many and their size.
    const auto temps = TemporaryTargets(r);
    EXPECT_EQ(static_cast<int>(temps.size()), c.temporaries);
    for (const auto& t : temps) {
        EXPECT_EQ(t.width, c.tempW);
        EXPECT_EQ(t.height, c.tempH);
    }
    // The last draw writes the output: pass 3, or for the first version pass 4 from pass 3's U.
    ASSERT_FALSE(r.draws.empty());
    EXPECT_EQ(r.draws.back().target.id, r.output);
    if (first) {
        EXPECT_EQ(r.draws.back().pass, 4);
        EXPECT_NE(compose.target.id, r.output);
        EXPECT_EQ(r.draws.back().Texture("_InputTex").id, compose.target.id);
    } else {
        EXPECT_EQ(r.draws.back().pass, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, DeepGlowChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeepGlowReduced, WorkingAspectAndAngleInRadiansReachPassZero) {
    auto effect = MakeGlow("3_27_5");
    SetDouble(*effect, "_AspectAngle", 30.0);
    const Rendered r = RenderRecorded(*effect, Flat(40, 30, {90, 160, 220, 255}), 50, 20);
    const auto p0 = PassDraws(r, 0);
    ASSERT_EQ(p0.size(), 1u);
    EXPECT_NEAR(p0[0].Float("_AspectAngle"), 30.0 * 3.14159265358979 / 180.0, 1e-6);
    EXPECT_NEAR(p0[0].Float("_RatioWtoH"), 26.0 / 13.0, 1e-6);
    for (const auto& d : PassDraws(r, 1)) EXPECT_NEAR(d.Float("_AspectAngle"), 0.5235988, 1e-6);
}

TEST(DeepGlowRatio, TheRatioSplitsEachStepBetweenItsTwoPasses) {
    // Shorter side 480, 2 iterations, b 1: steps of 1 and 2.
    const std::array<double, 3> ratios{0.0, 1.0, 2.0};
    for (double ratio : ratios) {
        SCOPED_TRACE(ratio);
        auto effect = MakeGlow("3_27_4");
        Apply(*effect, {{"_Iterations", 2}, {"_BlurSize", 1.0}, {"_Ratio", ratio}});
        const Rendered r = RenderRecorded(*effect, Flat(8, 8, {250, 250, 250, 255}), 480, 480);
        const auto p1 = PassDraws(r, 1), p2 = PassDraws(r, 2);
        ASSERT_EQ(p1.size(), 2u);
        ASSERT_EQ(p2.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(p1[static_cast<size_t>(i)].Float("_BlurSize"), ratio * (i + 1), 1e-6);
            EXPECT_NEAR(p2[static_cast<size_t>(i)].Float("_BlurSize"), (2.0 - ratio) * (i + 1), 1e-6);
        }
    }
}

// ---- copies and the first versions' path without steps ------------------------------------------

struct CopyCase {
    const char* key;
    Value value;
};

class DeepGlowCopies : public ::testing::TestWithParam<CopyCase> {};

TEST_P(DeepGlowCopies, CopyTheInputExactlyWithoutATemporary) {
    const CopyCase& c = GetParam();
    auto effect = MakeGlow(c.key);
    Apply(*effect, {c.value});
    const Image in = GradientFixture();
    const Rendered r = RenderRecorded(*effect, in, in.w, in.h);
    EXPECT_EQ(r.out, in);
    ASSERT_EQ(r.draws.size(), 1u);
    EXPECT_TRUE(r.draws[0].isCopy());
    EXPECT_EQ(r.draws[0].source.id, r.input);
    EXPECT_EQ(r.draws[0].target.id, r.output);
    EXPECT_EQ(EffectTexturesInPool(), 0);
}

const CopyCase kCopies[] = {
    {"3_27_2", {"_BlurSize", 0.0}}, {"3_27_3", {"_BlurSize", 0.0}}, {"3_27_4", {"_BlurSize", 0.0}},
    {"3_27_5", {"_BlurSize", 0.0}}, {"3_27_2", {"_Iterations", 0}}, {"3_27_3", {"_Iterations", 0}},
    {"3_27_4", {"_Iterations", 0}}, {"3_27_5", {"_Iterations", 0}},
};

INSTANTIATE_TEST_SUITE_P(NoStepOrNoSize, DeepGlowCopies, ::testing::ValuesIn(kCopies), [](const auto& info) {
    return std::string("k") + info.param.key + info.param.value.first;
});

// The glow source of the first versions by hand: luminance 0.299 r + 0.587 g + 0.114 b at or
// above the threshold (no softness) keeps the pixel, premultiplied by its alpha; else 0.
Image SourceByHand(const Image& in, double threshold) {
    Image want = in;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double r = in.at(x, y, 0) / 255.0, g = in.at(x, y, 1) / 255.0, b = in.at(x, y, 2) / 255.0;
            const double a = in.at(x, y, 3) / 255.0;
            const double w = 0.299 * r + 0.587 * g + 0.114 * b >= threshold ? 1.0 : 0.0;
            for (int k = 0; k < 3; ++k) want.at(x, y, k) = Byte(static_cast<int>(std::lround(in.at(x, y, k) * a * w)));
            want.at(x, y, 3) = Byte(static_cast<int>(std::lround(a * w * 255.0)));
        }
    return want;
}

// Pixels whose luminance lies within 0.01 of the threshold are left out (either side is right).
int CompareAwayFromThreshold(const Image& got, const Image& want, const Image& in, double threshold, int* glowing) {
    int worst = 0;
    *glowing = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double l = (0.299 * in.at(x, y, 0) + 0.587 * in.at(x, y, 1) + 0.114 * in.at(x, y, 2)) / 255.0;
            if (std::abs(l - threshold) < 0.01) continue;
            if (l > threshold) ++*glowing;
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(got.at(x, y, k)) - int(want.at(x, y, k))));
        }
    return worst;
}

struct FirstNoStepCase {
    const char* name;
    Value value;
};

class DeepGlowFirstNoStep : public ::testing::TestWithParam<FirstNoStepCase> {};

TEST_P(DeepGlowFirstNoStep, DrawsPassZeroTwiceThenPassFourGivingTheGlowSource) {
    for (const bool unregistered : {false, true}) {
        SCOPED_TRACE(unregistered ? "3_27_1" : "3_27_0");
        std::shared_ptr<ET::ETEffect> effect;
        if (unregistered) {
            effect = MakeUnregistered();
        } else {
            effect = MakeGlow("3_27_0");
        }
        Apply(*effect, {GetParam().value});
        const Image in = GradientFixture();
        const Rendered r = RenderRecorded(*effect, in, in.w, in.h);
        ASSERT_EQ(r.draws.size(), 3u);
        EXPECT_EQ(r.draws[0].pass, 0);
        EXPECT_EQ(r.draws[1].pass, 0);
        EXPECT_EQ(r.draws[2].pass, 4);
        EXPECT_NE(r.draws[0].target.id, r.draws[1].target.id);
        EXPECT_EQ(r.draws[1].Texture("_InputTex").id, r.input);
        EXPECT_EQ(r.draws[2].Texture("_InputTex").id, r.draws[1].target.id);
        EXPECT_EQ(r.draws[2].target.id, r.output);
        if (unregistered) { EXPECT_EQ(r.draws[2].Float("_SmoothIntensity"), 0.0f); }
        int glowing = 0;
        EXPECT_LE(CompareAwayFromThreshold(r.out, SourceByHand(in, 0.7), in, 0.7, &glowing), 1);
        EXPECT_GT(glowing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepGlowFirstNoStep,
                         ::testing::Values(FirstNoStepCase{"size0", {"_BlurSize", 0.0}},
                                           FirstNoStepCase{"iterations0", {"_Iterations", 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeepGlowFirst, Unregistered3_27_1HandsItsEdgeSmoothingToPassFour) {
    auto effect = MakeUnregistered();
    effect->edgeSmoothIntensity = 0.375;
    const Rendered r = RenderRecorded(*effect, Flat(24, 24, {250, 240, 230, 255}), 240, 240);
    ASSERT_FALSE(r.draws.empty());
    EXPECT_EQ(r.draws.back().pass, 4);
    EXPECT_EQ(r.draws.back().Float("_SmoothIntensity"), 0.375f);
    EXPECT_EQ(PassDraws(r, 2).size(), 5u);  // renders as 3_27_0: 5 steps at a shorter side of 240
}

// ---- pixels: flat pictures and a bright point ----------------------------------------------------

const char* const kKeys[] = {"3_27_0", "3_27_2", "3_27_3", "3_27_4", "3_27_5"};

class DeepGlowPixels : public ::testing::TestWithParam<const char*> {};

TEST_P(DeepGlowPixels, AFlatPictureStaysFlat) {
    // Dark (luminance 0.125, below every version's threshold and soft edge): unchanged.
    const Image dark = Flat(64, 64, {40, 30, 20, 255});
    auto effect = MakeGlow(GetParam());
    EXPECT_EQ(RenderRecordedOut(*effect, dark), dark);

    // Bright (luminance 0.80): one colour everywhere, brighter than the picture.
    const Image bright = Flat(64, 64, {230, 200, 150, 255});
    const Image got = RenderRecordedOut(*MakeGlow(GetParam()), bright);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(got.at(x, y, k), got.at(0, 0, k)) << x << "," << y << " channel " << k;
    for (int k = 0; k < 3; ++k) EXPECT_GE(got.at(0, 0, k), bright.at(0, 0, k)) << k;
    EXPECT_GT(got.Sum(0) + got.Sum(1) + got.Sum(2), bright.Sum(0) + bright.Sum(1) + bright.Sum(2));
    EXPECT_EQ(got.at(0, 0, 3), 255);
}

TEST_P(DeepGlowPixels, ABrightPointGlowsSymmetrically) {
    // 33 x 33 black with a white centre; a large size so that the three steps of a 33-pixel
    // output reach a few pixels.
    const Image point = BrightPixelFixture(33, 33, 16, 16);
    auto effect = MakeGlow(GetParam());
    SetDouble(*effect, "_BlurSize", 8.0);
    const Image got = RenderRecordedOut(*effect, point);
    auto v = [&](int x, int y) { return int(got.at(x, y, 0)); };
    EXPECT_EQ(v(16, 16), 255);
    EXPECT_GT(v(17, 16), 0);
    EXPECT_GT(v(18, 16), 0);
    EXPECT_GT(v(16, 18), 0);
    EXPECT_GT(v(17, 16), v(22, 16));
    EXPECT_EQ(v(0, 0), 0);
    int mirror = 0, transpose = 0;
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x)
            for (int k = 0; k < 3; ++k) {
                mirror = std::max(mirror, std::abs(int(got.at(x, y, k)) - int(got.at(32 - x, y, k))));
                mirror = std::max(mirror, std::abs(int(got.at(x, y, k)) - int(got.at(x, 32 - y, k))));
                transpose = std::max(transpose, std::abs(int(got.at(x, y, k)) - int(got.at(y, x, k))));
            }
    EXPECT_LE(mirror, 1);
    EXPECT_LE(transpose, 6);  // the two axes blur alike (8-bit rounding between the passes)
    // White glow on black: grey.
    for (int x = 0; x < 33; ++x) {
        EXPECT_NEAR(got.at(x, 16, 1), got.at(x, 16, 0), 1);
        EXPECT_NEAR(got.at(x, 16, 2), got.at(x, 16, 0), 1);
    }
}

TEST_P(DeepGlowPixels, TwoRendersGiveTheSamePicture) {
    auto effect = MakeGlow(GetParam());
    SetDouble(*effect, "_BlurSize", 4.0);
    const Image in = GradientFixture();
    const Rendered a = RenderRecorded(*effect, in, in.w, in.h);
    const Rendered b = RenderRecorded(*effect, in, in.w, in.h);
    EXPECT_EQ(a.out, b.out);
    ASSERT_EQ(a.draws.size(), b.draws.size());
    for (size_t i = 0; i < a.draws.size(); ++i) {
        EXPECT_EQ(a.draws[i].pass, b.draws[i].pass);
        EXPECT_EQ(a.draws[i].floats, b.draws[i].floats) << "draw " << i;
    }
    EXPECT_NE(MaxDifference(a.out, in), 0);  // not a copy
}

// A flat grey g (luminance g / 255) with each version's defaults, by hand: the source weight w =
// smoothstep(threshold - softness, threshold, luminance) (a step without softness), the source
// (tinted white: the luminance) premultiplied, stored in 8 bits; the output adds the stored source
// times (intensity + the stages' opacity x intensity) x strength to the picture.
//   3_27_0, 3_27_2: threshold 0.7, no softness: greys 100 and 150 stay.
//   3_27_3: 0.746 / 0.495, weight 2.62, strength 1.5: grey 100 -> w 0.1975, source 20, 100 + 78.6
//           = 179; grey 150 -> w 0.7594, source 114: saturates at 255.
//   3_27_4: 0.746 / 0.2, weight 4, strength 1.5: grey 100 is below 0.546 and stays; grey 150 ->
//           w 0.1138, source 17, 150 + 102 = 252.
//   3_27_5: 0.746 / 0.495, weight 4, strength 1.5: grey 100 -> source 20, 100 + 120 = 220; 150 -> 255.
struct GreyCase {
    const char* key;
    int grey100, grey150;
};

class DeepGlowGrey : public ::testing::TestWithParam<GreyCase> {};

TEST_P(DeepGlowGrey, AFlatGreyGetsTheGlowOfItsLuminance) {
    const GreyCase& c = GetParam();
    for (const auto& [grey, want] : {std::pair{100, c.grey100}, std::pair{150, c.grey150}}) {
        SCOPED_TRACE(grey);
        const Image got = RenderRecordedOut(*MakeGlow(c.key), Flat(32, 32, {grey, grey, grey, 255}));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(7, 9, k), want, 1) << "channel " << k;
        EXPECT_EQ(got.at(7, 9, 3), 255);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DeepGlowGrey,
                         ::testing::Values(GreyCase{"3_27_0", 100, 150}, GreyCase{"3_27_2", 100, 150},
                                           GreyCase{"3_27_3", 179, 255}, GreyCase{"3_27_4", 100, 252},
                                           GreyCase{"3_27_5", 220, 255}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

// 3_27_4's composition keys on a flat grey 150 (source weight 0.1138 as above), by hand:
//   opaque: source 17 per channel, glow 6 x 17 = 102.
//   alpha 128 (0.502): source alpha 0.0571 -> 15, colour 0.588 x 0.0571 -> 9; glow 54, alpha 90.
//   - keeping the picture's alpha (_Requied4Alpha 0): 150 + 54 = 204, alpha 128;
//   - _Opacity 0.5: 150 + 27 = 177;
//   - _Requied4Alpha 1 over a transparent _BgColor: alpha 0.502 + 0.353 x 0.498 = 0.678 (173),
//     colour (0.588 x 0.502 + 0.212) / 0.678 = 0.748 (191);
//   - _Requied4Alpha 1 over the white default: alpha 255, colour 0.748 x 0.678 + 0.322 = 0.829 (211);
//   - tinted red (_Color 1, 0, 0): the source is (luminance, 0, 0): 150 + 102, 150, 150.
struct ComposeCase {
    const char* name;
    int alpha;
    std::vector<ET::ETEffectParamEntityPtr> params;
    std::array<int, 4> want;
};

ET::ETEffectParamEntityPtr ColorParam(const char* key, orvik::Color c) { return Param(key, ETParamType::Color, c); }

class DeepGlowCompose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(DeepGlowCompose, AlphaOpacityBackgroundAndTintFollowTheirKeys) {
    const ComposeCase& c = GetParam();
    auto effect = MakeGlow("3_27_4");
    for (const auto& p : c.params) effect->UpdateEffectParameterAsync(p);
    const Image got = RenderRecordedOut(*effect, Flat(32, 32, {150, 150, 150, c.alpha}));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.at(11, 5, k), c.want[static_cast<size_t>(k)], 2) << "channel " << k;
}

std::vector<ComposeCase> ComposeCases() {
    return {
        {"keepsPictureAlpha", 128, {}, {204, 204, 204, 128}},
        {"halfOpacity", 128, {Param("_Opacity", ETParamType::Double, 0.5)}, {177, 177, 177, 128}},
        {"glowAlphaOverTransparent", 128,
         {Param("_Requied4Alpha", ETParamType::Int, 1), ColorParam("_BgColor", orvik::Color(0, 0, 0, 0))},
         {191, 191, 191, 173}},
        {"glowAlphaOverWhite", 128, {Param("_Requied4Alpha", ETParamType::Int, 1)}, {211, 211, 211, 255}},
        {"tintedRed", 255, {ColorParam("_Color", orvik::Color(1, 0, 0, 1))}, {252, 150, 150, 255}},
    };
}

INSTANTIATE_TEST_SUITE_P(Keys, DeepGlowCompose, ::testing::ValuesIn(ComposeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// _Ratio 0 leaves the first pass of every step without size, so the glow spreads only across the
// axis: vertically at _AspectAngle 0, horizontally at 90 (degrees in 3_27_4, radians at the shader
// of 3_27_5).
TEST(DeepGlowDirection, WithRatioZeroTheGlowSpreadsAcrossTheAngledAxisOnly) {
    struct Case {
        const char* key;
        double angle;
        bool vertical;
    };
    for (const Case c : {Case{"3_27_4", 0.0, true}, Case{"3_27_4", 90.0, false}, Case{"3_27_5", 0.0, true},
                         Case{"3_27_5", 90.0, false}, Case{"3_27_2", 90.0, false}}) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.angle));
        auto effect = MakeGlow(c.key);
        Apply(*effect, {{"_Ratio", 0.0}, {"_BlurSize", 8.0}, {"_AspectAngle", c.angle}});
        const Image got = RenderRecordedOut(*effect, BrightPixelFixture(33, 33, 16, 16));
        const int along = c.vertical ? got.at(16, 19, 0) : got.at(19, 16, 0);
        const int across = c.vertical ? got.at(19, 16, 0) : got.at(16, 19, 0);
        EXPECT_GT(along, 0);
        EXPECT_EQ(across, 0);
    }
}

// One step at a shorter side of 480 (count = the single iteration, b' = b) with _BlurSize 3 blurs a
// grey point (176, above the threshold, so its whole self glows) once along x and once along y,
// each pass as wide as 7 binomial taps (1 6 15 20 15 6 1) / 64 one pixel (size / 3) apart: per axis
// a variance of 1.5 and a fourth moment of 6 (pixels), the point's mass kept and nothing beyond
// +-3 pixels. Only the last step is composed (no stage opacity), strength 1, untinted: the output
// is the picture plus the blurred point.
TEST(DeepGlowKernel, OneStepSpreadsAPointAsFarAsSevenBinomialTapsAPixelApart) {
    for (const char* key : {"3_27_3", "3_27_4"}) {
        SCOPED_TRACE(key);
        auto effect = MakeGlow(key);
        Apply(*effect, {{"_Iterations", std::int32_t{1}}, {"_BlurSize", 3.0}, {"_Ratio", 1.0}, {"_AspectAngle", 0.0},
                        {"_Threshold", 0.5}, {"_ThresholdSmooth", 0.0}, {"_SetGlowCol", std::int32_t{0}},
                        {"_Intensity", 1.0}, {"_Y1", 0.0}, {"_Y2", 0.0}, {"_Y3", 0.0}, {"_Strength", 1.0}});
        const int c = 240;
        const Image point = MakeImage(480, 480, [c](int x, int y) {
            const int v = x == c && y == c ? 176 : 0;
            return std::array<int, 4>{v, v, v, 255};
        });
        const Image got = RenderRecordedOut(*effect, point);
        double mass = 0, vx = 0, vy = 0, qx = 0, qy = 0;
        for (int y = c - 8; y <= c + 8; ++y)
            for (int x = c - 8; x <= c + 8; ++x) {
                const double v = got.at(x, y, 0) - point.at(x, y, 0), dx = x - c, dy = y - c;
                if (std::abs(dx) > 3 || std::abs(dy) > 3) {
                    EXPECT_EQ(v, 0) << x << "," << y;
                }
                mass += v;
                vx += v * dx * dx, vy += v * dy * dy;
                qx += v * dx * dx * dx * dx, qy += v * dy * dy * dy * dy;
            }
        EXPECT_NEAR(mass, 176, 4);  // 8-bit rounding after each pass
        EXPECT_NEAR(vx / mass, 1.5, 0.04);
        EXPECT_NEAR(vy / mass, 1.5, 0.04);
        EXPECT_NEAR(qx / mass, 6.0, 0.2);
        EXPECT_NEAR(qy / mass, 6.0, 0.2);
        EXPECT_EQ(got.at(c + 12, c, 0), 0);
        EXPECT_EQ(got.at(c, c, 3), 255);
    }
}

// 3_27_4 draws each step's first blur pass into the caller's output and reads it back in the
// second: a point on the bottom row blurred across it reads past the border, which repeats the edge
// pixel whatever wrap mode the caller gave its texture (a mirrored read would fetch the dark row
// above instead). The caller's mode is given back.
TEST(DeepGlowKernel, TheChainReadsTheCallersOutputClampedAndGivesItsWrapModeBack) {
    const Image point = BrightPixelFixture(48, 40, 20, 0);
    auto render = [&](orvik::gpu::TextureWrapMode mode) {
        auto effect = MakeGlow("3_27_4");
        SetDouble(*effect, "_BlurSize", 6.0);
        SetTexture(*effect, "_InputTex", MakeTexture(point));
        auto out = MakeTarget(point.w, point.h);
        out->setWrapMode(mode);
        RenderInto(*effect, out);
        EXPECT_EQ(out->wrapMode(), mode);
        return ReadBack(*out);
    };
    const Image clamped = render(orvik::gpu::TextureWrapMode::Clamp);
    EXPECT_GT(clamped.at(20, 2, 0), 0);  // the glow reaches across the row
    EXPECT_GT(clamped.at(20, 0, 0), clamped.at(20, 3, 0));
    EXPECT_EQ(render(orvik::gpu::TextureWrapMode::Mirror), clamped);
    EXPECT_EQ(render(orvik::gpu::TextureWrapMode::Repeat), clamped);
}

INSTANTIATE_TEST_SUITE_P(Keys, DeepGlowPixels, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string("k") + info.param; });

// ---- the entries parents call ----------------------------------------------------------------------

TEST(DeepGlowSetupParams, StepChainSetsEveryKeyAndTheCountedFields) {
    auto e = MakeLoadedAs<ET::ETEffect_3_27_4_deepGlow>("3_27_4");
    auto tex = MakeTexture(GradientFixture());
    const orvik::Color tint(0.25f, 0.5f, 0.75f, 1.0f), bg(0.1f, 0.2f, 0.3f, 0.4f);
    e->SetupParams(tex, 0.61, 0.12, 5, 0.9, 1.7, 4, 0.8, 1.2, 3, 0.7, 1.3, 2, 0.6, 1.4, 0.5, 45.0, 2.5, 0, tint, 0.55, 1,
                   0.65, bg);
    EXPECT_EQ(e->iterations, 5);
    EXPECT_EQ(e->x1, 4);
    EXPECT_EQ(e->x2, 3);
    EXPECT_EQ(e->x3, 2);
    EXPECT_EQ(e->downSample, 1);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    const std::vector<std::pair<int, float>> floats = {
        {F::P_Threshold, 0.61f}, {F::P_ThresholdSmooth, 0.12f}, {F::P_BlurSize, 0.9f}, {F::P_Intensity, 1.7f},
        {F::P_Y1, 0.8f},         {F::P_Intensity1, 1.2f},       {F::P_Y2, 0.7f},       {F::P_Intensity2, 1.3f},
        {F::P_Y3, 0.6f},         {F::P_Intensity3, 1.4f},       {F::P_Ratio, 0.5f},    {F::P_AspectAngle, 45.0f},
        {F::P_Strength, 2.5f},   {F::P_OpacityColor, 0.55f},    {F::P_Opacity, 0.65f}};
    for (const auto& [id, v] : floats) EXPECT_FLOAT_EQ(e->GetMatFloat(id), v) << id;
    const std::vector<std::pair<int, int>> ints = {{F::P_Iterations, 5}, {F::P_X1, 4},         {F::P_X2, 3},
                                                   {F::P_X3, 2},         {F::P_SetGlowCol, 0}, {F::P_Requied4Alpha, 1}};
    for (const auto& [id, v] : ints) EXPECT_EQ(e->GetMatInteger(id), v) << id;
    EXPECT_EQ(e->GetMatColor(F::P_Color), tint);
    EXPECT_EQ(e->GetMatColor(F::P_BgColor), bg);
}

TEST(DeepGlowSetupParams, ReducedSetsTheTwentyOneKeysIntoTheMaterial) {
    auto e = MakeLoadedAs<ET::ETEffect_3_27_5_deepGlow>("3_27_5");
    auto tex = MakeTexture(GradientFixture());
    const orvik::Color tint(0.25f, 0.5f, 0.75f, 1.0f);
    e->SetupParams(tex, 0.61, 0.12, 4, 0.9, 1.7, 3, 0.8, 1.2, 2, 0.7, 1.3, 1, 0.6, 1.4, 0.5, 45.0, 2.5, 1, tint, 0.55);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    const std::vector<std::pair<int, int>> ints = {{F::P_Iterations, 4}, {F::P_X1, 3}, {F::P_X2, 2}, {F::P_X3, 1},
                                                   {F::P_SetGlowCol, 1}};
    for (const auto& [id, v] : ints) EXPECT_EQ(e->GetMatInteger(id), v) << id;
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_AspectAngle), 45.0f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_OpacityColor), 0.55f);
    EXPECT_EQ(e->GetMatColor(F::P_Color), tint);

    // A parent's render through DoBlit: 4 iterations at a shorter side of 480 -> 4 steps.
    auto out = MakeTarget(480, 480);
    DrawRecorder rec;
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    size_t second = 0;
    for (const auto& d : rec.Draws()) second += (!d.isCopy() && d.pass == 2) ? 1 : 0;
    EXPECT_EQ(second, 4u);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

}  // namespace
}  // namespace deep_glow_test
