#pragma once
// What the radial blurs of this family share: their schema rows and the aspect ratio that their
// passes use to sample circles that are round in pixels.
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::radial_blur {

inline void AddInputRow(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
}

// "_Mode": 0 rotation along circles about the anchor, 1 zoom along the rays from it.
inline void AddModeRow(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式 0=旋转 1=缩放",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"旋转", "0"}, {"缩放", "1"}}));
}

// Writes "_RatioWtoH" = output width / output height (double) through the effect's double setter.
inline void SetupRatioWtoH(ETEffect& effect, const ETEffect::RenderTexturePtr& output) {
    const double ratio = static_cast<double>(output->width()) / static_cast<double>(output->height());
    effect.SetupDoubleValue(ETShaderFactory::S_RatioWtoH, ETShaderFactory::P_RatioWtoH, ratio);
}

// The pass of the material's "_Mode" (0 or 1); another value is refused (std::out_of_range).
inline std::int32_t ModePass(const ETEffect& effect) {
    return ETCheckedPassChoice(effect, "_Mode", effect.GetMatInteger(ETShaderFactory::P_Mode), 0, 1);
}

}  // namespace ET::radial_blur

namespace ET {

// 4_1_0: the anchor as the 4-vector "_Center" and an integer amount; one pass of its shader, pass
// "_Mode" (0 along circles about the anchor, 1 along the rays from it). An "_Amount" below 1
// copies "_InputTex" into output (no debug hook); otherwise writes "_RatioWtoH" and draws pass
// "_Mode" into output (ModePass). Always Rendered.
ET_EFFECT_DRAWING_VARIANT(ETEffect_4_1_0_radialBlur, ETEffect);

// 4_1_2: the anchor as two doubles "_AnchorX", "_AnchorY" and a float amount 0..100. An "_Amount"
// not above 0 (or NaN) copies "_InputTex" through DoBlitByShaderID; otherwise writes "_RatioWtoH"
// and draws pass "_Mode" into output (ModePass). Always Rendered.
ET_EFFECT_DRAWING_VARIANT(ETEffect_4_1_2_radialBlur, ETEffect);

}  // namespace ET
