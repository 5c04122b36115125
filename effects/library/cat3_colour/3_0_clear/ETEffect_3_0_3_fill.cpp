#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_3_fill.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_3_0_3_fill::GetEffectDescription() { return "<3_0_3>[填充]"; }
std::int32_t ETEffect_3_0_3_fill::GetVersion() { return 20240909; }

ETEffectParamList ETEffect_3_0_3_fill::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.8156862854957583,0.9960784316062927,0.09411764889955519,1.0", "填充颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "混合程度");
    // The standard blend-mode list with "透明" (no blend: the fill straight into the output) second.
    auto modes = CreateModeListStyle();
    modes->list_items.insert(modes->list_items.begin() + 1, ETEffectParamStyle::ListItem{"透明", "999"});
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式", modes);
    return list;
}

ETRenderStatus ETEffect_3_0_3_fill::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    const float opacity = GetMatFloat(F::P_Opacity);
    if (blendMode == 999) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    const RenderTexturePtr fill = GetTemporary(output->width(), output->height());
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    ETEffect::DoBlit(rfi, nrfi, fill, 0, ext);
    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
    blend->SetupParams(blendMode, 1, fill, input, static_cast<double>(opacity));
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(fill);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_0_3_fill);

}  // namespace ET
