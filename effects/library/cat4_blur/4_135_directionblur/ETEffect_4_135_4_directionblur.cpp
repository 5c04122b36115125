/*
 * Supplies only the description, version and registration of this blur; no drawing code is defined
 * here.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_4_directionblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_4_directionblur::GetEffectDescription() { return "<4_135_4>[方向模糊 逻辑和4_135_6一样，只是高斯核为 5x5]"; }

std::int32_t ETEffect_4_135_4_directionblur::GetVersion() { return 20210318; }

ET_REGISTER_EFFECT(ETEffect_4_135_4_directionblur);

}  // namespace ET
