/*
 * Draws its light with a single run of pass 1 on the values already in the material, and offers
 * the shared light settings plus five for the rays.
 */
#include "effects/library/cat10_light/10_5_ring/ETEffect_10_5_0_ring.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_10_5_0_ring::GetEffectDescription() { return "<10_5_0>[光圈ring]"; }

std::int32_t ETEffect_10_5_0_ring::GetVersion() { return 20230913; }

ETEffectParamList ETEffect_10_5_0_ring::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "光线数量", CreateSliderStyle(50, 500));
    AddParamDesc(list, "_Width", ETParamType::Double, "0.5", "长度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "随机种子", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_RandomWidth", ETParamType::Double, "0.5", "细节", CreateSliderStyle(0, 1));
    // The default blur is 0.1, against 0.5 for the hoop; the other four ray rows match the hoop's.
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.1", "模糊", CreateSliderStyle(0, 1));
    return list;
}

// Centre, far end and layer go unused because nothing is measured or shifted: the anchors stay as
// the caller left them, and a zero-length axis still reaches the pass.
void ETEffect_10_5_0_ring::DrawLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& light,
                                     const orvik::Vector4& /*center*/, const orvik::Vector4& /*farEnd*/,
                                     const TexturePtr& /*layer*/) {
    ETEffect::DoBlit(rfi, nrfi, light, 1);
}

ET_REGISTER_EFFECT(ETEffect_10_5_0_ring);

}  // namespace ET
