/*
 * Supplies the schema and the draw of 6_8_20, a full-size member whose evolution and blit both
 * come from the base's DrawFullSize.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_20_waterTileable.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_8_20_waterTileable::GetEffectDescription() { return "<6_8_20>[波浪纹]"; }
std::int32_t ETEffect_6_8_20_waterTileable::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_20_waterTileable::GetParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    // The range is symmetric around the default 0, so the setting can darken as well as brighten.
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "单细胞亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波疏密度", CreateSliderStyle(1, 20));
    return list;
}

ETRenderStatus ETEffect_6_8_20_waterTileable::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Throws std::out_of_range before drawing when the speed keyframes do not cover the clip.
    return DrawFullSize(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_20_waterTileable);

}  // namespace ET
