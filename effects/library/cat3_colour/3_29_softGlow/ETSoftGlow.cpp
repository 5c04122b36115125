#include "effects/library/cat3_colour/3_29_softGlow/ETSoftGlow.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

namespace ET {

namespace soft_glow {

namespace {

struct Defaults {
    const char *blurSize, *brightness, *contrast, *luma, *opacityColor, *opacity, *opacityMask;
};

ETEffectParamList Schema(const Defaults& d) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, d.blurSize, "扩散", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, d.brightness, "亮度", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, d.contrast, "对比度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Luma", ETParamType::Double, d.luma, "亮光", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1, 0, 0, 1", "颜色");
    ETEffect::AddParamDesc(list, "_OpacityColor", ETParamType::Double, d.opacityColor, "颜色混合程度",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, d.opacity, "混合程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_OpacityMask", ETParamType::Double, d.opacityMask, "外发光", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace

ETEffectParamList GaussParameters() { return Schema({"0", "0", "0", "0", "0", "0", "0"}); }

ETEffectParamList FastParameters() {
    ETEffectParamList list = Schema({"10", "1", "0.2", "0.5", "0.25", "1", "0"});
    ETEffect::AddParamDesc(list, "_Top", ETParamType::Int, "1", "提速方案",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"双重模糊", "0"}, {"快高斯", "1"}}));
    return list;
}

}  // namespace soft_glow

using F = ETShaderFactory;

std::shared_ptr<ETEffect> ETSoftGlowGaussBase::blurEffect() { return GetOrCreateCacheEffect(BlurKey()); }

void ETSoftGlowGaussBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_BlurSize) {
        blurEffect()->SetupDoubleValue(F::S_Intensity, F::P_Intensity, value);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETSoftGlowGaussBase::RenderGlow(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              const ExtProducer& ext, std::int32_t mode, bool glowOnGlowSlot) {
    const TexturePtr input = level_range::RequireInput(*this);
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    const auto blur = blurEffect();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    blur->DoBlit(rfi, nrfi, t, 0, ext);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, glowOnGlowSlot ? input : TexturePtr(t), "");
    SetupUrlInputValue(F::S_InputTexGlow, F::P_InputTexGlow, glowOnGlowSlot ? TexturePtr(t) : input, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
