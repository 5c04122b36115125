/*
 * Sharpens a layer in four steps that share one blur child and two temporaries. Only the strength
 * reaches the child from a setter; DoBlit gives it the layer, then the mask, so _Radius and
 * _InputTex may be set in either order. The output doubles as scratch space for the unblurred
 * mask.
 */
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_2_aeUnsharpenMask.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_2_2_aeUnsharpenMask::GetEffectDescription() { return "<4_2_2>[USM锐化][基于4_2_1进行性能优化]"; }
std::int32_t ETEffect_4_2_2_aeUnsharpenMask::GetVersion() { return 20230410; }

ETEffectParamList ETEffect_4_2_2_aeUnsharpenMask::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Radius", ETParamType::Int, "0", "半径", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Threshold", ETParamType::Int, "1", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "数量", CreateSliderStyle(0, 500));
    return list;
}

void ETEffect_4_2_2_aeUnsharpenMask::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_Radius) {
        radius = value * 3.0;
        if (value > 0) {
            const std::shared_ptr<ETEffect> blur = GetDualKawaseBlurEffect();
            blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
            // _Radius 10 arrives as 30 and 25 as 75; the test expects 4 and 5 blur iterations for
            // them.
            blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, radius);
        }
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_2_2_aeUnsharpenMask::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (radius == 0) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const TexturePtr input = Input();
    const std::shared_ptr<ETEffect> blur = GetDualKawaseBlurEffect();
    // Releases both temporaries on leaving the function, after the final pass has drawn with them.
    Temporaries temps(*this, output);
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    const RenderTexturePtr gauss = temps.Take();
    blur->DoBlit(rfi, nrfi, gauss, 0, ext);

    SetLayerAndBlur(input, gauss);
    // The mask overwrites the output while the layer is still needed for pass 1, so the input must
    // not be the output's own texture.
    DrawPass(rfi, nrfi, output, 0, ext);

    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "mask");
    // A separate target frees the output: pass 1 is given the layer, gauss and this mask, and can
    // write the output without sampling it.
    const RenderTexturePtr mask = temps.Take();
    blur->DoBlit(rfi, nrfi, mask, 0, ext);

    SetLayerAndBlur(input, gauss);
    SetMask(mask);
    return DrawPass(rfi, nrfi, output, 1, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_2_2_aeUnsharpenMask);
// The passes of 4_2_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_2_2_aeUnsharpenMask, "ETEffect_4_2_0_aeUnsharpenMask");

}  // namespace ET
