/*
 * Draws the frosted glass in a single pass. Scale and fusion are converted as they arrive, but
 * strength is converted only in DoBlit, because its formula depends on the style. The mapped
 * strength overwrites the raw one in the material, so the raw value must be set again before each
 * draw.
 */
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETEffect_1_27_0_frostGlass.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_27_frostGlass/ETFrostGlassShared.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_27_0_frostGlass::GetEffectDescription() { return "<1_27_0>[FrostGlass][毛玻璃]"; }

std::int32_t ETEffect_1_27_0_frostGlass::GetVersion() { return 20221020; }

ETEffectParamList ETEffect_1_27_0_frostGlass::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    frost_glass::AddFrostRows(list);
    return list;
}

void ETEffect_1_27_0_frostGlass::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, frost_glass::StoredValue(key, value));
}

ETRenderStatus ETEffect_1_27_0_frostGlass::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t passIndex, const ExtProducer& ext) {
    const frost_glass::StrengthMapping m =
        frost_glass::MapStrength(GetMatFloat(F::P_Strength), GetMatInteger(F::P_Style));
    // An empty degree leaves "_Degree" as the material holds it. Going through this class's own
    // setter is harmless here, since StoredValue passes both "_Degree" and "_Strength" through
    // unchanged.
    if (m.degree) SetupDoubleValue(F::S_Degree, F::P_Degree, *m.degree);
    SetupDoubleValue(F::S_Strength, F::P_Strength, static_cast<double>(m.strength));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_27_0_frostGlass);

}  // namespace ET
