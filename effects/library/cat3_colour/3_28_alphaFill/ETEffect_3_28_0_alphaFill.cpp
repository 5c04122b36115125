/*
 * Puts a uniform colour behind the input image, choosing the route on each draw from the blend
 * mode. The parameter list supplies the defaults and the mode values that DoBlit later reads back.
 * Mode 999 draws straight to the output; other modes first render the colour and the image
 * separately, then hand both to a cached child effect.
 */
#include "effects/library/cat3_colour/3_28_alphaFill/ETEffect_3_28_0_alphaFill.h"

#include <memory>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat3_colour/ETBlendOverInput.h"

namespace ET {

std::string ETEffect_3_28_0_alphaFill::GetEffectDescription() { return "<3_28_0>[填充背景]"; }

std::int32_t ETEffect_3_28_0_alphaFill::GetVersion() { return 20240912; }

ETEffectParamList ETEffect_3_28_0_alphaFill::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合程度", CreateSliderStyle(0, 1));
    // The standard blend-mode list with "透明" (no blend child: one pass) second.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式", ETBlendOverInputEffect::ModeListWithTransparent());
    return list;
}

ETRenderStatus ETEffect_3_28_0_alphaFill::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t mode = GetMatInteger(F::P_BlendMode);
    if (mode == 999) {
        // The base-class qualifier matters: an unqualified call would re-enter this override,
        // which ignores the pass index, and recurse without end.
        ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
        return ETRenderStatus::Rendered;
    }
    const RenderTexturePtr layer = GetTemporary(output->width(), output->height());
    // One pixel is enough because the fill is the same colour everywhere.
    const RenderTexturePtr fill = GetTemporary(1, 1);
    ETEffect::DoBlit(rfi, nrfi, fill, 0, ext);
    ETEffect::DoBlit(rfi, nrfi, layer, 1, ext);
    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
    // Strength stays at 1.0 because passes 0 and 1 have already applied "_Alpha" and "_Opacity".
    // In mode 0, a half-covered pixel over a 0.5 fill gives 0.5 + 0.5 * 0.5 = 0.75 alpha.
    blend->SetupParams(mode, 1, layer, fill, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    // Both temporaries are inputs of the blend, so they go back only after it has drawn.
    ReleaseTemporary(layer);
    ReleaseTemporary(fill);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_28_0_alphaFill);

}  // namespace ET
