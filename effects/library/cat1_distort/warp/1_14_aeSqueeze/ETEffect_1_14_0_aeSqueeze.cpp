/*
 * Draws the squeeze over a background colour, with the amount, modulus and colour taken from the
 * declared parameters. Before handing over to the base class, each draw resets three motion tile
 * values that the parameter list does not declare. The caller's pass index goes through unchanged.
 */
#include "effects/library/cat1_distort/warp/1_14_aeSqueeze/ETEffect_1_14_0_aeSqueeze.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_14_0_aeSqueeze::GetEffectDescription() { return "<1_14_0>[AE挤压]"; }
std::int32_t ETEffect_1_14_0_aeSqueeze::GetVersion() { return 20220128; }

ETEffectParamList ETEffect_1_14_0_aeSqueeze::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // The sign selects the direction, so the default 0 sits between the two kinds of squeeze.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "挤压程度", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Modulus", ETParamType::Double, "0", "最大形变(系数)", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 0, 1, 1", "背景色");
    return list;
}

ETRenderStatus ETEffect_1_14_0_aeSqueeze::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // These three must be set before the base draw, so that a value left on the effect earlier
    // cannot reach the pass.
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_14_0_aeSqueeze);

}  // namespace ET
