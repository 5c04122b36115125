/*
 * Supplies the schema and the draw of 6_8_10: three rows of its own after the series' common ones,
 * and a DoBlit that hands over to the base, which writes the evolution and draws at the output's
 * size.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_10_waterVoronoi.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_8_10_waterVoronoi::GetEffectDescription() { return "<6_8_10>[水纹]"; }
std::int32_t ETEffect_6_8_10_waterVoronoi::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_10_waterVoronoi::GetParameters() {
    // Starts from the common rows because DrawFullSize needs "_Speed" and "_Phase" from them.
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    AddParamDesc(list, "_Affect", ETParamType::Double, "0.5", "纯白侵略度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "单细胞亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波细分程度", CreateSliderStyle(1, 10));
    return list;
}

ETRenderStatus ETEffect_6_8_10_waterVoronoi::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass index is dropped, as DrawFullSize draws pass 0.
    return DrawFullSize(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_10_waterVoronoi);

}  // namespace ET
