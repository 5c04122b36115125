/*
 * Registers the channel shift in the form a parent drives as a child: SetupParams fills in the
 * input and the three amounts, then the inherited DoBlit draws with them.
 */
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETEffect_3_17_1_aeChromaticAberration.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETChannelShiftParameters.h"

namespace ET {

std::string ETEffect_3_17_1_aeChromaticAberration::GetEffectDescription() { return "<3_17_1>[AE][Looks色差]"; }
std::int32_t ETEffect_3_17_1_aeChromaticAberration::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_17_1_aeChromaticAberration::GetParameters() { return chromatic_aberration::ChannelShiftParameters(); }

void ETEffect_3_17_1_aeChromaticAberration::SetupParams(const TexturePtr& _InputTex, double _IntensityRed,
                                                        double _IntensityGreen, double _IntensityBlue) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    // The amounts are passed on as given, without a clamp to the sliders' range. A negative amount
    // moves its channel left: green at -1 shows input column 5 at column 4.
    SetupDoubleValue(F::S_IntensityRed, F::P_IntensityRed, _IntensityRed);
    SetupDoubleValue(F::S_IntensityGreen, F::P_IntensityGreen, _IntensityGreen);
    SetupDoubleValue(F::S_IntensityBlue, F::P_IntensityBlue, _IntensityBlue);
}

ET_REGISTER_EFFECT(ETEffect_3_17_1_aeChromaticAberration);

}  // namespace ET
