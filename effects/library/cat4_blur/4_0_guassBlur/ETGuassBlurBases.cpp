/*
 * Holds the shared halves of the slider wrappers and the radius engines. A wrapper keeps no
 * strength, mode or texture itself: its setup methods forward them to the engine child, the
 * strength being split into intensity and iterations on the way. The engine's DoBlit later reads
 * these values from its own material, scales them to the output's size and hands RunPasses a set
 * of callbacks. Those callbacks share the local spread and input, so they depend on RunPasses
 * setting both before each draw.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurBases.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETGuassBlurEngine.h"

namespace ET {

namespace {

void AddInputAndModeRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(
        list, "_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖",
        ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}));
}

}  // namespace

ETEffectParamList guass_blur::SliderParameters() {
    ETEffectParamList list;
    AddInputAndModeRows(list);
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200",
                           ETEffect::CreateSliderStyle(0, 200));
    return list;
}

// ---- Slider wrappers ------------------------------------------------------------------------------

void ETGuassBlurSliderWrapper::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID != ETShaderFactory::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // The strength sets the pass count (15, and 5 more per 100 above 100): held to ten times the
    // slider's 200, at most 110 passes.
    const auto mapped = ETEffect_4_0_3_guassBlur::GetIterAndIntensity(std::min(value, kLoopCapFactor * 200.0));
    // Both halves of the mapping must reach the same engine, since its DoBlit combines them: the
    // iterations set the count, the intensity the spread of each iteration.
    const auto engine = SliderEngine();
    engine->SetupDoubleValue(key, shaderID, mapped.intensity);
    engine->SetupIntegerValue(ETShaderFactory::S_Iterations, ETShaderFactory::P_Iterations, mapped.iterations);
}

void ETGuassBlurSliderWrapper::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // An integer such as _ColorMask stays here, so a wrapper that wants the engine to see it must
    // pass it on before drawing, as 4_0_8 does.
    if (shaderID == ETShaderFactory::P_Mode) SliderEngine()->SetupIntegerValue(key, shaderID, value);
    else ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETGuassBlurSliderWrapper::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                  const std::string& name) {
    SliderEngine()->SetupUrlInputValue(key, shaderID, value, name);
}

// ---- Engines with a radius factor -----------------------------------------------------------------

ETEffectParamList ETGuassBlurRadiusEngine::GetParameters() {
    ETEffectParamList list;
    AddInputAndModeRows(list);
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "模糊强度 0 ～ 1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "5", "模糊Blit次数", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_Radius", ETParamType::Double, "1", "模糊半径", CreateSliderStyle(0, 15));
    AddParamDesc(list, "_BlurImageSize", ETParamType::Int, "1", "缩小倍数");
    return list;
}

void ETGuassBlurRadiusEngine::SetupParams(const TexturePtr& input, std::int32_t mode, double intensity,
                                          std::int32_t iterations, double radius, std::int32_t blurImageSize) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    // Unlike the wrappers, the engine takes intensity and iterations as they are, with no slider
    // mapping.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    SetupDoubleValue(F::S_Radius, F::P_Radius, radius);
    SetupIntegerValue(F::S_BlurImageSize, F::P_BlurImageSize, blurImageSize);
}

ETRenderStatus ETGuassBlurRadiusEngine::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    const double intensity = GetMatFloat(F::P_Intensity);
    const float radius = GetMatFloat(F::P_Radius);
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    // The unsigned cast turns a negative mode into a huge number, so the single test against 3
    // catches both ends of the range.
    const auto mode = static_cast<std::uint32_t>(GetMatInteger(F::P_Mode));
    const std::int32_t reduction = guass_blur::ReductionOf(GetMatInteger(F::P_BlurImageSize));
    // The negated test also catches a NaN intensity or radius. Past this point n is at least 1,
    // which keeps the scaled count at 1 or more and the division in StepFactorSingle defined.
    if (!(n > 0 && intensity > 0 && radius > 0)) return DoBlitByShaderID(F::P_InputTex, output, ext);
    if (mode >= 3) {
        Blit(source, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t s = std::min(output->width(), output->height());
    // Count and step follow the output, even when the temporaries are smaller. For a 1920 x 1080
    // output with n = 5 and radius 1, the count is 5 + 5 = 10 and k = 2.25 x 0.5 = 1.125.
    const std::int32_t count = guass_blur::IterationCountSingle(n, s);
    const float k = guass_blur::StepFactorSingle(n, count, s, radius);
    std::int32_t w = output->width(), h = output->height();
    // With a 1920 x 1080 output, a 1280 x 720 input and a reduction of 2, the temporaries are 640
    // x 360; without this limit they would be 960 x 540.
    if (TemporariesWithinInput() && source) {
        w = std::min(w, source->width());
        h = std::min(h, source->height());
    }
    guass_blur::PassOps ops;
    ops.getTemporary = [this](std::int32_t tw, std::int32_t th) { return GetTemporary(tw, th); };
    ops.releaseTemporary = [this](const RenderTexturePtr& rt) { ReleaseTemporary(rt); };
    float spread = 0.0f;
    TexturePtr input;
    // Capturing locals by reference works because RunPasses calls these functions before it
    // returns; `ops` must not outlive this method.
    ops.setSpread = [&](std::int32_t i) {
        spread = k * guass_blur::IntensityTimesIteration(intensity, i);
        SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, static_cast<double>(spread));
    };
    ops.setInput = [&](const TexturePtr& t) {
        input = t;
        SetMatTexture(F::P_InputTex, t);
    };
    ops.draw = [&](const RenderTexturePtr& target, std::int32_t pass) {
        // Worked out for each draw because the sizes change along the chain: with reduced
        // temporaries, the first pass shrinks and the last enlarges, both with bilinear taps,
        // while passes between the temporaries can read whole texels.
        const guass_blur::TexelReads reads = guass_blur::TexelReadsOf(TapPairs(), spread, input, target);
        SetMatVector(guass_blur::GaussTexelsId(), reads.texels);
        SetMatVector(guass_blur::GaussWeightsId(), reads.weights);
        // Set either way, so that one pass's choice does not carry over to the next.
        if (reads.on) GetMaterial()->EnableKeyword(guass_blur::kTexelsKeyword);
        else GetMaterial()->DisableKeyword(guass_blur::kTexelsKeyword);
        // The qualified call draws a single pass; a plain DoBlit would start this whole schedule
        // again.
        ETEffect::DoBlit(rfi, nrfi, target, pass, ext);
    };
    guass_blur::RunPasses(mode, count, source, output, w / reduction, h / reduction, ops);
    SetMatTexture(F::P_InputTex, source);  // never leave a released temporary bound as the input
    return ETRenderStatus::Rendered;
}

}  // namespace ET
