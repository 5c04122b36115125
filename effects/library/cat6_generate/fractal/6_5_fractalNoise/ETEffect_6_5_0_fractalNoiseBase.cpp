/*
 * Supplies the description, version and parameter list of cloud noise 6_5_0 and registers it;
 * rendering is inherited. The schema helper is shared with 6_5_2, so editing it affects both
 * effects.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_0_fractalNoiseBase.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

std::string ETEffect_6_5_0_fractalNoiseBase::GetEffectDescription() { return "<6_5_0>[分形杂色云]"; }
std::int32_t ETEffect_6_5_0_fractalNoiseBase::GetVersion() { return 20220620; }
ETEffectParamList ETEffect_6_5_0_fractalNoiseBase::GetParameters() { return FractalCloudPlainSchema(false); }

ET_REGISTER_EFFECT(ETEffect_6_5_0_fractalNoiseBase);

}  // namespace ET
