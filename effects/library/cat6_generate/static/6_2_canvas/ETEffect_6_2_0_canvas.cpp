/*
 * Computes a grain phase from the frame clock and hands it to the shader before the base class
 * draws. MovingPhase does the time arithmetic, and DoBlit decides whether to use it. The phase is
 * worked out again for each draw, so the frame context must be set before DoBlit.
 */
#include "effects/library/cat6_generate/static/6_2_canvas/ETEffect_6_2_0_canvas.h"

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_6_2_0_canvas::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "0 运动, 1 静止");
    return list;
}

std::string ETEffect_6_2_0_canvas::GetEffectDescription() { return "<6_2_0>[画布]"; }
std::int32_t ETEffect_6_2_0_canvas::GetVersion() { return 20220105; }

double ETEffect_6_2_0_canvas::MovingPhase() const {
    if (FPS() <= 0 || TotalFrame() == 0) return 0.0;
    // Integer division drops the part second: frame 59 at 30 fps gives 1, and over a 90-frame clip
    // of 3 seconds the phase is 1/3.
    const double seconds = static_cast<double>(CurrentFrame() / static_cast<std::int64_t>(FPS()));
    return seconds / std::fabs(tpf() * static_cast<double>(TotalFrame()));
}

ETRenderStatus ETEffect_6_2_0_canvas::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Any "_Type" other than 0 counts as still, not just 1.
    const double intensity = GetMatInteger(F::P_Type) != 0 ? 0.0 : MovingPhase();
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
