/*
 * Composes three cached child effects into one frame: a shape cut, a Gaussian blur and a blend.
 * DoBlit reads the mode, fetches the children it needs, hands them this material's values and
 * passes two temporaries between them. The children must be set up before their DoBlit, and the
 * cut and the blur must both be drawn before the blend reads them.
 */
#include "effects/library/cat5_key/5_42_MaskBlur/ETMaskBlurEffect.h"

#include <string>

#include "common/ZRLogger.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETLayerMasks.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat5_key/5_39_shapeMask/ETShapeMaskEffect.h"

namespace ET {

using MaskF = ETShaderFactory;

std::string ETEffect_5_42_0_MaskBlur::GetEffectDescription() { return "<5_42_0>[遮罩模糊]"; }
std::int32_t ETEffect_5_42_0_MaskBlur::GetVersion() { return 20240830; }
ETEffectParamList ETEffect_5_42_0_MaskBlur::GetParameters() {
    ETEffectParamList list;
    // The shape rows come first and are shared with the shape mask; DoBlit forwards their values
    // to the shape child.
    ETAddShapeMaskRows(list);
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "形状", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect_5_39_0_形状蒙版> ETEffect_5_42_0_MaskBlur::m_shapeMaskEffect() {
    return std::dynamic_pointer_cast<ETEffect_5_39_0_形状蒙版>(GetOrCreateCacheEffect("5_39_0"));
}
std::shared_ptr<ETEffect_4_0_3_guassBlur> ETEffect_5_42_0_MaskBlur::m_gaussBlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_0_3_guassBlur>(GetOrCreateCacheEffect("4_0_3"));
}
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_42_0_MaskBlur::m_blendEffect() {
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0"));
}

ETRenderStatus ETEffect_5_42_0_MaskBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    const auto material = GetMaterial();
    const std::int32_t mode = material->GetInt(MaskF::P_Mode);
    const auto shape = m_shapeMaskEffect();
    // In mode 0 these two stay null on purpose, so a frame that needs no blur neither creates
    // those children nor fails for lack of them. Any non-zero mode takes the blur path.
    const auto gauss = mode != 0 ? m_gaussBlurEffect() : nullptr;
    const auto blend = mode != 0 ? m_blendEffect() : nullptr;
    if (!shape || (mode != 0 && (!gauss || !blend))) {
        ZRLogger::LogError("遮罩模糊的子效果不可用 Effect=" + EffectName());
        return ETRenderStatus::RenderingError;
    }

    // Taken after the child check, so the error return above has nothing to release.
    const auto a = GetTemporary(output->width(), output->height());
    const auto b = GetTemporary(output->width(), output->height());
    const TexturePtr input = material->GetTexture(MaskF::P_InputTex);

    // The child is cached between frames, so its parameters are written again each frame to follow
    // keyframed values.
    shape->SetupParams(input, material->GetInt(MaskF::P_Count), material->GetFloat(MaskF::P_Radius),
                       material->GetFloat(MaskF::P_IntensityBlur), material->GetFloat(MaskF::P_Size),
                       material->GetVector(MaskF::P_Scale), material->GetFloat(MaskF::P_Feather),
                       material->GetFloat(MaskF::P_Angle), material->GetVector(MaskF::P_Offset),
                       material->GetInt(MaskF::P_Invert));
    ETRenderStatus result = shape->DoBlit(rfi, nrfi, a, passIndex, ext);

    if (mode != 0) {
        gauss->SetupParams(input, material->GetFloat(MaskF::P_Intensity), 2);
        // The blur's status goes to the note and not into the result, so the blend still runs
        // after a failed blur.
        statusNote_.Note(EffectName(), "blur", gauss->DoBlit(rfi, nrfi, b, passIndex, ext));
        // The cut goes in as the top layer and the blurred copy as the bottom one; swapping them
        // would hide the cut behind the blur.
        blend->SetupParams(0, 1, a, b, 1.0);
        result = blend->DoBlit(rfi, nrfi, output, passIndex, ext);
    } else {
        Blit(a, output);
    }

    // There is no return between GetTemporary and here. An early return added in between would
    // have to release both textures itself.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return result;
}

ET_REGISTER_EFFECT(ETEffect_5_42_0_MaskBlur);

}  // namespace ET
