/*
 * Holds what the fisheye versions share: parameter lists, two curves that turn a slider value into
 * a stored strength, and a draw that sends the aspect ratio. Strengths are mapped once, when they
 * are set, while the ratio is worked out again at each draw from the output texture.
 */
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

// Each sign has its own curve and both meet at 0: 1 gives 0.91 x 1.21 = 1.1011, and -1 gives (1 -
// 2) x 0.8 = -0.8. The divisor v + 2 needs v above -2, which the slider's lower end of -1
// respects.
double ETFishEyeMapStrength1(double v) {
    if (v > 0.0) return (1.0 - std::pow(0.09, v)) * 1.1 * 1.1;
    return (1.0 - 2.0 / (v + 2.0)) * 0.8;
}

// With one formula the slope is 2 on both sides of 0, whereas ETFishEyeMapStrength1 jumps there
// from 0.4 to about 2.9.
double ETFishEyeMapStrength2(double v) { return (1.0 - 2.0 / (v + 2.0)) * 4.0; }

ETRenderStatus ETFishEyeRatioBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // A 1080x1920 output gives 0.5625. SetupDoubleValue is virtual, so a subclass that maps every
    // double would change this ratio too.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ETEffectParamList ETFishEyeDiscParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", ETEffect::CreateSliderStyle(-1, 1));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0", "半径", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// Pass the raw slider value: setting an already mapped one again would map it twice.
void ETFishEyeMappedStrength1::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, ETFishEyeMapStrength1(value));
}

void ETFishEyeMappedStrength2::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, ETFishEyeMapStrength2(value));
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_16_0_warpFishEye, "<1_16_0>[鱼眼]", 20220129,
                         ETFishEyeStrengthParameters(ETParamType::Double));
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_16_1_warpFishEye, "<1_16_1>[鱼眼]", 20220129,
                         ETFishEyeStrengthParameters(ETParamType::Double));
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_16_2_warpFishEye,
                         "<1_16_2>[鱼眼][统一收缩和突出效果的算法，使两者在切换时完全自然无停顿感，效果更贴近AE白点][未上线使用]",
                         20220129, ETFishEyeStrengthParameters(ETParamType::Double));
// The two versions can share a program because their strength curves are applied before the value
// is stored.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_16_2_warpFishEye, "ETEffect_1_16_1_warpFishEye");
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_16_3_warpFishEyeTest, "<1_16_3>[鱼眼-测试特效升级]", 20231114,
                         ETFishEyeStrengthParameters(ETParamType::Int));
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_16_4_warpFishEye, "<1_16_4>[鱼眼-移植MX]", 20231114, ETFishEyeDiscParameters());

}  // namespace ET
