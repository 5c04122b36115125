/*
 * Defines two versions of one effect that draws four weighted lights. 3_24_0 adds just a parameter
 * list to its inherited drawing, while 3_24_1 offers sliders and draws through a cached 3_24_0.
 */
#include "effects/library/cat3_colour/3_24_4colorSunlight/ETFourColorSunlight.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

// The second flag adds the four radius sliders.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_24_0_4colorSunlight, "<3_24_0>[四色阳光]", 20220417,
                         four_colour::PointParameters(false, true));

std::string ETEffect_3_24_1_4colorSunlight::GetEffectDescription() { return "<3_24_1>[四色阳光]"; }
std::int32_t ETEffect_3_24_1_4colorSunlight::GetVersion() { return 20220417; }
ETEffectParamList ETEffect_3_24_1_4colorSunlight::GetParameters() { return four_colour::SunlightSliderParameters(); }

std::shared_ptr<ETEffect> ETEffect_3_24_1_4colorSunlight::OwnEffect() { return GetOrCreateCacheEffect("3_24_0", "3_24_0"); }

// A double not accepted here, such as "_Position1X", stays in this effect's own material.
bool ETEffect_3_24_1_4colorSunlight::ChildTakesDouble(std::int32_t shaderID) const {
    using F = ETShaderFactory;
    return shaderID == F::P_Intensity || shaderID == F::P_RadiusA || shaderID == F::P_RadiusB ||
           shaderID == F::P_RadiusC || shaderID == F::P_RadiusD;
}

ET_REGISTER_EFFECT(ETEffect_3_24_1_4colorSunlight);

}  // namespace ET
