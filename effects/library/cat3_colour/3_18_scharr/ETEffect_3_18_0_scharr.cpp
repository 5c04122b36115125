#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_0_scharr.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_75_scharr/ETEffect_4_75_0_scharr.h"

namespace ET {

std::string ETEffect_3_18_0_scharr::GetEffectDescription() { return "<3_18_0>[边缘检测]"; }
std::int32_t ETEffect_3_18_0_scharr::GetVersion() { return 20220129; }

// The same six parameters as the Scharr edge map 4_75_0.
ETEffectParamList ETEffect_3_18_0_scharr::GetParameters() { return ETEffect_4_75_0_scharr::GetParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_18_0_scharr);

}  // namespace ET
