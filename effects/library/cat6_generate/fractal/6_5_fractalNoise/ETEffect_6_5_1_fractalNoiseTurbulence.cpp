/*
 * Supplies the description, version and parameter list of turbulence noise 6_5_1 and registers it
 * under its class; the list is built by a schema helper from the shared fractal noise header.
 */
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_1_fractalNoiseTurbulence.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

std::string ETEffect_6_5_1_fractalNoiseTurbulence::GetEffectDescription() { return "<6_5_1>[分形杂色湍流]"; }
std::int32_t ETEffect_6_5_1_fractalNoiseTurbulence::GetVersion() { return 20220620; }
ETEffectParamList ETEffect_6_5_1_fractalNoiseTurbulence::GetParameters() { return FractalTurbulencePlainSchema(1, "6.0"); }

ET_REGISTER_EFFECT(ETEffect_6_5_1_fractalNoiseTurbulence);

}  // namespace ET
