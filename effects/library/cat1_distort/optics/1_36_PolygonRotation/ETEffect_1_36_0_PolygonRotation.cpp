#include "effects/library/cat1_distort/optics/1_36_PolygonRotation/ETEffect_1_36_0_PolygonRotation.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

// TODO: the effect's description text, "<1_36_0>[title]".
std::string ETEffect_1_36_0_PolygonRotation::GetEffectDescription() { return "<1_36_0>[TODO]"; }

// TODO: the effect's version date.
std::int32_t ETEffect_1_36_0_PolygonRotation::GetVersion() { return 0; }

// TODO: the effect's parameters, in order.
ETEffectParamList ETEffect_1_36_0_PolygonRotation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_36_0_PolygonRotation);

}  // namespace ET
