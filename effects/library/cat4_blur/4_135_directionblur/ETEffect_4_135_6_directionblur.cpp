#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_6_directionblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_6_directionblur::GetEffectDescription() { return "<4_135_6>[新方向模糊-基于4_0_2的算法+定向偏移UV的高斯模糊-撑大]"; }

std::int32_t ETEffect_4_135_6_directionblur::GetVersion() { return 20230318; }

ET_REGISTER_EFFECT(ETEffect_4_135_6_directionblur);

}  // namespace ET
