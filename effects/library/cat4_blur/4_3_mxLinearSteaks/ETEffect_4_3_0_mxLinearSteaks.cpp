/*
 * Publishes the nine rows shared by the linear streak versions plus an iteration count and a mode,
 * and leaves the whole render to the shared iterative runner, which gets the effect itself to work
 * on.
 */
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETEffect_4_3_0_mxLinearSteaks.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_3_mxLinearSteaks/ETLinearStreakValues.h"

namespace ET {

std::string ETEffect_4_3_0_mxLinearSteaks::GetEffectDescription() { return "<4_3_0>[MX][线性条纹]"; }
std::int32_t ETEffect_4_3_0_mxLinearSteaks::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_4_3_0_mxLinearSteaks::GetParameters() {
    ETEffectParamList list = cat4_linear_streaks::FirstNineRows(true);
    // Here the count may go down to 0 and starts at the top of its range, unlike version 1, which
    // runs from 1 to 10 and starts at 3.
    AddParamDesc(list, "_Iterations", ETParamType::Int, "20", "迭代次数", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "迭代模式 0 正常，1 加成", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_4_3_0_mxLinearSteaks::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return cat4_streaks::RunIterative(*this, rfi, nrfi, output, ext, {});
}

ET_REGISTER_EFFECT(ETEffect_4_3_0_mxLinearSteaks);

}  // namespace ET
