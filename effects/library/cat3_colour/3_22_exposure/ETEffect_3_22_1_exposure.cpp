/*
 * Supplies the description, version and schema of key 3_22_1 and registers the class; the schema
 * comes whole from exposure::GammaExposureParameters, so parameters are edited there.
 */
#include "effects/library/cat3_colour/3_22_exposure/ETEffect_3_22_1_exposure.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_22_exposure/ETExposureParameters.h"

namespace ET {

std::string ETEffect_3_22_1_exposure::GetEffectDescription() { return "<3_22_1>[Gamma曝光]"; }
std::int32_t ETEffect_3_22_1_exposure::GetVersion() { return 20220128; }

ETEffectParamList ETEffect_3_22_1_exposure::GetParameters() {
    return exposure::GammaExposureParameters();
}

ET_REGISTER_EFFECT(ETEffect_3_22_1_exposure);

}  // namespace ET
