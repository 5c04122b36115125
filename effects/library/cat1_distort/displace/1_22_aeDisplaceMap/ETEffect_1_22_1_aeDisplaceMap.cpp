/*
 * Adds a tiling choice to the four shared rows and picks one of two passes by the map's format.
 * SetupParams must have stored the map before DoBlit runs, because the format is read back from
 * the material.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_1_aeDisplaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapShared.h"

namespace ET {

std::string ETEffect_1_22_1_aeDisplaceMap::GetEffectDescription() { return "<1_22_1>[AE][置换图]"; }
std::int32_t ETEffect_1_22_1_aeDisplaceMap::GetVersion() { return 20220718; }

ETEffectParamList ETEffect_1_22_1_aeDisplaceMap::GetParameters() {
    ETEffectParamList list = ETAeDisplaceMapRows();
    // False selects the three-item list, where 0 means "镜像"; the four-item numbering would not
    // match it.
    ETAeDisplaceMapAddStyle(list, false);
    return list;
}

void ETEffect_1_22_1_aeDisplaceMap::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                                double _IntensityHorizontal, double _IntensityVertical,
                                                std::int32_t _Style) {
    using F = ETShaderFactory;
    ETAeDisplaceMapSetupMaps(*this, _InputTex, _InputTexTransform, _IntensityHorizontal, _IntensityVertical);
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
}

ETRenderStatus ETEffect_1_22_1_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    const bool single = ETAeDisplaceMapIsSingleChannel(*this);
    // _Style takes no part in the pass number: it reaches the draw as a material value, while the
    // map format alone decides between 0 and 1.
    const std::int32_t pass = single ? 1 : 0;
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_22_1_aeDisplaceMap);

}  // namespace ET
