/*
 * Draws animated particles, clears their black ground and blends them over the layer. InitEffect
 * ties the speed helper to the "_Speed" keyframes, and DoBlit asks it for the progress of each
 * frame. The output serves twice: it holds the raw particles until the unmultiply child has
 * carried them into t1, then takes the final blend. That makes the order of the steps binding.
 */
#include "effects/library/cat5_key/5_36_rainbowParticles/ETEffect_5_36_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {
using ParticlesF = ETShaderFactory;
}  // namespace

std::string ETEffect_5_36_0_MX七彩粒子::GetEffectDescription() { return "<5_36_0>[MX][七彩粒子]"; }

std::int32_t ETEffect_5_36_0_MX七彩粒子::GetVersion() { return 20240618; }

ETEffectParamList ETEffect_5_36_0_MX七彩粒子::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度");
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值");
    AddParamDesc(list, "_ProgressB", ETParamType::Double, "15", "大小", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_IntensityAlpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "1", "羽化", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Color1", ETParamType::Color, "0.4, 0.1, 0.2, 1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0.2, 0, 0.4, 1", "颜色2");
    AddParamDesc(list, "_Color5", ETParamType::Color, "0.4, 0.3, 0.2, 1", "颜色5");
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_5_36_0_MX七彩粒子::InitEffect() {
    // The helper gets a callback on this object rather than a list, set before the base
    // initialisation runs.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

std::int32_t ETEffect_5_36_0_MX七彩粒子::BlendModeNumber(std::int32_t blendMode) {
    switch (blendMode) {
        case 1: return 11;
        case 2: return 22;
        case 3: return 20;
        case 4: return 31;
        default: return 0;
    }
}

ETRenderStatus ETEffect_5_36_0_MX七彩粒子::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ParticlesF;
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    const RenderTexturePtr t1 = GetTemporary(output->width(), output->height(), 0,
                                             orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, false);
    // Kept for three later uses: the size of t2, the source of the layer pass, and the bottom of
    // the blend when t2 is not made. An input must be set, as its size is read below.
    const TexturePtr input = GetMatTexture(F::P_InputTex);

    // At 30 frames per second and a constant speed of 1, frame 9 gives 0.3; an offset of 0.45
    // makes "_ProgressA" 0.75.
    const double progress = _speedHelper.GetParam(nrfi, tpf());
    const double offset = GetMatFloat(F::P_Offset);
    const double opacity = GetMatFloat(F::P_Opacity);
    // Has to precede pass 0, which draws from this value.
    SetupDoubleValue(F::S_ProgressA, F::P_ProgressA, progress + offset);

    statusNote_.Note(EffectName(), "particle pass", ETEffect::DoBlit(rfi, nrfi, output, 0, ext));

    const auto unmult = ETCachedChildAs<ETEffect_2_3_0_unMult>(*this, "2_3_0");
    // The child reads the particles from output, so this must follow pass 0 and come before the
    // blend overwrites them.
    unmult->SetupParams(output);
    statusNote_.Note(EffectName(), "unmultiply", unmult->DoBlit(rfi, nrfi, t1, 0, ext));

    const auto blend = ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
    RenderTexturePtr t2;
    // Exactly 1 still takes the layer pass; 1.5 skips it, and the blend reads the input directly.
    if (opacity <= 1.0) {
        t2 = GetTemporary(input->width(), input->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                          RenderTextureReadWrite::Default, 1, false);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
        statusNote_.Note(EffectName(), "layer pass", ETEffect::DoBlit(rfi, nrfi, t2, 1, ext));
    }
    blend->SetupParams(BlendModeNumber(blendMode), 1, t1, t2 ? TexturePtr(t2) : input, 1.0);
    statusNote_.Note(EffectName(), "blend", blend->DoBlit(rfi, nrfi, output, 0, ext));

    // Released only after the blend, which reads both temporaries; t2 is null when the layer pass
    // was skipped.
    if (t2) ReleaseTemporary(t2);
    ReleaseTemporary(t1);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_36_0_MX七彩粒子);

}  // namespace ET
