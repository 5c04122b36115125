#include "effects/library/cat1_distort/stylise/1_67_gradientDiamondWave/ETEffect_1_67_0_gradientDiamondWave.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

// TODO: the effect's description text, "<1_67_0>[title]".
std::string ETEffect_1_67_0_gradientDiamondWave::GetEffectDescription() { return "<1_67_0>[TODO]"; }

// TODO: the effect's version date.
std::int32_t ETEffect_1_67_0_gradientDiamondWave::GetVersion() { return 0; }

// TODO: the effect's parameters, in order.
ETEffectParamList ETEffect_1_67_0_gradientDiamondWave::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_67_0_gradientDiamondWave);

}  // namespace ET
