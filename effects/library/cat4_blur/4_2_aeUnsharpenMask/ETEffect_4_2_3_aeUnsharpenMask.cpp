/*
 * Sharpens a layer without a threshold mask: the difference from the blur is weighted by a
 * constant 0.5, which saves the second blur and leaves one temporary and one pass of its own
 * shader. The _Radius setter gives the child its strength, and DoBlit hands it the layer before
 * blurring. At radius 0 the input is copied and the child does not draw.
 */
#include "effects/library/cat4_blur/4_2_aeUnsharpenMask/ETEffect_4_2_3_aeUnsharpenMask.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_2_3_aeUnsharpenMask::GetEffectDescription() { return "<4_2_3>[USM锐化][阉割掉 Threshold 参数，使得Mask都是0.5]"; }
std::int32_t ETEffect_4_2_3_aeUnsharpenMask::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_2_3_aeUnsharpenMask::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Radius", ETParamType::Int, "0", "半径", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // With the fixed weight, 50 adds a quarter of the difference: a channel of 180 over a blur of
    // 160 becomes 180 + 0.5 * 0.5 * 20 = 185.
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "数量", CreateSliderStyle(0, 500));
    return list;
}

void ETEffect_4_2_3_aeUnsharpenMask::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_Radius) {
        radius = value * 3;
        if (radius > 0) {
            const std::shared_ptr<ETEffect> blur = GetBlurEffect();
            blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
            blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(radius));
        }
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_2_3_aeUnsharpenMask::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                const std::string& name) {
    // Unlike 4_2_1 this forwards at radius 0 too, which creates the child although the copy needs
    // none.
    GetBlurEffect()->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_4_2_3_aeUnsharpenMask::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (radius == 0) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const TexturePtr input = Input();
    const std::shared_ptr<ETEffect> blur = GetBlurEffect();
    Temporaries temps(*this, output);
    const RenderTexturePtr gauss = temps.Take();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    blur->DoBlit(rfi, nrfi, gauss, 0, ext);

    SetLayerAndBlur(input, gauss);
    // Pass 0 is the sharpening itself here, where the versions with a mask use it for the
    // threshold.
    DrawPass(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_2_3_aeUnsharpenMask);

}  // namespace ET
