/*
 * Supplies the schema and the draw of 6_8_40, which adds a single row to the common ones and
 * leaves the evolution and the full-size blit to the base.
 */
#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_40_waterForked.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_8_40_waterForked::GetEffectDescription() { return "<6_8_40>[海洋]"; }
std::int32_t ETEffect_6_8_40_waterForked::GetVersion() { return 20231120; }

ETEffectParamList ETEffect_6_8_40_waterForked::GetParameters() {
    ETEffectParamList list = ETEffect_6_8_0_waterRipple::GetParameters();
    // The default 1 is the middle of the slider's range 0 to 2.
    AddParamDesc(list, "_Exposure", ETParamType::Double, "1", "单细胞亮度", CreateSliderStyle(0, 2));
    return list;
}

ETRenderStatus ETEffect_6_8_40_waterForked::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The frame index nrfi picks the speed sum, so it must lie inside the clip.
    return DrawFullSize(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_8_40_waterForked);

}  // namespace ET
