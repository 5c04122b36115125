/*
 * Declares the parameters of the mask-to-colour effect and registers its class with the effect
 * factory. It overrides no drawing method, so rendering is left to the ETEffect base.
 */
#include "effects/library/cat5_key/5_44_wb2alphaAddColor/ETMaskToColorEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

// ---- 5_44_0 ----------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_44_0_wb2alphaAddColor::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "white back input Texture");
    // The alpha of this colour sets how far it replaces the picture, so the default with alpha 0
    // leaves the picture's own colours in place.
    AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "替换的颜色");
    return list;
}
std::string ETEffect_5_44_0_wb2alphaAddColor::GetEffectDescription() {
    return "<5_44_0>[蒙版黑色变透明，白色使用Color颜色代替]";
}
std::int32_t ETEffect_5_44_0_wb2alphaAddColor::GetVersion() { return 20211021; }

ET_REGISTER_EFFECT(ETEffect_5_44_0_wb2alphaAddColor);

}  // namespace ET
