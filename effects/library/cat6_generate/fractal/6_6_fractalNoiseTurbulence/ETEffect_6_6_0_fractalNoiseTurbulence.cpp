/*
 * Draws turbulence fractal noise in a single blit, with the mode read from the material serving as
 * the pass index. DoBlit ignores the pass index it is handed, derives the aspect ratio and anchor
 * components afresh, and sends them through SetupDoubleValue before delegating to the base blit.
 */
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_0_fractalNoiseTurbulence.h"

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETFractalNoiseSchemas.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_6_6_0_fractalNoiseTurbulence::GetEffectDescription() { return "<6_6_0>[分形杂色湍流]"; }
std::int32_t ETEffect_6_6_0_fractalNoiseTurbulence::GetVersion() { return 20220815; }
ETEffectParamList ETEffect_6_6_0_fractalNoiseTurbulence::GetParameters() { return FractalTurbulencePlainSchema(2, "1.0"); }

void ETEffect_6_6_0_fractalNoiseTurbulence::SetupDoubleValue(const std::string& key, std::int32_t shaderID,
                                                             double value) {
    // Scale reaches the base class four times larger, so 1.0 is passed on as 4.0. Feeding an
    // already multiplied value back through this override would scale it again.
    if (shaderID == F::P_Scale) value *= 4.0;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_6_6_0_fractalNoiseTurbulence::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                             const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                             const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<6_6_0> 分形杂色湍流：没有输出纹理"); });
    // The perspective variant is the pass itself: 0, 1 or 2.
    const std::int32_t mode = ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 2);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    // Casting before the division keeps the fraction: a 1920 by 1080 output gives about 1.78,
    // where integer division would give 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    SetupDoubleValue(F::S_AnchorX, F::P_AnchorX, static_cast<double>(anchor.x));
    SetupDoubleValue(F::S_AnchorY, F::P_AnchorY, static_cast<double>(anchor.y));
    // Runs last so that the ratio and anchor set above apply to this draw.
    ETEffect::DoBlit(rfi, nrfi, output, mode, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_6_0_fractalNoiseTurbulence);

}  // namespace ET
