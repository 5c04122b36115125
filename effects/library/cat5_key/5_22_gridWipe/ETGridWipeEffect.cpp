/*
 * Draws a wipe through a grid of cells in a single shader pass and registers the effect with the
 * factory. The parameters reach the shader as set, except the aspect ratio, which DoBlit derives
 * from the output right before the base class draws. The status of that draw goes to statusNote_
 * and is not passed on to the caller.
 */
#include "effects/library/cat5_key/5_22_gridWipe/ETGridWipeEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_22_0 grid wipe -----------------------------------------------------------------------------

std::string ETEffect_5_22_0_gridWipe::GetEffectDescription() { return "<5_22_0>[网格擦除]"; }
std::int32_t ETEffect_5_22_0_gridWipe::GetVersion() { return 20220825; }

ETEffectParamList ETEffect_5_22_0_gridWipe::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Transition", ETParamType::Double, "0.25", "过渡", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "擦除中心");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "旋转角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_BorderWidth", ETParamType::Double, "0.5", "边界宽度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_TileSize", ETParamType::Double, "10", "网格数", CreateSliderStyle(1, 25));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "形状", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    // The default 0 never reaches a draw made through DoBlit, which writes the output's own ratio
    // over it.
    AddParamDesc(list, "_RatioWtoH", ETParamType::Double, "0", "宽高比");
    return list;
}

ETRenderStatus ETEffect_5_22_0_gridWipe::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Must come before the base DoBlit, which draws with the value. A keyframed 7.5 on a 24 x 16
    // output becomes 24 / 16 = 1.5.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    statusNote_.Note(EffectName(), "grid", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_22_0_gridWipe);

}  // namespace ET
