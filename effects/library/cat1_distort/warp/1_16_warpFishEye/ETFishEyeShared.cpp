#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETFishEyeStrengthParameters(ETParamType strengthType) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Radius", strengthType, "0", "程度 -1 ~ 1", ETEffect::CreateSliderStyle(-1, 1));
    return list;
}

double ETFishEyeMapStrength1(double v) {
    if (v > 0.0) return (1.0 - std::pow(0.09, v)) * 1.1 * 1.1;
    return (1.0 - 2.0 / (v + 2.0)) * 0.8;
}

double ETFishEyeMapStrength2(double v) { return (1.0 - 2.0 / (v + 2.0)) * 4.0; }

ETRenderStatus ETFishEyeRatioBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
