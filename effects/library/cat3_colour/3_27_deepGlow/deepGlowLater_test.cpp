// The later deep glows 3_27_6 … 3_27_10: schemas, a sane glow from every key, the diagonal working
// size and the stage map of 3_27_10 (the draws, their textures and sizes), the copies of a zero
// iteration count, the four child blurs of 3_27_6 (colour and single-channel inputs), and the
// inputs they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_10_deepGlow.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_6_deepGlow.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Graphics.h"
#include "platform/math/Color.h"
#include "platform/gpu/Texture.h"

namespace deep_glow_later_test {
namespace {

using namespace cat3test;
using efftest::Style;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::Texture;

const char* ShaderOf(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {"3_27_6", "ETEffect_3_27_6_deepGlow"}, {"3_27_7", "ETEffect_3_27_7_deepGlow"},
        {"3_27_8", "ETEffect_3_27_8_deepGlow"}, {"3_27_9", "ETEffect_3_27_9_deepGlow"},
        {"3_27_10", "ETEffect_3_27_10_deepGlow"}};
    return names.at(key).c_str();
}

// ---- schemas ------------------------------------------------------------------------------------

ParamSpec Slider(const char* key, ETParamType type, const char* value, const char* label, double min, double max) {
    return {key, type, value, label, Style::Slider, min, max};
}

// The schema of 3_27_4 (with4Alpha: 24 keys) or of 3_27_5 (21 keys), key for key.
std::vector<ParamSpec> StepSchema(bool of4) {
    using T = ETParamType;
    std::vector<ParamSpec> p = {
        {"_InputTex", T::RetainInput, "null", "输入/模糊0"},
        Slider("_Threshold", T::Double, "0.746", "阈值", 0.01, 2),
        Slider("_ThresholdSmooth", T::Double, of4 ? "0.2" : "0.495", "阈值相关", 0, 0.99),
        Slider("_Iterations", T::Int, of4 ? "8" : "5", "最大迭代次数", 0, 8),
        Slider("_BlurSize", T::Double, of4 ? "1" : "1.5", "发光半径", 0.1, 2),
        Slider("_Intensity", T::Double, "1", "intensity", 0.01, 10),
        Slider("_X1", T::Int, of4 ? "6" : "3", "第二迭代", 0, 7),
        Slider("_Y1", T::Double, "1", "opacity1", 0, 1),
        Slider("_Intensity1", T::Double, "1", "intensity1", 0.01, 10),
        Slider("_X2", T::Int, of4 ? "6" : "3", "第三迭代", 0, 7),
        Slider("_Y2", T::Double, "1", "opacity2", 0, 1),
        Slider("_Intensity2", T::Double, "1", "intensity2", 0.01, 10),
        Slider("_X3", T::Int, of4 ? "3" : "1", "最小迭代", 0, 7),
        Slider("_Y3", T::Double, "1", "opacity3", 0, 1),
        Slider("_Intensity3", T::Double, "1", "intensity3", 0.01, 10),
        Slider("_Ratio", T::Double, "1", "宽高比", 0, 2),
        Slider("_AspectAngle", T::Double, "0", "角度", -360, 360),
        Slider("_Strength", T::Double, "1.5", "发光强度", 0.01, 10),
        Slider("_SetGlowCol", T::Int, "1", "设置发光颜色", 0, 1),
        {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "发光颜色"},
        Slider("_OpacityColor", T::Double, "1", "发光颜色不透明度", 0, 1),
    };
    if (of4) {
        p.push_back({"_Requied4Alpha", T::Int, "0", "Requied4Alpha"});
        p.push_back(Slider("_Opacity", T::Double, "1", "混合程度", 0, 1));
        p.push_back({"_BgColor", T::Color, "RGBA(1, 1, 1, 1)", "背景颜色"});
    }
    return p;
}

std::vector<ParamSpec> DualBlurSchema() {
    using T = ETParamType;
    return {
        {"_InputTex", T::RetainInput, "null", "输入"},
        Slider("_Threshold", T::Double, "0.5", "阈值", 0.01, 2),
        Slider("_ThresholdSmooth", T::Double, "0.2", "阈值相关", 0, 0.99),
        Slider("_BlurSize", T::Double, "1", "模糊半径总", 0, 2),
        Slider("_Radius", T::Double, "4.05", "模糊半径0", 0, 20),
        Slider("_Intensity", T::Double, "1.67", "intensity", 0.01, 10),
        Slider("_RadiusA", T::Double, "1", "模糊半径1", 0, 20),
        Slider("_Y1", T::Double, "1", "opacity1", 0, 1),
        Slider("_Intensity1", T::Double, "1", "intensity1", 0.01, 10),
        Slider("_RadiusB", T::Double, "0.27", "模糊半径2", 0, 20),
        Slider("_Y2", T::Double, "1", "opacity2", 0, 1),
        Slider("_Intensity2", T::Double, "1", "intensity2", 0.01, 10),
        Slider("_RadiusC", T::Double, "0.11", "模糊半径3", 0, 8),
        Slider("_Y3", T::Double, "1", "opacity3", 0, 1),
        Slider("_Intensity3", T::Double, "1.21", "intensity3", 0.01, 10),
        Slider("_Strength", T::Double, "1", "发光强度", 0.01, 10),
        Slider("_SetGlowCol", T::Int, "1", "设置发光颜色", 0, 1),
        {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "发光颜色"},
        Slider("_OpacityColor", T::Double, "1", "发光颜色不透明度", 0, 1),
    };
}

class LaterDeepGlowSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(LaterDeepGlowSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Keys, LaterDeepGlowSchema,
    ::testing::Values(
        KeySpec{"3_27_6", &ET::ETEffect_3_27_6_deepGlow::GetEffectDescription, "<3_27_6>[深度发光][双重模糊版]",
                20230602, DualBlurSchema()},
        KeySpec{"3_27_7", &ET::ETEffect_3_27_7_deepGlow::GetEffectDescription,
                "<3_27_7>[深度发光][iPhone6S bugfix]", 20240410, StepSchema(false)},
        KeySpec{"3_27_8", &ET::ETEffect_3_27_8_deepGlow::GetEffectDescription,
                "<3_27_8>[深度发光][只针对<9_9_2>性能优化，其他不要使用]", 20240422, StepSchema(true)},
        KeySpec{"3_27_9", &ET::ETEffect_3_27_9_deepGlow::GetEffectDescription,
                "<3_27_9>[深度发光][针对<9_18_2>优化性能]", 20230222, StepSchema(true)},
        KeySpec{"3_27_10", &ET::ETEffect_3_27_10_deepGlow::GetEffectDescription,
                "<3_27_10>[深度发光][基于<3_27_7>角度参数不生效优化]", 20240430, StepSchema(false)}),
    KeySpecName);

// No draw samples the texture it writes.
void ExpectNoDrawReadsItsTarget(const DrawRecorder& rec) {
    for (size_t d = 0; d < rec.size(); ++d)
        for (const auto& [name, tex] : rec[d].textures)
            EXPECT_NE(tex.id, rec[d].target.id) << "draw " << d << " reads its target as " << name;
}

// ---- 3_27_10: the diagonal working size ---------------------------------------------------------

// getScaleRatio(r) = max(L, L / r), L = sqrt(r^2 + 1), by hand.
TEST(DeepGlowLater, ScaleRatioIsTheLongerOfTheDiagonalAndItsShareOfTheHeight) {
    struct Case {
        float r, want;
    };
    for (const Case c : {Case{1920.0f / 1080.0f, 2.03973f},   // L = 2.0397, L / r = 1.1473
                         Case{1.0f, 1.41421f},                 // L = L / r = sqrt 2
                         Case{960.0f / 1080.0f, 1.50520f},     // L = 1.3380, L / r = 1.5052
                         Case{1080.0f / 1920.0f, 2.03973f}}) { // L = 1.1473, L / r = 2.0397
        SCOPED_TRACE(c.r);
        EXPECT_NEAR(ET::ETEffect_3_27_10_deepGlow::getScaleRatio(c.r), c.want, 2e-5f);
    }
}

// Every working texture is trunc(0.66 / q x min(input, output)) per side, q from the input's width
// over the output's height; the glow chain draws at that size and the final pass at the output's.
TEST(DeepGlowLater, WorkingSizeFollowsTheDiagonalOfTheAspect) {
    struct Case {
        int inW, inH, outW, outH, tw, th;
    };
    for (const Case c : {Case{1920, 1080, 1920, 1080, 621, 349}, Case{1080, 1920, 1080, 1920, 349, 621},
                         Case{1000, 1000, 1000, 1000, 466, 466}, Case{960, 540, 1920, 1080, 420, 236},
                         // trunc(0.4667 x 2) = 0: a working texture keeps at least one pixel.
                         Case{2, 2, 2, 2, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " -> " + std::to_string(c.outW) + "x" +
                     std::to_string(c.outH));
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
        auto effect = MakeLoaded("3_27_10");
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(c.inW, c.inH, {200, 200, 200, 255})));
        SetInt(*effect, "_Iterations", 1);
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const auto draws = rec.DrawsOf(ShaderOf("3_27_10"));
        ASSERT_FALSE(draws.empty());
        for (size_t d = 0; d + 1 < draws.size(); ++d) {
            EXPECT_EQ(draws[d].target.width, c.tw) << "draw " << d;
            EXPECT_EQ(draws[d].target.height, c.th) << "draw " << d;
        }
        EXPECT_EQ(draws.back().target.id, out.get());
        // _RatioWtoH is the working size's aspect.
        EXPECT_NEAR(draws.front().Float("_RatioWtoH"), double(c.tw) / c.th, 1e-5);
    }
}

// ---- 3_27_10: the stage map -----------------------------------------------------------------------

// One expected draw: its pass, the texture it reads as _InputTex and the one it writes, by name.
struct StageDraw {
    int pass;
    const char* reads;
    const char* writes;
};

struct StageCase {
    const char* name;
    int iterations, x1, x2, x3;
    std::vector<StageDraw> draws;  // the chain before the final pass
    // The final pass's textures by name: _InputTex, _InputTex1, _InputTex2, _InputTexGlow.
    const char* tex;
    const char* tex1;
    const char* tex2;
    const char* glow;
    size_t temporaries;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class LaterDeepGlowStageMap : public ::testing::TestWithParam<StageCase> {};

// At a shorter side of 480 the step count is the iteration count and the stage indices stay as
// given (x' = trunc(X / it x count) = X). Names: I the input, T the working texture, U the
// scratch texture, A and B the stage textures in order of creation (x'_1, x'_2, x'_3), out the
// output. Each step reads the previous step's texture (its stage texture, else T) into U and
// writes U into its own stage texture, else T.
TEST_P(LaterDeepGlowStageMap, EachStepWritesItsStageTextureAndReadsThePreviousStep) {
    const StageCase& c = GetParam();
    auto effect = MakeLoaded("3_27_10");
    auto input = MakeTexture(Flat(480, 480, {230, 200, 90, 255}));
    SetTexture(*effect, "_InputTex", input);
    SetInt(*effect, "_Iterations", c.iterations);
    SetInt(*effect, "_X1", c.x1);
    SetInt(*effect, "_X2", c.x2);
    SetInt(*effect, "_X3", c.x3);
    SetDouble(*effect, "_BlurSize", 1.5);
    SetDouble(*effect, "_Ratio", 0.5);
    auto out = MakeTarget(480, 480);
    DrawRecorder rec;
    RenderInto(*effect, out);

    const auto draws = rec.DrawsOf(ShaderOf("3_27_10"));
    ASSERT_EQ(rec.size(), draws.size()) << "no copies: the stages are written in place";
    ASSERT_EQ(draws.size(), c.draws.size() + 1);
    std::map<std::string, const Texture*> names = {{"I", input.get()}, {"out", out.get()}};
    auto same = [&](const char* name, const Texture* t) {
        auto it = names.find(name);
        if (it == names.end()) {
            for (const auto& [n, known] : names) EXPECT_NE(known, t) << name << " is a new texture, not " << n;
            names[name] = t;
            return;
        }
        EXPECT_EQ(it->second, t) << name;
    };
    for (size_t d = 0; d < c.draws.size(); ++d) {
        SCOPED_TRACE("draw " + std::to_string(d));
        const RecordedDraw& got = draws[d];
        EXPECT_EQ(got.pass, c.draws[d].pass);
        same(c.draws[d].reads, got.Texture("_InputTex").id);
        same(c.draws[d].writes, got.target.id);
        // Step i = (d - 1) / 2 of size (i + 1) x b' with b' = b = 1.5: pass 1 takes ratio x s_i,
        // pass 2 (2 - ratio) x s_i.
        if (got.pass == 1) {
            EXPECT_FLOAT_EQ(got.Float("_BlurSize"), 0.5f * 1.5f * float((d - 1) / 2 + 1));
        }
        if (got.pass == 2) {
            EXPECT_FLOAT_EQ(got.Float("_BlurSize"), 1.5f * 1.5f * float((d - 1) / 2 + 1));
        }
    }
    const RecordedDraw& last = draws.back();
    EXPECT_EQ(last.pass, 3);
    same("out", last.target.id);
    same("I", last.Texture("_InputTexBottom").id);
    same(c.tex, last.Texture("_InputTex").id);
    same(c.tex1, last.Texture("_InputTex1").id);
    same(c.tex2, last.Texture("_InputTex2").id);
    same(c.glow, last.Texture("_InputTexGlow").id);
    EXPECT_EQ(rec.CountTargetsExcept(out.get()), c.temporaries);
    ExpectNoDrawReadsItsTarget(rec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaterDeepGlowStageMap,
    ::testing::Values(
        // Stages 3, 3, 1: A holds step 3 (shared by _InputTex1 and _InputTex2), B step 1; T ends
        // with step 4.
        StageCase{"Stages331",
                  5, 3, 3, 1,
                  {{0, "I", "T"},
                   {1, "T", "U"}, {2, "U", "T"},    // step 0
                   {1, "T", "U"}, {2, "U", "B"},    // step 1 (stage)
                   {1, "B", "U"}, {2, "U", "T"},    // step 2
                   {1, "T", "U"}, {2, "U", "A"},    // step 3 (stage)
                   {1, "A", "U"}, {2, "U", "T"}},   // step 4
                  "T", "A", "A", "B", 4},
        // One step, every stage 0: the step writes the stage texture; T keeps pass 0's result.
        StageCase{"OneStepAllStagesZero",
                  1, 0, 0, 0,
                  {{0, "I", "T"}, {1, "T", "U"}, {2, "U", "A"}},
                  "T", "A", "A", "A", 3},
        // A stage beyond the last step (7 of 3 steps) takes the last step; consecutive stage
        // steps read each other.
        StageCase{"StageBeyondTheLastStep",
                  3, 7, 1, 0,
                  {{0, "I", "T"},
                   {1, "T", "U"}, {2, "U", "C"},    // step 0 (stage x'_3)
                   {1, "C", "U"}, {2, "U", "B"},    // step 1 (stage x'_2)
                   {1, "B", "U"}, {2, "U", "A"}},   // step 2 (stage x'_1, clamped from 7)
                  "T", "A", "B", "C", 5}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// ---- copies ---------------------------------------------------------------------------------------

struct CopyCase {
    const char* key;
    int iterations;
    double blurSize;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.key << " it " << c.iterations << " b " << c.blurSize; }

class LaterDeepGlowCopies : public ::testing::TestWithParam<CopyCase> {};

// No step to run (no iteration, or a size of 0) copies the input unchanged, in one plain copy.
TEST_P(LaterDeepGlowCopies, NothingToBlurCopiesTheInput) {
    const CopyCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    const Image in = GradientFixture();
    SetInt(*effect, "_Iterations", c.iterations);
    SetDouble(*effect, "_BlurSize", c.blurSize);
    DrawRecorder rec;
    const Image got = RenderRoot(*effect, in);
    EXPECT_EQ(got, in);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
}

INSTANTIATE_TEST_SUITE_P(Cases, LaterDeepGlowCopies,
                         ::testing::Values(CopyCase{"3_27_10", 0, 1.5}, CopyCase{"3_27_10", 5, 0.0},
                                           CopyCase{"3_27_7", 0, 1.5}, CopyCase{"3_27_7", 5, 0.0}));

// ---- failures -------------------------------------------------------------------------------------

// A host render with no texture given for _InputTex fails, and draws nothing.
TEST(DeepGlowLater, RenderWithoutAnInputFails) {
    for (const char* key : {"3_27_6", "3_27_7", "3_27_8", "3_27_9", "3_27_10"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_THROW(effect->Render(nullptr, out).GetResult(), std::exception);
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    }
}

// 3_27_6 blurs through its child, which needs a render texture: an image texture fails the render
// before anything is drawn.
TEST(DeepGlowLater, DualBlurVersionRefusesAnInputThatIsNotARenderTexture) {
    auto effect = MakeLoaded("3_27_6");
    SetTexture(*effect, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    try {
        effect->Render(nullptr, out).GetResult();
        ADD_FAILURE() << "an image texture was accepted";
    } catch (const ET::ETAssertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  ET::ETDebug::AssertTag() + "GetMatTexture(ETShaderFactory.P_InputTex) 获取出来不是 RenderTexture， 请检查");
    }
    EXPECT_EQ(rec.size(), 0u);
}

// ---- 3_27_6: four child blurs ----------------------------------------------------------------------

struct ChildBlur {
    const char* radiusKey;
    double radius;
    int passes;   // the child's pass count after its small-size adjustment of 4 iterations
    double size;  // the _BlurSize its passes get
};

struct DualBlurCase {
    const char* name;
    orvik::gpu::RenderTextureFormat format;  // of the input and the output
    int ownFirstPass;                         // the glow source pass; the composition is the next
    int childDown, childUp;                   // the child's down and up passes
    orvik::gpu::GraphicsFormat blurFormat;
};
void PrintTo(const DualBlurCase& c, std::ostream* os) { *os << c.name; }

class LaterDeepGlowDualBlur : public ::testing::TestWithParam<DualBlurCase> {};

// Input 64x32, output 48x48: the blur textures are min(input, output) = 48x32 in the input's
// format. _BlurSize 1 times each radius goes to the child, which scales by its input's (the
// output's) shorter side: 48 / 480 = 0.1. Products of 1 or more keep 4 passes (4 -> 0.4, 1 -> 0.1);
// below 1 the adjustment m = ceil(4 b), q = (m - 1) / 4, k = (0.5 ln m + 1 - q) / (m / 4 - q),
// o = q (1 - k), size o + sqrt(b) k applies: 0.27 -> m 2, 1.432612; 0.11 -> m 1, k 4, 1.326650.
TEST_P(LaterDeepGlowDualBlur, DrawsFourChildBlursIntoTexturesOfTheInputsFormat) {
    const DualBlurCase& c = GetParam();
    const std::vector<ChildBlur> blurs = {{"_Radius", 4.0, 4, 0.4},
                                          {"_RadiusA", 1.0, 4, 0.1},
                                          {"_RadiusB", 0.27, 2, 0.1432612},
                                          {"_RadiusC", 0.11, 1, 0.1326650}};
    auto effect = MakeLoaded("3_27_6");
    auto input = orvik::gpu::RenderTexture::Make(64, 32, 0, c.format);
    input->Create();
    orvik::gpu::Graphics::Blit(MakeTexture(BrightPixelFixture(64, 32, 20, 16)), input);
    SetTexture(*effect, "_InputTex", input);
    SetDouble(*effect, "_BlurSize", 1.0);
    for (const ChildBlur& b : blurs) SetDouble(*effect, b.radiusKey, b.radius);
    auto out = orvik::gpu::RenderTexture::Make(48, 48, 0, c.format);
    out->Create();
    DrawRecorder rec;
    RenderInto(*effect, out);

    size_t want = 2;
    for (const ChildBlur& b : blurs) want += 2 * static_cast<size_t>(b.passes);
    ASSERT_EQ(rec.size(), want);
    const RecordedDraw& first = rec[0];
    EXPECT_EQ(first.shader, ShaderOf("3_27_6"));
    EXPECT_EQ(first.pass, c.ownFirstPass);
    EXPECT_EQ(first.target.id, out.get()) << "the glow source goes into the output";
    EXPECT_EQ(first.Texture("_InputTex").id, input.get());

    std::vector<const Texture*> blurred;
    size_t d = 1;
    for (const ChildBlur& b : blurs) {
        SCOPED_TRACE(b.radiusKey);
        for (int k = 0; k < 2 * b.passes; ++k, ++d) {
            const RecordedDraw& draw = rec[d];
            EXPECT_EQ(draw.shader, "ETEffect_4_6_5_dualKawaseBlur");
            EXPECT_EQ(draw.pass, k < b.passes ? c.childDown : c.childUp) << "child draw " << k;
            EXPECT_NEAR(draw.Float("_BlurSize"), b.size, 2e-6);
            EXPECT_EQ(draw.Int("_Iterations"), 4);
            if (k == 0) {
                EXPECT_EQ(draw.Texture("_InputTex").id, out.get()) << "the child blurs the glow source";
            }
        }
        const RecordedDraw& last = rec[d - 1];
        EXPECT_EQ(last.target.width, 48);
        EXPECT_EQ(last.target.height, 32);
        // The pool keeps released textures until it is emptied, so the target is still alive.
        EXPECT_EQ(last.target.id->graphicsFormat(), c.blurFormat);
        for (const Texture* t : blurred) EXPECT_NE(t, last.target.id) << "four textures";
        blurred.push_back(last.target.id);
    }
    const RecordedDraw& compose = rec[d];
    EXPECT_EQ(compose.shader, ShaderOf("3_27_6"));
    EXPECT_EQ(compose.pass, c.ownFirstPass + 1);
    EXPECT_EQ(compose.target.id, out.get());
    EXPECT_EQ(compose.Texture("_InputTexBottom").id, input.get());
    EXPECT_EQ(compose.Texture("_InputTex").id, blurred[0]);
    EXPECT_EQ(compose.Texture("_InputTex1").id, blurred[1]);
    EXPECT_EQ(compose.Texture("_InputTex2").id, blurred[2]);
    EXPECT_EQ(compose.Texture("_InputTexGlow").id, blurred[3]);
    ExpectNoDrawReadsItsTarget(rec);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaterDeepGlowDualBlur,
    ::testing::Values(DualBlurCase{"Colour", orvik::gpu::RenderTextureFormat::Default, 0, 0, 1,
                                   orvik::gpu::GraphicsFormat::R8G8B8A8_UNorm},
                      DualBlurCase{"SingleChannel", orvik::gpu::RenderTextureFormat::R8, 2, 2, 3,
                                   orvik::gpu::GraphicsFormat::R8_UNorm}),
    [](const ::testing::TestParamInfo<DualBlurCase>& info) { return std::string(info.param.name); });

// The typed setup with its declared defaults: the glow source and the child see them (_BlurSize
// 1 x _Radius 4 = 4 on a 48x48 output: 0.4 for the first blur).
TEST(DeepGlowLater, DualBlurSetupParamsTakesTheDeclaredDefaults) {
    auto effect = MakeLoadedAs<ET::ETEffect_3_27_6_deepGlow>("3_27_6");
    auto input = TargetHolding(Flat(48, 48, {200, 200, 200, 255}));
    effect->SetupParams(input, orvik::Color{1.0f, 0.5f, 0.25f, 1.0f});
    auto out = MakeTarget(48, 48);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    ASSERT_GE(rec.size(), 3u);
    const RecordedDraw& source = rec[0];
    const std::vector<std::pair<const char*, float>> want = {
        {"_Threshold", 0.6f}, {"_ThresholdSmooth", 0.2f}, {"_BlurSize", 1.0f},  {"_Radius", 4.0f},
        {"_Intensity", 1.67f}, {"_RadiusA", 1.0f},        {"_Y1", 1.0f},        {"_Intensity1", 1.0f},
        {"_RadiusB", 0.27f},  {"_Y2", 1.0f},              {"_Intensity2", 1.0f}, {"_RadiusC", 0.11f},
        {"_Y3", 1.0f},        {"_Intensity3", 1.21f},     {"_Strength", 1.0f},  {"_OpacityColor", 1.0f}};
    for (const auto& [key, v] : want) EXPECT_FLOAT_EQ(source.Float(key), v) << key;
    EXPECT_EQ(source.Int("_SetGlowCol"), 1);
    EXPECT_FLOAT_EQ(source.Vector("_Color").y, 0.5f);
    EXPECT_EQ(source.Texture("_InputTex").id, input.get());
    EXPECT_NEAR(rec[1].Float("_BlurSize"), 0.4, 2e-6);
}

// ---- 3_27_7, 3_27_8, 3_27_9: their bases' renders with their own shaders -------------------------

struct OwnShaderCase {
    const char* key;
    int steps;   // at a shorter side of 480 the step count is the iteration count (the default)
    int copies;  // the stage snapshots: one copy per stage
};
void PrintTo(const OwnShaderCase& c, std::ostream* os) { *os << c.key; }

class LaterDeepGlowOwnShader : public ::testing::TestWithParam<OwnShaderCase> {};

// With the defaults at 480x480, pass 0, passes 1 and 2 per step and pass 3 are drawn with the
// key's own shader, and the stages are copied out of the chain: 3_27_8 and 3_27_9 (8 steps,
// stages 6, 6, 3) copy at step 3 once and at step 6 twice; 3_27_7 (5 steps, stages 3, 3, 1) at
// step 1 once and at step 3 twice.
TEST_P(LaterDeepGlowOwnShader, DrawsEveryPassWithItsOwnShader) {
    const OwnShaderCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    SetTexture(*effect, "_InputTex", MakeTexture(Flat(480, 480, {240, 240, 240, 255})));
    auto out = MakeTarget(480, 480);
    DrawRecorder rec;
    RenderInto(*effect, out);
    std::vector<int> want = {0};
    for (int i = 0; i < c.steps; ++i) {
        want.push_back(1);
        want.push_back(2);
    }
    want.push_back(3);
    std::vector<int> got;
    size_t copies = 0;
    for (const RecordedDraw& d : rec.Draws()) {
        if (d.isCopy()) {
            ++copies;
            continue;
        }
        EXPECT_EQ(d.shader, ShaderOf(c.key));
        got.push_back(d.pass);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(copies, static_cast<size_t>(c.copies));
    EXPECT_EQ(rec.Draws().back().target.id, out.get());
}

INSTANTIATE_TEST_SUITE_P(Keys, LaterDeepGlowOwnShader,
                         ::testing::Values(OwnShaderCase{"3_27_7", 5, 3}, OwnShaderCase{"3_27_8", 8, 3},
                                           OwnShaderCase{"3_27_9", 8, 3}));

// ---- setters and the angle ------------------------------------------------------------------------

// 3_27_8 and 3_27_9 keep the counted integers in their fields as well as in the material.
template <class Effect>
void ExpectCountedFields(const char* key) {
    SCOPED_TRACE(key);
    auto effect = MakeLoadedAs<Effect>(key);
    using F = ET::ETShaderFactory;
    effect->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 3);
    effect->SetupIntegerValue(F::S_X1, F::P_X1, 2);
    effect->SetupIntegerValue(F::S_X2, F::P_X2, 5);
    effect->SetupIntegerValue(F::S_X3, F::P_X3, 7);
    EXPECT_EQ(effect->iterations, 3);
    EXPECT_EQ(effect->x1, 2);
    EXPECT_EQ(effect->x2, 5);
    EXPECT_EQ(effect->x3, 7);
    EXPECT_EQ(effect->downSample, 1);
}

TEST(DeepGlowLater, StepChainVersionsKeepTheCountedIntegersInTheirFields) {
    ExpectCountedFields<ET::ETEffect_3_27_8_deepGlow>("3_27_8");
    ExpectCountedFields<ET::ETEffect_3_27_9_deepGlow>("3_27_9");
}

// 3_27_7 and 3_27_10 take _AspectAngle in degrees and hand every pass radians (90 -> pi / 2).
TEST(DeepGlowLater, ReducedVersionsDrawWithTheAngleInRadians) {
    for (const char* key : {"3_27_7", "3_27_10"}) {
        SCOPED_TRACE(key);
        auto effect = MakeLoaded(key);
        SetDouble(*effect, "_AspectAngle", 90.0);
        SetTexture(*effect, "_InputTex", MakeTexture(Flat(32, 32, {250, 250, 250, 255})));
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        RenderInto(*effect, out);
        const auto draws = rec.DrawsOf(ShaderOf(key));
        ASSERT_GE(draws.size(), 4u);
        for (const RecordedDraw& d : draws) EXPECT_NEAR(d.Float("_AspectAngle"), 1.5707963, 1e-6) << "pass " << d.pass;
    }
}

// ---- a sane glow from every key -----------------------------------------------------------------

class LaterDeepGlowSane : public ::testing::TestWithParam<const char*> {};

// Renders with a render texture holding the image as _InputTex (every key takes one) into a
// target of the image's size.
Image RenderFromTarget(ET::ETEffect& effect, const Image& in) {
    SetTexture(effect, "_InputTex", TargetHolding(in));
    auto out = MakeTarget(in.w, in.h);
    RenderInto(effect, out);
    return ReadBack(*out);
}

// A flat picture stays flat: every blur of a flat source is flat, so the output is one colour, and
// the glow only adds light (screen over the input).
TEST_P(LaterDeepGlowSane, FlatPictureStaysFlatAndOnlyGainsLight) {
    auto effect = MakeLoaded(GetParam());
    const Image in = Flat(64, 64, {230, 170, 60, 255});
    const Image got = RenderFromTarget(*effect, in);
    for (int y = 0; y < got.h; ++y)
        for (int x = 0; x < got.w; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                ASSERT_NEAR(got.at(x, y, ch), got.at(0, 0, ch), 1) << x << "," << y << " ch " << ch;
                ASSERT_GE(got.at(x, y, ch), in.at(x, y, ch));
            }
    EXPECT_GT(got.at(0, 0, 0) + got.at(0, 0, 1) + got.at(0, 0, 2), 230 + 170 + 60) << "a bright picture glows";
}

// A single white pixel on black (in the middle of an odd-sized picture, so both sides are alike)
// spreads into a halo: lit around the pixel, falling off with the distance, the same on opposite
// sides, dark far away, and the pixel stays white.
TEST_P(LaterDeepGlowSane, BrightPixelSpreadsIntoASymmetricHalo) {
    auto effect = MakeLoaded(GetParam());
    const Image in = BrightPixelFixture(63, 63, 31, 31);
    const Image got = RenderFromTarget(*effect, in);
    auto lum = [&](int x, int y) { return got.at(x, y, 0) + got.at(x, y, 1) + got.at(x, y, 2); };
    EXPECT_EQ(lum(31, 31), 3 * 255);
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}) {
        SCOPED_TRACE(dx ? "along x" : "along y");
        for (int d = 1; d <= 2; ++d) {
            EXPECT_GT(lum(31 + d * dx, 31 + d * dy), 0) << "lit " << d << " pixels away";
            EXPECT_LE(lum(31 + d * dx, 31 + d * dy), lum(31 + (d - 1) * dx, 31 + (d - 1) * dy)) << "falls off at " << d;
            EXPECT_NEAR(lum(31 + d * dx, 31 + d * dy), lum(31 - d * dx, 31 - d * dy), 3 * 4) << "symmetric at " << d;
        }
        EXPECT_LT(lum(31 + 28 * dx, 31 + 28 * dy), lum(31 + dx, 31 + dy)) << "dimmer far away";
    }
    long total = 0;
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 63; ++x) total += lum(x, y);
    EXPECT_GT(total, 2 * 3 * 255) << "more light than the lone pixel";
}

INSTANTIATE_TEST_SUITE_P(Keys, LaterDeepGlowSane, ::testing::Values("3_27_6", "3_27_7", "3_27_8", "3_27_9", "3_27_10"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '_', 'x');
                             return "k" + n;
                         });

}  // namespace
}  // namespace deep_glow_later_test
