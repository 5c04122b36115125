/*
 * Draws grain in one pass after setting its phase from motley::MovingPhase, so the phase depends
 * on "_Type", nrfi and the clip length and no state is kept between frames.
 */
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_1_motley.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/grain/6_1_motley/ETMotleyPhase.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_6_1_1_motley::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "0 运动, 1 静止");
    return list;
}

std::string ETEffect_6_1_1_motley::GetEffectDescription() { return "<6_1_1>[杂色]"; }
std::int32_t ETEffect_6_1_1_motley::GetVersion() { return 20220501; }

ETRenderStatus ETEffect_6_1_1_motley::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Must precede the draw that reads it. While moving, frame 30 of 120 gives 0.25.
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, motley::MovingPhase(GetMatInteger(F::P_Type), nrfi, TotalFrame()));
    // Pass 0 is drawn whatever index the caller gave.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_6_1_1_motley);

}  // namespace ET
