/*
 * Supplies the variant with a fixed offset: parameter list and setter both delegate to the shared
 * spctral_map functions, and no blit is overridden, so _Offset reaches the shader as set.
 */
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_0_spctralMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

namespace ET {

std::string ETEffect_3_19_0_spctralMap::GetEffectDescription() { return "<3_19_0>[镜面贴图][色光]"; }
std::int32_t ETEffect_3_19_0_spctralMap::GetVersion() { return 20220129; }

// Both flags are false: without _Speed and _Opacity the list ends up matching the arguments of
// SetupParams.
ETEffectParamList ETEffect_3_19_0_spctralMap::GetParameters() { return spctral_map::Parameters("偏移量", false, false); }

void ETEffect_3_19_0_spctralMap::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Gradient0,
                                             const orvik::Color& _Gradient2, const orvik::Color& _Gradient4,
                                             double _Offset, double _Intensity) {
    spctral_map::SetupColours(*this, _InputTex, _Gradient0, _Gradient2, _Gradient4, _Offset, _Intensity);
}

ET_REGISTER_EFFECT(ETEffect_3_19_0_spctralMap);

}  // namespace ET
