/*
 * Streaks a picture by turning it about an anchor, leaving the passes to the shared iterative
 * scheme and supplying its parameters and settings.
 */
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETEffect_4_12_0_mxRotateSteaks.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_12_mxRotateSteaks/ETRotateStreakSchema.h"

namespace ET {

std::string ETEffect_4_12_0_mxRotateSteaks::GetEffectDescription() { return "<4_12_0>[MX][旋转条纹]"; }
std::int32_t ETEffect_4_12_0_mxRotateSteaks::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_4_12_0_mxRotateSteaks::GetParameters() {
    ETEffectParamList list = cat4_rotate_streaks::Rows("0.5", 1, "20", 20);
    // The mode row is appended here because version 1 builds on the same Rows without a mode.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_4_12_0_mxRotateSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Intensity 0.5 becomes 0.3, and mode 1 makes it 0.3 x 1.33 = 0.399; as a product, intensity 0
    // stays 0 in both modes.
    return cat4_streaks::RunIterative(*this, rfi, nrfi, output, ext, {0.6f, true});
}

ET_REGISTER_EFFECT(ETEffect_4_12_0_mxRotateSteaks);

}  // namespace ET
