/*
 * Defines a four-point gradient and a slider version of it that hands its drawing to a 3_25_0
 * child. The child is fetched during initialisation and kept in a member, so later draws reuse the
 * same object.
 */
#include "effects/library/cat3_colour/3_25_mx4ColorGradient/ETMx4ColorGradient.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_25_0_mx4ColorGradient, "<3_25_0>[MX][四色渐变]", 20220417,
                         four_colour::PointParameters(false, false));

std::string ETEffect_3_25_1_mx4ColorGradient::GetEffectDescription() { return "<3_25_1>[MX][四色渐变][拆XY]"; }
std::int32_t ETEffect_3_25_1_mx4ColorGradient::GetVersion() { return 20220417; }
ETEffectParamList ETEffect_3_25_1_mx4ColorGradient::GetParameters() {
    return four_colour::GradientSliderParameters(true, 1);
}

// Until this has run OwnEffect is empty and DrawingChild returns null.
void ETEffect_3_25_1_mx4ColorGradient::InitEffect() {
    ETFourColourAdapter::InitEffect();
    OwnEffect = GetOrCreateCacheEffect("3_25_0", "3_25_0");
}

// "_Level" is a double too, but is refused here.
bool ETEffect_3_25_1_mx4ColorGradient::ChildTakesDouble(std::int32_t shaderID) const {
    return shaderID == ETShaderFactory::P_Intensity;
}

ET_REGISTER_EFFECT(ETEffect_3_25_1_mx4ColorGradient);

}  // namespace ET
