/*
 * Supplies the schema and the draw of 6_8_50: four rows after the common ones, with the evolution
 * and the full-size draw left to the base.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_50_waterRain.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_8_50_waterRain::GetEffectDescription() { return "<6_8_50>[涟漪]"; }
std::int32_t ETEffect_6_8_50_waterRain::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_50_waterRain::GetParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Divisor", ETParamType::Int, "3", "噪波细分程度", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "透明度", CreateSliderStyle(0, 1));
    // Shares its key with the glare's and the silk's size row but not its scale: the default here
    // is 4 and the slider reaches 0, where theirs start at 0.3.
    AddParamDesc(list, "_Size", ETParamType::Double, "4", "元素大小", CreateSliderStyle(0, 10));
    return list;
}

ETRenderStatus ETEffect_6_8_50_waterRain::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Ignores the requested pass; pass 0 is drawn.
    return DrawFullSize(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_50_waterRain);

}  // namespace ET
