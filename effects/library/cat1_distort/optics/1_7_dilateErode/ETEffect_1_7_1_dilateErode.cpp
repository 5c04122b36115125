/*
 * Supplies the parameter list, description and version of an effect that has no drawing code of
 * its own: rendering runs through the inherited ETEffect methods, and the registration macro makes
 * the class known.
 */
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_1_dilateErode.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_7_1_dilateErode::GetEffectDescription() { return "<1_7_1>[不透明度收缩膨胀]"; }
std::int32_t ETEffect_1_7_1_dilateErode::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_7_1_dilateErode::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Int, "0", "膨胀系数", CreateSliderStyle(-100, 100));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_7_1_dilateErode);

}  // namespace ET
