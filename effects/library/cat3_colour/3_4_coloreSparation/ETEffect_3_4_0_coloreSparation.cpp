/*
 * Turns the level count into a table of evenly spaced tones and draws with it. DoBlit builds the
 * table anew from the material's level on each call, stores it in the material, then has the base
 * class draw pass 0, whatever pass the caller names.
 */
#include "effects/library/cat3_colour/3_4_coloreSparation/ETEffect_3_4_0_coloreSparation.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_4_0_coloreSparation::GetEffectDescription() { return "<3_4_0>[AE][色调分离]"; }
std::int32_t ETEffect_3_4_0_coloreSparation::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_4_0_coloreSparation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    AddParamDesc(list, "_Level", ETParamType::Double, "2", "色调分离数", CreateSliderStyle(2, 32));
    return list;
}

std::vector<float> ETEffect_3_4_0_coloreSparation::LevelTable(float level) {
    // The length is the same for any level, so going from 6 levels to 2 sends zeros in entries 2
    // to 5.
    std::vector<float> table(static_cast<size_t>(kZoneCount), 0.0f);
    // One level (L - 1 = 0) has no spacing: its only entry stays 0 instead of 0 / 0.
    const float spacing = level - 1.0f;
    // The first test keeps the index inside the table for large levels. A fractional level rounds
    // the entry count up: 2.5 fills three entries, 0, 0.667 and 1.333, the last above 1.
    for (std::int32_t i = 0; i < kZoneCount && static_cast<float>(i) < level; ++i)
        table[static_cast<size_t>(i)] = spacing != 0.0f ? static_cast<float>(i) / spacing : 0.0f;
    return table;
}

ETRenderStatus ETEffect_3_4_0_coloreSparation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupFloatArrayValue(F::S_ColorZoneArr, F::P_ColorZoneArr, LevelTable(GetMatFloat(F::P_Level)));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_4_0_coloreSparation);

}  // namespace ET
