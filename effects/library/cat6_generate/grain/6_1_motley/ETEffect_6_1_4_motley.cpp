/*
 * Generates grain in a fixed 512 x 512 texture, combines it with the input, and then copies or
 * blends the result into the output. The first two steps are passes of this effect's own shader,
 * while blending is left to the cached "2_999_0" child. Values come from the effect's parameters
 * or, when a parent drives it, from SetupParams, which must then run before DoBlit. The input
 * format and "_Mode" decide between single-channel and four-channel working textures, and each
 * choice has its own passes.
 */
#include "effects/library/cat6_generate/grain/6_1_motley/ETEffect_6_1_4_motley.h"

#include <algorithm>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

ETEffectParamList ETEffect_6_1_4_motley::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "数量", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(1, 30));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 黑白, 1 彩色");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "0 运动, 1 静止");
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式", CreateModeListStyle());
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 30));
    return list;
}

std::string ETEffect_6_1_4_motley::GetEffectDescription() { return "<6_1_4>[杂色][支持R8]"; }
std::int32_t ETEffect_6_1_4_motley::GetVersion() { return 20230705; }

std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_6_1_4_motley::Blend() {
    // The cast gives null if the factory returns another class, which DoBlit checks before using
    // the result.
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0"));
}

ETEffect_6_1_4_motley::SpeedMap ETEffect_6_1_4_motley::GetValue() const {
    // Speeds handed over through SetupParams take precedence over the keyframes of this effect.
    if (cacheSpeed) return *cacheSpeed;
    return FindParamAllKeyFrameValues<double>("_Speed");
}

double ETEffect_6_1_4_motley::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    return speedTable_.ComputeOneFrameDisplacement(GetValue(), nrfi, TotalFrame(), tpf(), EffectName());
}

void ETEffect_6_1_4_motley::SetupParams(const TexturePtr& _InputTex, double _Opacity, double _Scale,
                                        const orvik::Vector4& _Offset, std::int32_t _Mode, std::int32_t _Type,
                                        std::int32_t _BlendMode, const SpeedMap& speed) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_BlendMode, F::P_BlendMode, _BlendMode);
    // Kept in a member and not in the material, because it holds speeds for many frames; GetValue
    // reads it back.
    cacheSpeed = speed;
}

ETRenderStatus ETEffect_6_1_4_motley::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The format is needed below, so a missing input or another kind of texture is refused here,
    // before any temporary texture is taken.
    const auto input = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(GetMatTexture(F::P_InputTex));
    if (!input) throw std::invalid_argument("6_1_4 杂色: _InputTex 不是 RenderTexture");
    const RenderTextureFormat f = input->format();
    // 0 black and white, 1 colour: the four-channel grain is pass 1 + mode.
    const std::int32_t mode = ETCheckedPassChoice(*this, "_Mode", GetMatInteger(F::P_Mode), 0, 1);
    // One channel is enough only for black and white grain on an R8 input, and only where the
    // device supports R8. An R8 input with mode 1 therefore works in ARGB32.
    const bool single = f == RenderTextureFormat::R8 && mode == 0 && COMTextureHelper::SupportsR8Texture();
    const RenderTextureFormat working = single ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;

    const double intensity = GetMatInteger(F::P_Type) != 0 ? ComputeOneFrameDisplacement(nrfi) : 0.0;
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);

    const RenderTexturePtr grain = GetTemporary(512, 512, 0, working, RenderTextureReadWrite::Default, 1, false);
    grain->setFilterMode(orvik::gpu::FilterMode::Point);
    ETEffect::DoBlit(rfi, nrfi, grain, single ? 0 : mode + 1, ext);

    // The smaller size on each axis wins: a 1280 x 720 input with a 1920 x 1080 output is combined
    // at 1280 x 720, and the last step stretches it to the output.
    const std::int32_t w = std::min(output->width(), input->width());
    const std::int32_t h = std::min(output->height(), input->height());
    const RenderTexturePtr composite = GetTemporary(w, h, 0, working, RenderTextureReadWrite::Default, 1, false);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, grain, "");
    // The factor is 1 / 512, the side of the grain texture, so a height of 1024 gives 2. Together
    // with the aspect ratio it relates the composite's size to that of the grain.
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, static_cast<double>(h) * 0.001953125);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    // Passes 3 and 4 are the single-channel and four-channel versions of the combining step. The
    // grain must stay allocated until this draw has sampled it.
    ETEffect::DoBlit(rfi, nrfi, composite, single ? 3 : 4, ext);
    grain->setFilterMode(orvik::gpu::FilterMode::Bilinear);  // pool textures are handed out bilinear
    ReleaseTemporary(grain);

    // Tests the input format and not `single`, so an R8 input combined in ARGB32 is copied too.
    // The child and "_BlendMode" play no part on this branch.
    if (f == RenderTextureFormat::R8) {
        Blit(composite, output);
    } else {
        const auto blend = Blend();
        if (!blend) throw std::logic_error("6_1_4 杂色: 2_999_0 不是混合效果");
        blend->SetupParams(GetMatInteger(F::P_BlendMode), 1, composite, input,
                           static_cast<double>(GetMatFloat(F::P_Opacity)));
        blend->DoBlit(rfi, nrfi, output, 0);
    }
    // Released only here because both branches above read from it.
    ReleaseTemporary(composite);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_1_4_motley);

}  // namespace ET
