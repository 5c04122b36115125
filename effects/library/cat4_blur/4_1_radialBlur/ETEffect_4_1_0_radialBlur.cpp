/*
 * Blurs the layer image along circles or rays about a 4-vector anchor, in a single draw of its own
 * shader. The amount and mode reach the render through the material: the amount decides whether to
 * blur at all, the mode which pass does it.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_1_0_radialBlur::GetEffectDescription() { return "<4_1_0>[径向模糊]"; }
std::int32_t ETEffect_4_1_0_radialBlur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_1_0_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Amount", ETParamType::Int, "0", "数量");
    radial_blur::AddModeRow(list);
    return list;
}

ETRenderStatus ETEffect_4_1_0_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (GetMatInteger(ETShaderFactory::P_Amount) < 1) {
        Blit(GetMatTexture(ETShaderFactory::P_InputTex), output);
        return ETRenderStatus::Rendered;
    }
    // Checked before the ratio is written and before the draw, so a mode of 2 throws with the
    // output untouched. The copy above returns without looking at the mode.
    const std::int32_t pass = radial_blur::ModePass(*this);
    radial_blur::SetupRatioWtoH(*this, output);
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_1_0_radialBlur);

}  // namespace ET
