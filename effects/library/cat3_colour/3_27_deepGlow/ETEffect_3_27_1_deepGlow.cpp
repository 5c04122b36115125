/*
 * Renders through RenderFirst and uses its callback to hand one extra value to the finishing pass.
 * The interpolation helper takes no part in the render.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_1_deepGlow.h"

#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_27_1_deepGlow::GetEffectDescription() { return "<3_27_1>[深度发光]"; }
std::int32_t ETEffect_3_27_1_deepGlow::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_3_27_1_deepGlow::GetParameters() { return deep_glow::FirstParameters(); }

ETRenderStatus ETEffect_3_27_1_deepGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    return RenderFirst(rfi, nrfi, output, [this] {
        // Runs after the chain is drawn and before pass 4, so the field is read afresh at each
        // render.
        SetupDoubleValue(ETShaderFactory::S_SmoothIntensity, ETShaderFactory::P_SmoothIntensity, edgeSmoothIntensity);
    });
}

orvik::Vector2Int ETEffect_3_27_1_deepGlow::Expand(std::int64_t /*nrfi*/,
                                                  const Modrel::MdExpandSizeEntity& /*sizeEntity*/) {
    throw std::logic_error("The method or operation is not implemented.");
}

// x0 and x1 must differ, since their difference is the divisor; an x outside them extrapolates.
// LinerLerp(5, 0, 10, 10, 20) gives 15.
double ETEffect_3_27_1_deepGlow::LinerLerp(double x, double x0, double y0, double x1, double y1) {
    return (x1 - x) / (x1 - x0) * y0 + (x - x0) / (x1 - x0) * y1;
}

// No ET_REGISTER_EFFECT: the key has no row in the registration table.

}  // namespace ET
