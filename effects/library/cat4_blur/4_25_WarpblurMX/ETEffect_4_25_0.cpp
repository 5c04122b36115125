/*
 * Declares the warp blur whose seed is the vector "_Parr" and registers it; WriteSeed is not
 * overridden, so the draw runs entirely on ETWarpBlurBase.
 */
#include "effects/library/cat4_blur/4_25_WarpblurMX/ETEffect_4_25_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_25_0_WarpblurMX扭曲模糊::GetEffectDescription() { return "<4_25_0>[MX][扭曲模糊]"; }
std::int32_t ETEffect_4_25_0_WarpblurMX扭曲模糊::GetVersion() { return 20240709; }

ETEffectParamList ETEffect_4_25_0_WarpblurMX扭曲模糊::GetParameters() {
    return WarpBlurParameters("_Parr", ETParamType::Vector4, "0,0,0,0");
}

ET_REGISTER_EFFECT(ETEffect_4_25_0_WarpblurMX扭曲模糊);

}  // namespace ET
