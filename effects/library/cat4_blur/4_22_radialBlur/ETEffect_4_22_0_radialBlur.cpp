/*
 * Hands its work to ETSpinStepIteration, which supplies the parameter rows, decides whether there
 * is anything to spin and draws the passes.
 */
#include "effects/library/cat4_blur/4_22_radialBlur/ETEffect_4_22_0_radialBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/ETSpinStepIteration.h"

namespace ET {

std::string ETEffect_4_22_0_radialBlur::GetEffectDescription() { return "<4_22_0>[旋转模糊][引用<4_1_4>进行修改]"; }
std::int32_t ETEffect_4_22_0_radialBlur::GetVersion() { return 20231218; }

ETEffectParamList ETEffect_4_22_0_radialBlur::GetParameters() {
    ETEffectParamList list;
    // True adds the "_Mode" row, which 4_22_1 leaves out by passing false.
    ETSpinStepIteration::AddRows(list, true);
    return list;
}

ETRenderStatus ETEffect_4_22_0_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    using S = ETSpinStepIteration;
    // No amount, or below one iteration (no pass would write the output): pass the layer on
    // unchanged.
    if (!S::Spins(*this, output)) return DoBlitByShaderID(F::P_InputTex, output);

    const S::Steps steps = S::Run(*this, rfi, nrfi, output, ext, S::Last::IntoOutput);
    // The last pass has drawn into the output by now, so neither temporary is read again. Both
    // must be given back, or they would stay held in the pool after the render.
    S::Release(*this, steps.a);
    S::Release(*this, steps.b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_22_0_radialBlur);

}  // namespace ET
