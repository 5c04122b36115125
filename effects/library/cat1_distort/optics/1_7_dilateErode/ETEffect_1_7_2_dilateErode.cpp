/*
 * Describes and registers the effect, and draws it with a kernel that follows the output size.
 * DoBlit must store the ratio before it calls the base draw, or that draw would run with an
 * earlier value.
 */
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_2_dilateErode.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_7_2_dilateErode::GetEffectDescription() { return "<1_7_2>[收缩膨胀，不同分辨率效果保持一致]"; }
std::int32_t ETEffect_1_7_2_dilateErode::GetVersion() { return 20220803; }

ETEffectParamList ETEffect_1_7_2_dilateErode::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Int, "0", "膨胀系数", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Ratio", ETParamType::Double, "1.0", "和480的比例");
    return list;
}

ETRenderStatus ETEffect_1_7_2_dilateErode::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The shorter side decides, so rotating the picture changes nothing: 1280 x 720 gives 1.5, and
    // an intensity of 10 then reaches 15 pixels.
    const double ratio = static_cast<double>(std::min(output->width(), output->height())) / 480.0;
    ETEffect::SetupDoubleValue(ETShaderFactory::S_Ratio, ETShaderFactory::P_Ratio, ratio);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_7_2_dilateErode);

}  // namespace ET
