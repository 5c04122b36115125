/*
 * Gives every pairing of map channel and tiling its own pass, sixteen in all. SetupParams takes
 * enums but stores plain integers, and DoBlit reads those integers back and checks them before
 * using them as a pass number.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_4_aeDisplaceMap.h"

#include <stdexcept>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapShared.h"

namespace ET {

std::string ETEffect_1_22_4_aeDisplaceMap::GetEffectDescription() { return "<1_22_4>[AE][置换图][性能优化]"; }
std::int32_t ETEffect_1_22_4_aeDisplaceMap::GetVersion() { return 20230723; }

ETEffectParamList ETEffect_1_22_4_aeDisplaceMap::GetParameters() {
    ETEffectParamList list = ETAeDisplaceMapRows();
    ETAeDisplaceMapAddStyle(list, true);
    ETAeDisplaceMapAddMode(list, "0");
    return list;
}

void ETEffect_1_22_4_aeDisplaceMap::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                                double _IntensityHorizontal, double _IntensityVertical, Style _Style,
                                                Mode _Mode) {
    using F = ETShaderFactory;
    ETAeDisplaceMapSetupMaps(*this, _InputTex, _InputTexTransform, _IntensityHorizontal, _IntensityVertical);
    // The cast keeps the numeric value, so the enumerators must stay equal to the schema's list
    // values and to the factors in DoBlit.
    SetupIntegerValue(F::S_Style, F::P_Style, static_cast<std::int32_t>(_Style));
    SetupIntegerValue(F::S_Mode, F::P_Mode, static_cast<std::int32_t>(_Mode));
}

ETRenderStatus ETEffect_1_22_4_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    // Read from the material instead of being trusted from SetupParams, since an integer there
    // need not have come from one of the enums.
    const std::int32_t mode = GetMatInteger(ETShaderFactory::P_Mode);
    const std::int32_t style = GetMatInteger(ETShaderFactory::P_Style);
    // A value outside its list would draw another combination's pass, or every pass.
    if (mode < 0 || mode > 3 || style < 0 || style > 3)
        throw std::out_of_range("效果 key=" + EffectName() + " DoBlit: _Mode " + std::to_string(mode) + " and _Style " +
                                std::to_string(style) + " are not both in 0..3");
    // _Style selects a block of four and _Mode the place inside it: mode 1 with style 2 gives 9,
    // and the range is 0..15. The test above keeps this unique, as mode 4 with style 0 would
    // otherwise equal mode 0 with style 1.
    const std::int32_t pass = mode + 4 * style;
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_22_4_aeDisplaceMap);

}  // namespace ET
