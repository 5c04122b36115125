/*
 * Draws a procedural colour field and composites it over the input in two steps. DoBlit first runs
 * its own pass into a temporary, then hands that texture, the input, the opacity and a translated
 * mode number to a cached blend effect that writes the output. The temporary lives only within one
 * DoBlit call, while the blend child is kept for later ones.
 */
#include "effects/library/cat6_generate/static/6_3_iridescent/ETEffect_6_3_1.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList ETEffect_6_3_1_虹彩色::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "缩放", CreateSliderStyle(0.1, 4));
    AddParamDesc(list, "_Smoothness", ETParamType::Double, "0", "平滑化", CreateSliderStyle(-0.25, 0.25));
    AddParamDesc(list, "_Lacunarity", ETParamType::Double, "5", "距离", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "-0.5", "振幅", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Luma", ETParamType::Double, "1", "亮度", CreateSliderStyle(0.1, 2));
    AddParamDesc(list, "_IntensityRed", ETParamType::Double, "3.1", "TEST 3.1", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_IntensityGreen", ETParamType::Double, "1", "TEST 1", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_IntensityBlue", ETParamType::Double, "0.4", "TEST 0.4", CreateSliderStyle(-5, 5));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式", CreateSliderStyle(0, 1));
    return list;
}

std::string ETEffect_6_3_1_虹彩色::GetEffectDescription() { return "<6_3_1>[MX][虹彩色]"; }
std::int32_t ETEffect_6_3_1_虹彩色::GetVersion() { return 20240709; }

// Translates the short list offered by "_BlendMode" into the numbering of the blend effect. Values
// outside 1 to 4, such as -1 or 5, fall back to normal instead of failing.
std::int32_t ETEffect_6_3_1_虹彩色::BlendModeNumber(std::int32_t blendMode) {
    switch (blendMode) {
        case 1: return 20;  // "相加"
        case 2: return 22;  // "滤色"
        case 3: return 11;  // "正片叠底"
        case 4: return 31;  // "柔光"
        default: return 0;  // "正常"
    }
}

// The key must stay one whose class is ETEffect_2_999_0_blend, because DoBlit casts the result to
// that type and uses it directly.
std::shared_ptr<ETEffect> ETEffect_6_3_1_虹彩色::BlendEffect() { return GetOrCreateCacheEffect("2_999_0"); }

ETRenderStatus ETEffect_6_3_1_虹彩色::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t passIndex, const ExtProducer& ext) {
    const double w = output->width(), h = output->height();
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, w / h);
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(static_cast<float>(w), static_cast<float>(h), 0.0f, 0.0f));

    // These three settings are read back from this effect's own material, because the blend child
    // has a separate one and must be given them.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    const float opacity = GetMatFloat(F::P_Opacity);

    // The field needs a target of its own because the blend reads it as a texture while writing
    // the output. Matching the output's size also keeps the aspect and size written above true for
    // this pass.
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, t, passIndex, ext);

    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(BlendEffect());
    // The blend child is reused, so all its inputs are set again before each draw; otherwise it
    // could still hold the previous frame's temporary.
    blend->SetupParams(BlendModeNumber(blendMode), 1, t, input, static_cast<double>(opacity));
    blend->DoBlit(rfi, nrfi, output, 0);

    // Release only after the blend has drawn, since it samples this texture. A return added
    // between GetTemporary and this line would have to release it too.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_3_1_虹彩色);

}  // namespace ET
