/*
 * Builds the parameter lists of the deep glow effects and runs their passes. Pass 0 fills a
 * working texture from the input, RunSteps blurs it step by step and fills three stage textures,
 * and pass 3 composes these with the input. The render methods differ in the size of their
 * textures, in what serves as scratch and in when they fall back to a plain copy. Textures and
 * sizes reach the shader through material keys that are reused from pass to pass, so each key has
 * to be set right before the draw that reads it. Temporaries go back to the pool after the last
 * draw that reads them.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

namespace deep_glow {

// The first schema differs from the later ones in more than its defaults: "_Threshold" comes
// before "_InputTex", there is a "_Style" key, and "_BlurSize" runs from 0 to 3. That is why it is
// written out here and not kept as a column of kLaterRows.
ETEffectParamList FirstParameters() {
    ETEffectParamList l;
    auto slider = [](double a, double b) { return ETEffect::CreateSliderStyle(a, b); };
    ETEffect::AddParamDesc(l, "_Threshold", ETParamType::Double, "0.7", "阈值", slider(0.01, 2));
    ETEffect::AddParamDesc(l, "_ThresholdSmooth", ETParamType::Double, "0", "阈值相关", slider(0, 0.99));
    ETEffect::AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入/模糊0");
    ETEffect::AddParamDesc(l, "_BlurSize", ETParamType::Double, "0.5", "发光半径", slider(0, 3));
    ETEffect::AddParamDesc(l, "_Iterations", ETParamType::Int, "8", "迭代次数", slider(0, 10));
    ETEffect::AddParamDesc(l, "_Intensity", ETParamType::Double, "1", "intensity", slider(0.01, 10));
    ETEffect::AddParamDesc(l, "_InputTex1", ETParamType::RetainInput, "", "模糊1");
    ETEffect::AddParamDesc(l, "_X1", ETParamType::Int, "6", "size1", slider(0, 7));
    ETEffect::AddParamDesc(l, "_Y1", ETParamType::Double, "1.0", "opacity1", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Intensity1", ETParamType::Double, "1", "intensity1", slider(0.01, 10));
    ETEffect::AddParamDesc(l, "_InputTex2", ETParamType::RetainInput, "", "模糊2");
    ETEffect::AddParamDesc(l, "_X2", ETParamType::Int, "3", "size2", slider(0, 7));
    ETEffect::AddParamDesc(l, "_Y2", ETParamType::Double, "1.0", "opacity2", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Intensity2", ETParamType::Double, "1", "intensity2", slider(0.01, 10));
    ETEffect::AddParamDesc(l, "_InputTexGlow", ETParamType::RetainInput, "", "模糊3");
    ETEffect::AddParamDesc(l, "_X3", ETParamType::Int, "0", "size3", slider(0, 7));
    ETEffect::AddParamDesc(l, "_Y3", ETParamType::Double, "1.0", "opacity3", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Intensity3", ETParamType::Double, "1", "intensity3", slider(0.01, 10));
    ETEffect::AddParamDesc(l, "_Style", ETParamType::Int, "0", "发光样式");
    ETEffect::AddParamDesc(l, "_Ratio", ETParamType::Double, "1.0", "宽高比", slider(0, 2));
    ETEffect::AddParamDesc(l, "_AspectAngle", ETParamType::Double, "0", "角度", slider(-360, 360));
    ETEffect::AddParamDesc(l, "_InputTexBottom", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(l, "_Strength", ETParamType::Double, "1", "发光强度", slider(0.01, 10));
    ETEffect::AddParamDesc(l, "_SetGlowCol", ETParamType::Int, "0", "设置发光颜色", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Color", ETParamType::Color, "1,1,1,1", "发光颜色");
    ETEffect::AddParamDesc(l, "_OpacityColor", ETParamType::Double, "1.0", "发光颜色不透明度", slider(0, 1));
    ETEffect::AddParamDesc(l, "_Requied4Alpha", ETParamType::Int, "0", "Requied4Alpha");
    ETEffect::AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "混合程度", slider(0, 1));
    ETEffect::AddParamDesc(l, "_BgColor", ETParamType::Color, "1,1,1,1", "背景颜色");
    return l;
}

namespace {

// One key of the later schemas with its default in four versions. The type, label and range are
// shared by the columns; min and max count only where slider is true.
struct LaterRow {
    const char* key;
    ETParamType type;
    const char* label;
    bool slider;
    double min, max;
    std::array<const char*, 4> defaults;  // 3_27_2, 3_27_3, 3_27_4, 3_27_5 (null: not a key)
};

constexpr ETParamType kD = ETParamType::Double;
constexpr ETParamType kI = ETParamType::Int;

// The order of the rows is the order of the keys in the finished list. Read across for one key:
// "_Threshold" starts at 0.7 in 3_27_2 and at 0.746 in the other three. The null defaults in the
// last three rows take those keys out of the 3_27_5 column, the same three keys by which the two
// SetupParams below differ.
const LaterRow kLaterRows[] = {
    {"_InputTex", ETParamType::RetainInput, "输入/模糊0", false, 0, 0, {"", "", "", ""}},
    {"_Threshold", kD, "阈值", true, 0.01, 2, {"0.7", "0.746", "0.746", "0.746"}},
    {"_ThresholdSmooth", kD, "阈值相关", true, 0, 0.99, {"0", "0.495", "0.2", "0.495"}},
    {"_Iterations", kI, "最大迭代次数", true, 0, 8, {"8", "8", "8", "5"}},
    {"_BlurSize", kD, "发光半径", true, 0.1, 2, {"0.5", "1.5", "1", "1.5"}},
    {"_Intensity", kD, "intensity", true, 0.01, 10, {"1", "1", "1", "1"}},
    {"_X1", kI, "第二迭代", true, 0, 7, {"6", "7", "6", "3"}},
    {"_Y1", kD, "opacity1", true, 0, 1, {"1.0", "0.8", "1.0", "1.0"}},
    {"_Intensity1", kD, "intensity1", true, 0.01, 10, {"1", "0.5", "1.0", "1.0"}},
    {"_X2", kI, "第三迭代", true, 0, 7, {"3", "6", "6", "3"}},
    {"_Y2", kD, "opacity2", true, 0, 1, {"1.0", "0.86", "1", "1"}},
    {"_Intensity2", kD, "intensity2", true, 0.01, 10, {"1", "1", "1", "1"}},
    {"_X3", kI, "最小迭代", true, 0, 7, {"1", "6", "3", "1"}},
    {"_Y3", kD, "opacity3", true, 0, 1, {"1.0", "0.6", "1", "1"}},
    {"_Intensity3", kD, "intensity3", true, 0.01, 10, {"1", "0.6", "1", "1"}},
    {"_Ratio", kD, "宽高比", true, 0, 2, {"1.0", "1.0", "1.0", "1.0"}},
    {"_AspectAngle", kD, "角度", true, -360, 360, {"0", "0", "0", "0"}},
    {"_Strength", kD, "发光强度", true, 0.01, 10, {"1", "1.5", "1.5", "1.5"}},
    {"_SetGlowCol", kI, "设置发光颜色", true, 0, 1, {"0", "1", "1", "1"}},
    {"_Color", ETParamType::Color, "发光颜色", false, 0, 0, {"1,1,1,1", "1,1,1,1", "1,1,1,1", "1,1,1,1"}},
    {"_OpacityColor", kD, "发光颜色不透明度", true, 0, 1, {"1.0", "1.0", "1.0", "1.0"}},
    {"_Requied4Alpha", kI, "Requied4Alpha", false, 0, 0, {"0", "0", "0", nullptr}},
    {"_Opacity", kD, "混合程度", true, 0, 1, {"1", "1", "1", nullptr}},
    {"_BgColor", ETParamType::Color, "背景颜色", false, 0, 0, {"1,1,1,1", "1,1,1,1", "1,1,1,1", nullptr}},
};

}  // namespace

// Builds the list for one column of kLaterRows. The version has to be 2 to 5, as it is turned into
// an index without a check: 2 gives column 0 and 5 gives column 3.
ETEffectParamList LaterParameters(int version) {
    const size_t column = static_cast<size_t>(version - 2);
    ETEffectParamList l;
    for (const LaterRow& row : kLaterRows) {
        const char* value = row.defaults[column];
        // A null default means the version has no such key, which differs from an empty default:
        // "_InputTex" has an empty one and is added. Version 5 ends up with 21 of the 24 keys.
        if (!value) continue;
        double max = row.max;
        // The key becomes a std::string for the comparison, since == between two char pointers
        // would compare addresses and not text.
        if (version == 2 && std::string(row.key) == "_BlurSize") max = 1;  // 3_27_2's radius slider ends at 1
        ETEffect::AddParamDesc(l, row.key, row.type, value, row.label,
                               row.slider ? ETEffect::CreateSliderStyle(row.min, max) : nullptr);
    }
    return l;
}

}  // namespace deep_glow

// ---- ETDeepGlowBase ------------------------------------------------------------------------------

ETEffect::TexturePtr ETDeepGlowBase::Input() const {
    // Reads the input from the material on each call. The methods that draw a chain call this
    // first, before a step puts another texture under "_InputTex", and keep the result for the
    // composition.
    TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("深度发光没有输入纹理 _InputTex"); });
    return input;
}

// Takes the id before the key, the reverse of the Setup call it wraps. Both have to name the same
// parameter.
void ETDeepGlowBase::SetTexture(std::int32_t id, const char* key, const TexturePtr& t) {
    SetupUrlInputValue(key, id, t, "");
}

void ETDeepGlowBase::SetDouble(std::int32_t id, const char* key, double v) { SetupDoubleValue(key, id, v); }

void ETDeepGlowBase::DrawPass(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target, std::int32_t pass) {
    // The qualified name calls the base version directly. The DoBlit overrides below draw through
    // DrawPass, so a virtual call here would lead back into them and recurse without end.
    ETEffect::DoBlit(rfi, nrfi, target, pass);
}

// Takes a texture from the pool. The caller owns it until it hands it back with ReleaseTemporary.
ETEffect::RenderTexturePtr ETDeepGlowBase::Take(std::int32_t w, std::int32_t h) {
    return GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
}

void ETDeepGlowBase::SetRatioWtoH(std::int32_t w, std::int32_t h) {
    // Both sides are converted before dividing, as an integer division would turn 1920 / 1080 into
    // 1 instead of about 1.78. The height must not be zero.
    SetDouble(F::P_RatioWtoH, F::S_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
}

void ETDeepGlowBase::StepPass(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source, double size,
                              const RenderTexturePtr& target, std::int32_t pass) {
    // One draw of a step: source and size go into the material, then the pass runs. Both keys keep
    // these values afterwards, so "_InputTex" is no longer the effect's input and has to be set
    // again before the composition.
    SetTexture(F::P_InputTex, F::S_InputTex, source);
    SetDouble(F::P_BlurSize, F::S_BlurSize, size);
    DrawPass(rfi, nrfi, target, pass);
}

// Binds what pass 3 reads. The blurred working texture takes "_InputTex", so the original input
// moves to "_InputTexBottom", and the third stage goes under "_InputTexGlow", not under a numbered
// key. It has to run after RunSteps. The scratch texture is not bound, which lets a caller release
// it or draw into it at this point.
void ETDeepGlowBase::SetComposeKeys(const TexturePtr& input, const Chain& chain) {
    SetTexture(F::P_InputTexBottom, F::S_InputTexBottom, input);
    SetTexture(F::P_InputTexGlow, F::S_InputTexGlow, chain.stages[2]);
    SetTexture(F::P_InputTex2, F::S_InputTex2, chain.stages[1]);
    SetTexture(F::P_InputTex1, F::S_InputTex1, chain.stages[0]);
    SetTexture(F::P_InputTex, F::S_InputTex, chain.working);
}

void ETDeepGlowBase::SetupGlowKeys(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth,
                                        std::int32_t _Iterations, double _BlurSize, double _Intensity,
                                        std::int32_t _X1, double _Y1, double _Intensity1, std::int32_t _X2, double _Y2,
                                        double _Intensity2, std::int32_t _X3, double _Y3, double _Intensity3,
                                        double _Ratio, double _AspectAngle, double _Strength, std::int32_t _SetGlowCol,
                                        const orvik::Color& _Color, double _OpacityColor) {
    // Writes the 21 keys that both SetupParams have in common. The integers go through
    // SetupIntegerValue, so a class that overrides it, as ETDeepGlowCountedBase does, sees the
    // counts here as well. In these calls the key comes before the id, unlike in SetTexture and
    // SetDouble.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_ThresholdSmooth, F::P_ThresholdSmooth, _ThresholdSmooth);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, _BlurSize);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupIntegerValue(F::S_X1, F::P_X1, _X1);
    SetupDoubleValue(F::S_Y1, F::P_Y1, _Y1);
    SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, _Intensity1);
    SetupIntegerValue(F::S_X2, F::P_X2, _X2);
    SetupDoubleValue(F::S_Y2, F::P_Y2, _Y2);
    SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, _Intensity2);
    SetupIntegerValue(F::S_X3, F::P_X3, _X3);
    SetupDoubleValue(F::S_Y3, F::P_Y3, _Y3);
    SetupDoubleValue(F::S_Intensity3, F::P_Intensity3, _Intensity3);
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, _Ratio);
    SetupDoubleValue(F::S_AspectAngle, F::P_AspectAngle, _AspectAngle);
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupIntegerValue(F::S_SetGlowCol, F::P_SetGlowCol, _SetGlowCol);
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, _OpacityColor);
}

// ---- ETDeepGlowCountedBase -----------------------------------------------------------------------

void ETDeepGlowCountedBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Keeps a copy of the step count and the three stage numbers in fields, because the schedule
    // takes the count from iterations and not from the material. Other keys fall through the chain
    // of tests untouched.
    if (key == F::S_Iterations) iterations = value;
    else if (key == F::S_X1) x1 = value;
    else if (key == F::S_X2) x2 = value;
    else if (key == F::S_X3) x3 = value;
    // The base call runs for every key, the four copied ones included, so the material holds the
    // same values as the fields.
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETDeepGlowBase::Chain ETDeepGlowCountedBase::TakeInputSized(const TexturePtr& input) {
    // Integer division drops the remainder: with a downSample of 2, an input 1081 pixels wide
    // gives 540.
    const std::int32_t w = input->width() / downSample;
    const std::int32_t h = input->height() / downSample;
    Chain chain;
    // Five textures of one size: working, scratch and three stages. The caller has to give all of
    // them back, normally through ReleaseChain.
    chain.working = Take(w, h);
    chain.scratch = Take(w, h);
    for (auto& stage : chain.stages) stage = Take(w, h);
    return chain;
}

void ETDeepGlowCountedBase::ReleaseChain(const Chain& chain) {
    // Returns all five textures, so it fits only a chain whose scratch came from the pool, as in
    // TakeInputSized. Nothing in the chain may be read after this call.
    ReleaseTemporary(chain.working);
    ReleaseTemporary(chain.scratch);
    for (const auto& stage : chain.stages) ReleaseTemporary(stage);
}

ETRenderStatus ETDeepGlowCountedBase::RenderInputSized(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, bool scaledStages) {
    const TexturePtr input = Input();
    // "_BlurSize" is read before the steps run, since StepPass writes the size of the single pass
    // under the same key.
    const float b = GetMatFloat(F::P_BlurSize);
    const double ratio = GetMatFloat(F::P_Ratio);
    // The schedule is based on the shorter side of the output, although the textures are sized
    // from the input: a 1080x1920 output counts as 1080.
    const auto s = deep_glow::MakeSchedule(std::min(output->width(), output->height()), iterations, b, StageFields(),
                                           scaledStages);
    // The two modes test for "no glow" differently: with scaled stages the computed step size
    // decides, otherwise the "_BlurSize" value itself. A schedule without steps leads to a copy in
    // both.
    const bool copy = scaledStages ? (s.count <= 0 || s.stepSize <= 0.0f) : (b <= 0.0f || s.count <= 0);
    if (copy) {
        // The copy returns before a texture is taken, so there is nothing to release on this path.
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const Chain chain = TakeInputSized(input);
    SetRatioWtoH(input->width(), input->height());
    // Pass 0 reads "_InputTex", which still holds the effect's input here; the steps below replace
    // it.
    DrawPass(rfi, nrfi, chain.working, 0);
    // RatioSizes supplies the sizes for each step from "_Ratio" and the step size. SetComposeKeys
    // has to follow the steps, as they leave their own source bound.
    RunSteps(rfi, nrfi, chain, s.count, s.stage, RatioSizes(ratio, s.stepSize));
    SetComposeKeys(input, chain);
    DrawPass(rfi, nrfi, output, 3);
    // Released after the composition, which still reads the working texture and the three stages.
    ReleaseChain(chain);
    return ETRenderStatus::Rendered;
}

ETDeepGlowBase::Chain ETDeepGlowCountedBase::RenderFirstChain(std::int64_t rfi, std::int64_t nrfi,
                                                              const RenderTexturePtr& output) {
    // Runs everything up to the last pass and leaves the picture in chain.scratch. The five
    // textures stay taken on return, so the caller has to hand the chain to FinishFirst, which
    // draws it and releases it.
    const TexturePtr input = Input();
    const Chain chain = TakeInputSized(input);
    SetRatioWtoH(input->width(), input->height());
    // Unlike in RenderInputSized, the chain is taken and pass 0 drawn before the schedule is
    // known, because the branch without steps needs the textures too.
    DrawPass(rfi, nrfi, chain.working, 0);

    const float b = GetMatFloat(F::P_BlurSize);
    const auto s = deep_glow::MakeSchedule(std::min(output->width(), output->height()), iterations, b, StageFields(),
                                           /*scaleStages=*/false);
    if (s.count >= 1 && s.stepSize > 0.0f) {
        RunSteps(rfi, nrfi, chain, s.count, s.stage, [&](std::int32_t i) {
            // Both sizes of a step are equal, so "_Ratio" plays no part here. They grow with the
            // step: a stepSize of 0.5 gives 0.5, 1 and 1.5 for i = 0, 1 and 2.
            const double size = s.stepSize * static_cast<float>(i + 1);  // single precision in this version
            return PassSizes{size, size};
        });
        // The same five bindings as in SetComposeKeys, in a different order. They come after the
        // steps, which change "_InputTex".
        SetTexture(F::P_InputTex, F::S_InputTex, chain.working);
        SetTexture(F::P_InputTexBottom, F::S_InputTexBottom, input);
        SetTexture(F::P_InputTex1, F::S_InputTex1, chain.stages[0]);
        SetTexture(F::P_InputTex2, F::S_InputTex2, chain.stages[1]);
        SetTexture(F::P_InputTexGlow, F::S_InputTexGlow, chain.stages[2]);
        // The steps are done with the scratch texture by now, so it can take the composition; the
        // output is left for the pass in FinishFirst.
        DrawPass(rfi, nrfi, chain.scratch, 3);
    } else {
        // Without steps pass 0 is drawn once more, into the scratch texture, so that FinishFirst
        // finds a picture there on both branches.
        DrawPass(rfi, nrfi, chain.scratch, 0);  // _InputTex is still the input
    }
    return chain;
}

ETRenderStatus ETDeepGlowCountedBase::FinishFirst(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  const Chain& chain) {
    // Second half of RenderFirstChain: pass 4 turns the scratch picture into the output, then the
    // chain goes back to the pool. Call it once for each chain.
    SetTexture(F::P_InputTex, F::S_InputTex, chain.scratch);
    DrawPass(rfi, nrfi, output, 4);
    ReleaseChain(chain);
    return ETRenderStatus::Rendered;
}

// ---- ETDeepGlowStepChainBase ---------------------------------------------------------------------

void ETDeepGlowStepChainBase::SetupParams(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth,
                                          std::int32_t _Iterations, double _BlurSize, double _Intensity,
                                          std::int32_t _X1, double _Y1, double _Intensity1, std::int32_t _X2,
                                          double _Y2, double _Intensity2, std::int32_t _X3, double _Y3,
                                          double _Intensity3, double _Ratio, double _AspectAngle, double _Strength,
                                          std::int32_t _SetGlowCol, const orvik::Color& _Color, double _OpacityColor,
                                          std::int32_t _Requied4Alpha, double _Opacity, const orvik::Color& _BgColor) {
    // The shared keys go first, then the three that the list of this class has in addition:
    // "_Requied4Alpha", "_Opacity" and "_BgColor".
    SetupGlowKeys(_InputTex, _Threshold, _ThresholdSmooth, _Iterations, _BlurSize, _Intensity, _X1, _Y1, _Intensity1,
                  _X2, _Y2, _Intensity2, _X3, _Y3, _Intensity3, _Ratio, _AspectAngle, _Strength, _SetGlowCol, _Color,
                  _OpacityColor);
    SetupIntegerValue(F::S_Requied4Alpha, F::P_Requied4Alpha, _Requied4Alpha);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupColorValue(F::S_BgColor, F::P_BgColor, _BgColor);
}

ETRenderStatus ETDeepGlowStepChainBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    // Works like the scaled mode of RenderInputSized, with two differences: the textures are sized
    // from the output, and the output itself serves as scratch, which saves a temporary.
    const TexturePtr input = Input();
    const float b = GetMatFloat(F::P_BlurSize);
    const double ratio = GetMatFloat(F::P_Ratio);
    const auto s = deep_glow::MakeSchedule(std::min(output->width(), output->height()), iterations, b, StageFields(),
                                           /*scaleStages=*/true);
    // Tested before anything is taken from the pool and before the wrap mode of the output is
    // changed, so the copy has nothing to undo.
    if (s.count <= 0 || s.stepSize <= 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    // Working and stage textures are the output divided by downSample, while the scratch keeps the
    // full output size. The two passes of a step therefore draw into targets of different size
    // when downSample is above 1.
    const std::int32_t w = output->width() / downSample;
    const std::int32_t h = output->height() / downSample;
    Chain chain;
    chain.working = Take(w, h);
    for (auto& stage : chain.stages) stage = Take(w, h);
    chain.scratch = output;  // each step's first blur pass; the composition overwrites it
    // The blur passes leave the picture's border to the sampler (a read past it returns the edge
    // pixel); the pool's textures clamp, a caller's output may wrap otherwise, so it clamps while
    // the chain reads it and gets its own mode back after.
    struct ClampWhileReading {
        // Must stay declared before own: members are initialised in declaration order, and own
        // reads the mode through texture, as the parameter t has been moved from by then.
        RenderTexturePtr texture;
        orvik::gpu::TextureWrapMode own;
        explicit ClampWhileReading(RenderTexturePtr t) : texture(std::move(t)), own(texture->wrapMode()) {
            texture->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
        }
        // Runs when DoBlit is left, after the last draw, so the output gets its mode back even if
        // a draw throws.
        ~ClampWhileReading() { texture->setWrapMode(own); }
        // A copy would restore the mode a second time, possibly in the middle of the chain, so
        // copying is ruled out.
        ClampWhileReading(const ClampWhileReading&) = delete;
        ClampWhileReading& operator=(const ClampWhileReading&) = delete;
    } clamped(output);

    // The ratio comes from the input although the textures follow the output.
    SetRatioWtoH(input->width(), input->height());
    DrawPass(rfi, nrfi, chain.working, 0);
    RunSteps(rfi, nrfi, chain, s.count, s.stage, RatioSizes(ratio, s.stepSize));
    // None of the five keys refers to the scratch texture, so pass 3 does not read the output
    // while drawing into it.
    SetComposeKeys(input, chain);
    DrawPass(rfi, nrfi, output, 3);

    // Released one by one and not through ReleaseChain, which would also hand the scratch to the
    // pool, and here that is the caller's output.
    ReleaseTemporary(chain.working);
    for (auto& stage : chain.stages) ReleaseTemporary(stage);
    return ETRenderStatus::Rendered;
}

// ---- ETDeepGlowReducedBase -----------------------------------------------------------------------

void ETDeepGlowReducedBase::SetupParams(const TexturePtr& _InputTex, double _Threshold, double _ThresholdSmooth,
                                        std::int32_t _Iterations, double _BlurSize, double _Intensity,
                                        std::int32_t _X1, double _Y1, double _Intensity1, std::int32_t _X2, double _Y2,
                                        double _Intensity2, std::int32_t _X3, double _Y3, double _Intensity3,
                                        double _Ratio, double _AspectAngle, double _Strength, std::int32_t _SetGlowCol,
                                        const orvik::Color& _Color, double _OpacityColor) {
    // Sets the 21 shared keys and nothing else; this signature has no "_Requied4Alpha", "_Opacity"
    // or "_BgColor".
    SetupGlowKeys(_InputTex, _Threshold, _ThresholdSmooth, _Iterations, _BlurSize, _Intensity, _X1, _Y1, _Intensity1,
                  _X2, _Y2, _Intensity2, _X3, _Y3, _Intensity3, _Ratio, _AspectAngle, _Strength, _SetGlowCol, _Color,
                  _OpacityColor);
}

ETRenderStatus ETDeepGlowReducedBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const TexturePtr input = Input();
    const float b = GetMatFloat(F::P_BlurSize);
    const double ratio = GetMatFloat(F::P_Ratio);
    // The count and the stage numbers come from the material here, not from fields filled by an
    // override as in ETDeepGlowCountedBase.
    const std::int32_t it = GetMatInteger(F::P_Iterations);
    const std::array<std::int32_t, 3> stages{GetMatInteger(F::P_X1), GetMatInteger(F::P_X2), GetMatInteger(F::P_X3)};
    // The working size; at least one pixel, so that a picture of one pixel's width still renders.
    const auto reduced = [](int a, int b2) {
        // 0.67 of the smaller value, cut to a whole number: an input of 1080 and an output of 720
        // give 482.4, so 482. For a side of 1 the product is cut to 0 and max lifts it back to 1.
        return std::max(1, static_cast<std::int32_t>(std::trunc(static_cast<double>(std::min(a, b2)) * 0.67)));
    };
    // Width and height are reduced separately, so the working size can have a different aspect
    // from both input and output.
    const std::int32_t tw = reduced(input->width(), output->width());
    const std::int32_t th = reduced(input->height(), output->height());
    // The schedule uses the full output size, not the reduced one.
    const auto s = deep_glow::MakeSchedule(std::min(output->width(), output->height()), it, b, stages,
                                           /*scaleStages=*/true);
    if (s.count <= 0 || s.stepSize <= 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    Chain chain;
    chain.working = Take(tw, th);
    // The ratio is that of the reduced textures, which the passes draw into, and not that of the
    // input.
    SetRatioWtoH(tw, th);
    // Turns degrees into radians, 90 becoming about 1.5708, and writes the result back under the
    // same key before the first draw.
    SetDouble(F::P_AspectAngle, F::S_AspectAngle, GetMatFloat(F::P_AspectAngle) * std::numbers::pi / 180.0);
    DrawPass(rfi, nrfi, chain.working, 0);
    for (auto& stage : chain.stages) stage = Take(tw, th);
    chain.scratch = Take(tw, th);
    RunSteps(rfi, nrfi, chain, s.count, s.stage, RatioSizes(ratio, s.stepSize));
    // The scratch is needed by the steps alone, so it goes back to the pool before the
    // composition; the working texture and the stages are still read by pass 3.
    ReleaseTemporary(chain.scratch);
    SetComposeKeys(input, chain);
    DrawPass(rfi, nrfi, output, 3);

    ReleaseTemporary(chain.working);
    for (auto& stage : chain.stages) ReleaseTemporary(stage);
    return ETRenderStatus::Rendered;
}

// The argument of LaterParameters picks the column of kLaterRows, which need not match the number
// of the version. 3_27_7 takes the list of 3_27_5, while 3_27_8 and 3_27_9 take that of 3_27_4, so
// changing a default in one of these columns changes each version that shares it.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_2_deepGlow, "<3_27_2>[深度发光][添加模糊比例]", 20221008, deep_glow::LaterParameters(2));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_3_deepGlow, "<3_27_3>[深度发光][优化1/8视图特效级联问题]", 20221115,
                         deep_glow::LaterParameters(3));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_4_deepGlow, "<3_27_4>[深度发光][优化性能]", 20230222, deep_glow::LaterParameters(4));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_5_deepGlow, "<3_27_5>[深度发光][优化性能]", 20230406, deep_glow::LaterParameters(5));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_7_deepGlow, "<3_27_7>[深度发光][iPhone6S bugfix]", 20240410, deep_glow::LaterParameters(5));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_8_deepGlow, "<3_27_8>[深度发光][只针对<9_9_2>性能优化，其他不要使用]", 20240422,
                         deep_glow::LaterParameters(4));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_27_9_deepGlow, "<3_27_9>[深度发光][针对<9_18_2>优化性能]", 20230222, deep_glow::LaterParameters(4));
// 3_27_8 and 3_27_9 draw with the shader of 3_27_4 and differ from it, and from each other, in the
// value given for ORVIK_DEEP_GLOW_BLUR. A change to that shader reaches all three.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_27_8_deepGlow, "ETEffect_3_27_4_deepGlow", {"ORVIK_DEEP_GLOW_BLUR", "orvikDeepGlowBlur5"});
ET_EFFECT_SHADER_VARIANT(ETEffect_3_27_9_deepGlow, "ETEffect_3_27_4_deepGlow", {"ORVIK_DEEP_GLOW_BLUR", "orvikDeepGlowBlur3"});
// Uses the 3_27_7 shader as it is, with no value replaced.
ET_EFFECT_SHADER_VARIANT(ETEffect_3_27_10_deepGlow, "ETEffect_3_27_7_deepGlow");

}  // namespace ET
