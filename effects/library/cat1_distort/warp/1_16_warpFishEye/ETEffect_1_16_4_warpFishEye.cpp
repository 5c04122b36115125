/*
 * Declares the parameters of a fisheye limited to a disc and leaves the draw, with its aspect
 * ratio, to ETFishEyeRatioBase.
 */
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETEffect_1_16_4_warpFishEye.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_16_4_warpFishEye::GetEffectDescription() { return "<1_16_4>[鱼眼-移植MX]"; }
std::int32_t ETEffect_1_16_4_warpFishEye::GetVersion() { return 20231114; }

// "_Radius" is the disc's size here, from 0 to 1; the signed amount that 1_16_0 keeps under that
// name is in "_Strength".
ETEffectParamList ETEffect_1_16_4_warpFishEye::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "半径", CreateSliderStyle(0, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_1_16_4_warpFishEye);

}  // namespace ET
