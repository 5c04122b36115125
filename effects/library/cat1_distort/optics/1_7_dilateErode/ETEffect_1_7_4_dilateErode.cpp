/*
 * Registers a resolution-scaled effect that also asks for a larger canvas. Expand works out the
 * canvas size from the intensity, while DoBlit sets the kernel ratio from the output it receives
 * and forwards the pass index to the base draw.
 */
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_4_dilateErode.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_7_4_dilateErode::GetEffectDescription() { return "<1_7_4>[收缩膨胀，不同分辨率效果保持一致][适配多特效(撑大)]"; }
std::int32_t ETEffect_1_7_4_dilateErode::GetVersion() { return 20221102; }

ETEffectParamList ETEffect_1_7_4_dilateErode::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Int, "0", "膨胀系数", CreateSliderStyle(-20, 20));
    return list;
}

ETRenderStatus ETEffect_1_7_4_dilateErode::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t passIndex, const ExtProducer& ext) {
    const double ratio = static_cast<double>(std::min(output->width(), output->height())) / 480.0;
    ETEffect::SetupDoubleValue(ETShaderFactory::S_Ratio, ETShaderFactory::P_Ratio, ratio);
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_7_4_dilateErode::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t m = std::min(sizeEntity.oriRenderSize.x, sizeEntity.oriRenderSize.y);
    // Clamped at 0 so that erosion never shrinks the canvas below the 1.01 margin.
    const double grow = static_cast<double>(std::max(FindParam<std::int32_t>("_Intensity", nrfi), 0));
    // Measured on oriRenderSize but applied to expandedSize, so growth already present there is
    // multiplied, not replaced. At intensity 12 both branches give 0.05 + 1.01 = 1.06, turning
    // 1000 into 1060.
    const double f = m != 0 ? grow * (static_cast<double>(m) / 480.0) * 2.0 / static_cast<double>(m) + 1.01
                            : 2.0 * grow / 480.0 + 1.01;
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, static_cast<float>(f));
}

ET_REGISTER_EFFECT(ETEffect_1_7_4_dilateErode);

// The same program as 1_7_2's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_7_4_dilateErode, "ETEffect_1_7_2_dilateErode");

}  // namespace ET
