/*
 * Sharpens a layer with a blurred copy of it made by a child effect. The setters prepare the child
 * ahead of the render: _Radius becomes its strength, and a texture goes on to it while the radius
 * is above 0. DoBlit then copies the input at radius 0 or leaves the work to RenderGaussian, which
 * relies on those setters for the child's first input, so _Radius has to be set before _InputTex.
 */
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_1_aeUnsharpenMask.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_2_1_aeUnsharpenMask::GetEffectDescription() { return "<4_2_1>[USM锐化]"; }
std::int32_t ETEffect_4_2_1_aeUnsharpenMask::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_2_1_aeUnsharpenMask::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Radius", ETParamType::Int, "0", "半径", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // Counted in colour levels; _Amount is a percentage, so 50 adds half the masked difference
    // between layer and blur.
    AddParamDesc(list, "_Threshold", ETParamType::Int, "1", "阈值", CreateSliderStyle(0, 255));
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "数量", CreateSliderStyle(0, 500));
    return list;
}

void ETEffect_4_2_1_aeUnsharpenMask::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_Radius) {
        // _Radius 10 gives the child strength 30; at 0 the child keeps its old strength, which
        // DoBlit then leaves unused.
        radius = value * 3;
        if (radius > 0) GetBlurEffect()->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(radius));
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_2_1_aeUnsharpenMask::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                const std::string& name) {
    if (radius > 0) GetBlurEffect()->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_4_2_1_aeUnsharpenMask::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (radius == 0) return DoBlitByShaderID(F::P_InputTex, output, ext);
    return RenderGaussian(GetBlurEffect(), rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_2_1_aeUnsharpenMask);
// The passes of 4_2_0.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_2_1_aeUnsharpenMask, "ETEffect_4_2_0_aeUnsharpenMask");

}  // namespace ET
