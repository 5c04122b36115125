/*
 * Feeds three gamma sliders, one per colour channel, to a shader pass. The conversion to exponents
 * happens when a value is stored, so the material holds exponents and DoBlit only packs them into
 * one vector before drawing.
 */
#include "effects/library/cat3_colour/3_59_RGBGamma/ETEffect_3_59_0_RGBGamma.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETColourSlots.h"
#include "platform/math/Vector.h"

namespace ET {

std::string ETEffect_3_59_0_RGBGamma::GetEffectDescription() { return "<5_59_0>[红绿蓝伽马]"; }
std::int32_t ETEffect_3_59_0_RGBGamma::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_59_0_RGBGamma::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Midtone_R", ETParamType::Double, "1.0", "红色", CreateSliderStyle(0.01, 9.99));
    AddParamDesc(list, "_Midtone_G", ETParamType::Double, "1.0", "绿色", CreateSliderStyle(0.01, 9.99));
    AddParamDesc(list, "_Midtone_B", ETParamType::Double, "1.0", "蓝色", CreateSliderStyle(0.01, 9.99));
    return list;
}

// Converts every double, whatever its key: slider 1.0 is stored as 1 / 1.0899 = 0.91752, and 0 as
// exactly 1, which changes nothing. Storing a value read back from the material would convert it
// twice.
void ETEffect_3_59_0_RGBGamma::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, colour_slots::MidtoneGammaFromSlider(value));
}

ETRenderStatus ETEffect_3_59_0_RGBGamma::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Must precede the base DoBlit, which draws with it.
    SetupVector4Value(F::S_Midtone, F::P_Midtone,
                      orvik::Vector4(GetMatFloat(F::P_Midtone_R), GetMatFloat(F::P_Midtone_G), GetMatFloat(F::P_Midtone_B), 1.0f));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_59_0_RGBGamma);

}  // namespace ET
