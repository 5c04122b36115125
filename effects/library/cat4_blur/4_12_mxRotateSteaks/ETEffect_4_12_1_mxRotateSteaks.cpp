/*
 * Streaks by rotation on a work canvas whose size follows a scale parameter. DoBlit hands the
 * shared canvas routine a callback that turns a size, an intensity and a count into a plan; the
 * routine does the drawing.
 */
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_1_mxRotateSteaks.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETRotateStreakSchema.h"

namespace ET {

std::string ETEffect_4_12_1_mxRotateSteaks::GetEffectDescription() { return "<4_12_1>[MX][旋转条纹]"; }
std::int32_t ETEffect_4_12_1_mxRotateSteaks::GetVersion() { return 20230308; }

ETEffectParamList ETEffect_4_12_1_mxRotateSteaks::GetParameters() {
    ETEffectParamList list = cat4_rotate_streaks::Rows("0.5", 1, "10", 20);
    AddParamDesc(list, "_Size", ETParamType::Int, "3", "卷积核半径", CreateSliderStyle(1, 7));
    AddParamDesc(list, "_Amount", ETParamType::Double, "1", "缩图比例", CreateSliderStyle(0.2, 1));
    return list;
}

ETRenderStatus ETEffect_4_12_1_mxRotateSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Captured by value below, so the plan keeps this amount even if the material is written
    // afterwards.
    const float amount = GetMatFloat(ETShaderFactory::P_Amount);
    return cat4_streaks::RunWorkCanvas(*this, rfi, nrfi, output, ext, {},
                                       [amount](std::int32_t W, std::int32_t H, float intensity, std::int32_t n) {
                                           // Count and intensity go into the plan unchanged,
                                           // without the 0.6 that version 0 applies.
                                           return cat4_streaks::CanvasPlan{
                                               {n, intensity},
                                               static_cast<std::int32_t>(std::ceil(amount * static_cast<float>(W))),
                                               static_cast<std::int32_t>(std::ceil(amount * static_cast<float>(H)))};
                                       });
}

ET_REGISTER_EFFECT(ETEffect_4_12_1_mxRotateSteaks);

}  // namespace ET
