/*
 * Renders a sweep, blurs it through a child effect and composites the picture with the result. The
 * feather is held in a field by the setter and becomes blur settings at draw time, so it is set
 * before DoBlit. Two temporaries of the output's size carry the sweep and its blur, and each
 * step's status goes to a note while the caller gets Rendered.
 */
#include "effects/library/cat5_key/5_21_radialWipe/ETRadialWipeEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETFeatherBlurMapping.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_21_0 radial wipe ---------------------------------------------------------------------------

std::string ETEffect_5_21_0_radialWipe::GetEffectDescription() { return "<5_21_0>[径向擦除]"; }
std::int32_t ETEffect_5_21_0_radialWipe::GetVersion() { return 20220825; }

ETEffectParamList ETEffect_5_21_0_radialWipe::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Transition", ETParamType::Double, "0.35", "过渡", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "起始角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "擦除中心");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "擦除方向", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "0.3", "抗锯齿", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_21_0_radialWipe::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Feather") {
        // The field is the feather's only store; other keys fall through to the base setter.
        blurSize = value;
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

std::shared_ptr<ETEffect> ETEffect_5_21_0_radialWipe::blurEffect() { return GetOrCreateCacheEffect("4_6_2", "4_6_2"); }

ETRenderStatus ETEffect_5_21_0_radialWipe::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                      std::int32_t iterations, double size) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    // All inputs are set on each call because the cached child keeps those of the previous draw.
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, size);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur->SetupIntegerValue(F::S_Scale, F::P_Scale, 1);
    return blur->DoBlit(-1, -1, outputTex, 0, {});
}

ETRenderStatus ETEffect_5_21_0_radialWipe::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    const RenderTexturePtr sweep = GetTemporary(w, h, 0);
    const RenderTexturePtr blurred = GetTemporary(w, h, 0);
    // Set ahead of pass 0, so that the sweep is drawn with the ratio of the current output.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    // The draw happens while the arguments of Note are evaluated, so removing the note would
    // remove the pass as well. The ETEffect:: qualifier keeps the call from re-entering this
    // override, which would recurse without end.
    statusNote_.Note(EffectName(), "sweep", ETEffect::DoBlit(rfi, nrfi, sweep, 0, ext));
    const ETFeatherBlur blur = ETFeatherToBlur(blurSize);
    statusNote_.Note(EffectName(), "blur", blurRender(sweep, blurred, blur.iterations, blur.blurSize));
    // Has to follow the blur and precede pass 1, which reads the feathered sweep from this slot.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, blurred, "");
    statusNote_.Note(EffectName(), "composite", ETEffect::DoBlit(rfi, nrfi, output, 1, ext));
    // Released only after the composite, whose input is still the blurred temporary.
    ReleaseTemporary(sweep);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_21_0_radialWipe);

}  // namespace ET
