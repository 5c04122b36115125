/*
 * Maps the anchor and splits the stretch first, then lets ETSpinStepIteration draw the spin steps
 * into temporaries and finishes with a pass of its own that mixes layer and blur. The steps and
 * the mix share one material, so the order in which values are written to it matters.
 */
#include "effects/library/cat4_blur/4_22_radialBlur/ETEffect_4_22_1_radialBlur.h"

#include "common/effects/COMMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"
#include "effects/library/cat4_blur/ETSpinStepIteration.h"

namespace ET {

std::string ETEffect_4_22_1_radialBlur::GetEffectDescription() { return "<4_22_1>[旋转模糊][引用<4_22_0>进行修改]"; }
std::int32_t ETEffect_4_22_1_radialBlur::GetVersion() { return 20231225; }

ETEffectParamList ETEffect_4_22_1_radialBlur::GetParameters() {
    ETEffectParamList list;
    ETSpinStepIteration::AddRows(list, false);
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "拉伸", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_RadiusA", ETParamType::Double, "0.0", "内径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RadiusB", ETParamType::Double, "0.1", "羽化", CreateSliderStyle(0.001, 1));
    return list;
}

ETRenderStatus ETEffect_4_22_1_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Must come first: it fills effectZone, which the anchor mapping reads.
    prepareEffectZoneInfo(nrfi);
    const orvik::Vector4 anchor = GetMatVector(F::P_Anchor);
    const orvik::Vector4& z = effectZone;
    // With zone (0.25, 0.25, 0.75, 0.75) the anchor (0, 1) becomes (0.25, 0.75).
    SetMatVector(F::P_Anchor, {z.x + anchor.x * (z.z - z.x), z.y + anchor.y * (z.w - z.y), 0, 0});
    const float s = GetMatFloat(F::P_Scale);
    // Scale 0.5 gives (0.5, 1) and scale 1.5 gives (1, 0.5); at 1 both axes are 1.
    if (s < 1.0f) {
        SetMatFloat(F::P_ScaleX, COMMath::ValueLerp(s, 0.0f, 1.0f, 0.0f, 1.0f));
        SetMatFloat(F::P_ScaleY, 1.0f);
    } else {
        SetMatFloat(F::P_ScaleX, 1.0f);
        SetMatFloat(F::P_ScaleY, COMMath::ValueLerp(s, 1.0f, 2.0f, 1.0f, 0.0f));
    }
    if (!(GetMatFloat(F::P_Amount) > 0.0f)) return DoBlitByShaderID(F::P_InputTex, output);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    // Below one iteration there is no blur for the mix to read: pass the layer on unchanged.
    if (n < 1) return DoBlitByShaderID(F::P_InputTex, output);

    // Kept aside because the steps rebind "_InputTex" to their own results.
    const TexturePtr image = GetMatTexture(F::P_InputTex);
    radial_blur::SetupRatioWtoH(*this, output);
    using S = ETSpinStepIteration;
    const S::Steps steps = S::Run(*this, rfi, nrfi, output, ext, S::Last::IntoTemporary);
    // The mix needs the untouched layer again, next to the last step.
    SetMatTexture(F::P_InputTex, image);
    SetMatTexture(F::P_InputTexGauss, steps.last);
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Released after the mix, which still reads one of them.
    S::Release(*this, steps.a);
    S::Release(*this, steps.b);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_4_22_1_radialBlur::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                  const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

ET_REGISTER_EFFECT(ETEffect_4_22_1_radialBlur);

}  // namespace ET
