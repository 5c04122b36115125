/*
 * Registers the ripple with parameter list 3, which adds the highlight's opacity and angle.
 * SetupParams stores the common ripple values and the speed table first, then these two.
 */
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_3_ripple.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_30_3_ripple::GetEffectDescription() { return "<1_30_3>[波纹][动态拼贴][高光]"; }
std::int32_t ETEffect_1_30_3_ripple::GetVersion() { return 20231117; }

ETEffectParamList ETEffect_1_30_3_ripple::GetParameters() { return ETRippleParameterList(3); }

void ETEffect_1_30_3_ripple::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Radius,
                                         std::int32_t _Type, double _WaveWidth, double _WaveHeight, double _Feather,
                                         double _Phase, const SpeedTable& _WaveSpeed, double _Opacity, double _Angle) {
    using F = ETShaderFactory;
    SetupRippleParams(_InputTex, _Anchor, _Radius, _Type, _WaveWidth, _WaveHeight, _Feather, _Phase, _WaveSpeed);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    // The angle is stored in degrees; the draw of ETRippleWarpBase turns it into "_Rotation" in
    // radians.
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
}

ET_REGISTER_EFFECT(ETEffect_1_30_3_ripple);

}  // namespace ET
