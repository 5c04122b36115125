/*
 * Registers the ripple with parameter list 2, which has the speed range 0 to 10 and no highlight
 * entries. SetupParams passes everything on to SetupRippleParams, so the speeds given there
 * replace the keyframed ones; no draw is defined here.
 */
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_2_ripple.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_30_2_ripple::GetEffectDescription() { return "<1_30_2>[波纹][动态拼贴]"; }
std::int32_t ETEffect_1_30_2_ripple::GetVersion() { return 20230718; }

ETEffectParamList ETEffect_1_30_2_ripple::GetParameters() { return ETRippleParameterList(2); }

void ETEffect_1_30_2_ripple::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Radius,
                                         std::int32_t _Type, double _WaveWidth, double _WaveHeight, double _Feather,
                                         double _Phase, const SpeedTable& _WaveSpeed) {
    SetupRippleParams(_InputTex, _Anchor, _Radius, _Type, _WaveWidth, _WaveHeight, _Feather, _Phase, _WaveSpeed);
}

ET_REGISTER_EFFECT(ETEffect_1_30_2_ripple);

}  // namespace ET
