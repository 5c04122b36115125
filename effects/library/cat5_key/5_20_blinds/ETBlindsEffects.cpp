/*
 * Draws two venetian blind transitions, each as slats, a blur of those slats and a composite.
 * Setters run before DoBlit: they hold the feather in a field and bend the width through a sampled
 * curve, and DoBlit turns that field into blur settings. The blurred slats return to the effect as
 * "_InputTex1", so that texture is set between the blur and the last draw. 5_20_0 keeps its slats
 * in a temporary, while 5_20_1 draws them straight into the output and composites over them.
 */
#include "effects/library/cat5_key/5_20_blinds/ETBlindsEffects.h"

#include <algorithm>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;

void AddBlindsRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    ETEffect::AddParamDesc(list, "_Transition", ETParamType::Double, "0.35", "过渡", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Direction", ETParamType::Double, "0", "方向", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Width", ETParamType::Double, "0.1", "宽度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 5));
    ETEffect::AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "0.01", "抗锯齿",
                           ETEffect::CreateSliderStyle(0, 0.05));
}

}  // namespace

// ---- blinds, both versions ------------------------------------------------------------------------

ETBlindsBase::ETBlindsBase() : points{{0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 0.1f}, {1.0f, 1.0f}} {}

void ETBlindsBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Feather") {
        // Returning here keeps the feather away from the base setter; DoBlit reads the field when
        // it picks the blur size and iterations.
        blurSize = value;
        return;
    }
    if (key == "_Width") {
        // Sampling is put off until a width arrives and the samples are then reused, so changing
        // points or step afterwards has no effect while they are held.
        if (!bezierPoints || bezierPoints->empty()) bezierPoints = bezier.DrawBezierCurves(points, step);
        const double eased = COMBezierHelper::ParamToCurve(*bezierPoints, value);
        const float offset = widthOffset();
        // A width of 0.1 eases to about 0.0100, which 5_20_1 stores as it is and 5_20_0 stores as
        // about 0.0200. With a zero offset the eased double skips the rounding to float.
        value = offset != 0.0f ? static_cast<double>(static_cast<float>(eased) + offset) : eased;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

std::shared_ptr<ETEffect> ETBlindsBase::blurEffect() { return GetOrCreateCacheEffect("4_6_2", "4_6_2"); }

ETRenderStatus ETBlindsBase::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                        std::int32_t iterations, double size) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    // The child is cached between calls and keeps what it was given, so all four inputs are set
    // again before each draw.
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, size);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    return blur->DoBlit(-1, -1, outputTex, 0, {});
}

// ---- 5_20_0 -----------------------------------------------------------------------------------------

std::string ETEffect_5_20_0_blinds::GetEffectDescription() { return "<5_20_0>[百叶窗]"; }
std::int32_t ETEffect_5_20_0_blinds::GetVersion() { return 20220824; }
ETEffectParamList ETEffect_5_20_0_blinds::GetParameters() {
    ETEffectParamList list;
    AddBlindsRows(list);
    return list;
}

ETRenderStatus ETEffect_5_20_0_blinds::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    // The slats need a target of their own because pass 1 writes the output, and the blur needs a
    // second one so that it does not read the texture it draws into.
    const RenderTexturePtr slats = GetTemporary(w, h, 0);
    const RenderTexturePtr blurred = GetTemporary(w, h, 0);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    // The ETEffect:: qualifier matters: a plain DoBlit would call this override again, which
    // ignores the pass index, and recurse without end.
    ETEffect::DoBlit(rfi, nrfi, slats, 0, ext);
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    blurRender(slats, blurred, blur.iterations, blur.blurSize);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Both go back only after pass 1, which still samples the blurred slats.
    ReleaseTemporary(slats);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

void ETEffect_5_20_0_blinds::SetupParams(const TexturePtr& input, double transition, double direction, double width,
                                         double feather, double smoothIntensity) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Transition, F::P_Transition, transition);
    SetupDoubleValue(F::S_Direction, F::P_Direction, direction);
    SetupDoubleValue(F::S_Width, F::P_Width, width);
    SetupDoubleValue(F::S_Feather, F::P_Feather, feather);
    SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, smoothIntensity);
}

// ---- 5_20_1 -----------------------------------------------------------------------------------------

std::string ETEffect_5_20_1_blinds::GetEffectDescription() {
    return "<5_20_1>[百叶窗][百叶窗和原图叠加使用柔光模式]";
}
std::int32_t ETEffect_5_20_1_blinds::GetVersion() { return 20220824; }
ETEffectParamList ETEffect_5_20_1_blinds::GetParameters() {
    ETEffectParamList list;
    AddBlindsRows(list);
    return list;
}

ETRenderStatus ETEffect_5_20_1_blinds::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    std::int32_t firstPass = 0;
    // Everything about the width sits behind this test, so at transition 0 even a zero width goes
    // through pass 0, the blur and pass 2.
    if (GetMatFloat(F::P_Transition) != 0.0f) {
        float w = GetMatFloat(F::P_Width);
        // Reached when the stored, already eased width is exactly 0. Returning here comes before
        // GetTemporary, so there is nothing to release.
        if (w == 0.0f) {
            Blit(GetMatTexture(F::P_InputTex), output);
            return ETRenderStatus::Rendered;
        }
        w = std::max(w, 0.005f);
        // Goes to the base setter because w is already eased. The override would ease it a second
        // time and turn 0.005 into about 0.0003.
        ETEffect::SetupDoubleValue(F::S_Width, F::P_Width, w);
        const float s = GetMatFloat(F::P_SmoothIntensity);
        SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, s + (1.0f - w) * s);
        firstPass = 1;
    }
    ETEffect::DoBlit(rfi, nrfi, output, firstPass, ext);
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    // One temporary is enough here: the slats already sit in the output, and pass 2 reads their
    // blurred copy while it draws over them.
    const RenderTexturePtr blurred = GetTemporary(output->width(), output->height(), 0);
    blurRender(output, blurred, blur.iterations, blur.blurSize);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_20_0_blinds);
ET_REGISTER_EFFECT(ETEffect_5_20_1_blinds);

}  // namespace ET
