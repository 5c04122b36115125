/*
 * Blurs about an anchor held as two doubles, with a fractional amount, in one draw of its own
 * shader. The render tests the amount first, then turns the mode into a pass number, and writes
 * the output's aspect ratio just before drawing.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_1_2_radialBlur::GetEffectDescription() { return "<4_1_2>[径向模糊]"; }
std::int32_t ETEffect_4_1_2_radialBlur::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_4_1_2_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "锚点 X");
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "锚点 Y");
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", CreateSliderStyle(0, 100));
    radial_blur::AddModeRow(list);
    return list;
}

ETRenderStatus ETEffect_4_1_2_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The negated test also sends NaN to the copy, because NaN > 0 is false; a plain <= 0 would
    // let it through to the draw. An amount of 0.5 already blurs.
    if (!(GetMatFloat(ETShaderFactory::P_Amount) > 0.0f)) return DoBlitByShaderID(ETShaderFactory::P_InputTex, output);
    const std::int32_t pass = radial_blur::ModePass(*this);
    radial_blur::SetupRatioWtoH(*this, output);
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_1_2_radialBlur);

}  // namespace ET
