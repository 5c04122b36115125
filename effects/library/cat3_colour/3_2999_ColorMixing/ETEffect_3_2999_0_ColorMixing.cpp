#include "effects/library/cat3_colour/3_2999_ColorMixing/ETEffect_3_2999_0_ColorMixing.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2011_sharpen/ETEffect_3_2011_0_sharpen.h"
#include "effects/library/cat3_colour/ETColourSlots.h"
#include "platform/math/Vector.h"

namespace ET {

std::string ETEffect_3_2999_0_ColorMixing::GetEffectDescription() { return "<3_2999_0>[综合调色]"; }

std::int32_t ETEffect_3_2999_0_ColorMixing::GetVersion() { return 20240814; }

ETEffectParamList ETEffect_3_2999_0_ColorMixing::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "曝光", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1", "伽马", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Highlight", ETParamType::Double, "1", "高光", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "1", "阴影", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Midtone_R", ETParamType::Double, "0", "红色伽马", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Midtone_G", ETParamType::Double, "0", "绿色伽马", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Midtone_B", ETParamType::Double, "0", "蓝色伽马", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Hue", ETParamType::Double, "0", "色相", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "[饱和度] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Vividness", ETParamType::Double, "0", "自然饱和度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "降噪", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Sharpen", ETParamType::Double, "0", "[清晰度] 0 ~ 1", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_3_2999_0_ColorMixing::DenoiseEffect() { return GetOrCreateCacheEffect("6_11_1"); }

std::shared_ptr<ETEffect_3_2011_0_sharpen> ETEffect_3_2999_0_ColorMixing::SharpenEffect() {
    return std::dynamic_pointer_cast<ETEffect_3_2011_0_sharpen>(GetOrCreateCacheEffect("3_2011_0"));
}

void ETEffect_3_2999_0_ColorMixing::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID == F::P_Midtone_R || shaderID == F::P_Midtone_G || shaderID == F::P_Midtone_B)
        value = colour_slots::MidtoneGammaFromSlider(value);
    else if (shaderID == F::P_Vividness && value > 0.0)
        value *= 0.9;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_2999_0_ColorMixing::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupVector4Value(F::S_Midtone, F::P_Midtone,
                      orvik::Vector4(GetMatFloat(F::P_Midtone_R), GetMatFloat(F::P_Midtone_G), GetMatFloat(F::P_Midtone_B), 1.0f));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    const double radius = static_cast<double>(GetMatFloat(F::P_Radius));
    if (radius > 0.001) {
        const RenderTexturePtr graded = GetTemporary(output->width(), output->height());
        Blit(output, graded);
        // The denoise child by its parameters, in the order of its own setup: input, sample count,
        // radius, opacity.
        const std::shared_ptr<ETEffect> denoise = DenoiseEffect();
        denoise->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, graded, "");
        denoise->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 80);
        denoise->SetupDoubleValue(F::S_Radius, F::P_Radius, radius);
        denoise->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
        denoise->DoBlit(rfi, nrfi, output, 0, ext);
        ReleaseTemporary(graded);
    }

    const double sharpen = static_cast<double>(GetMatFloat(F::P_Sharpen));
    if (sharpen > 0.1) {
        const RenderTexturePtr graded = GetTemporary(output->width(), output->height());
        Blit(output, graded);
        const auto child = SharpenEffect();
        child->SetupParams(graded, sharpen);
        child->DoBlit(rfi, nrfi, output, 0, ext);
        ReleaseTemporary(graded);
    }
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_2999_0_ColorMixing);

}  // namespace ET
