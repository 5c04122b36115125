/*
 * Declares and registers an effect that lays an input image over a solid colour. It publishes the
 * three parameters and adds no drawing of its own, so they are set and rendered through the
 * ETEffect base class.
 */
#include "effects/library/cat0_builtin/0_5_blendAlphaOverlay/ETEffect_0_5_0_blendAlphaOverlay.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_0_5_0_blendAlphaOverlay::GetEffectDescription() { return "<0_5_0>[透明度叠加]"; }
std::int32_t ETEffect_0_5_0_blendAlphaOverlay::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_0_5_0_blendAlphaOverlay::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入上层图");
    // The default is opaque black, so transparent parts of the input show black until a colour is
    // set.
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 0, 0, 1", "下层颜色");
    AddParamDesc(list, "_FlipVertical", ETParamType::Int, "0", "上下翻转：0=否，1=是");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_0_5_0_blendAlphaOverlay);

}  // namespace ET
