/*
 * Describes a fill that can be blended over its input and leaves the drawing to the base class,
 * which DoBlit calls through DrawOverInput.
 */
#include "effects/library/cat3_colour/3_0_clear/ETEffect_3_0_3_fill.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_0_3_fill::GetEffectDescription() { return "<3_0_3>[填充]"; }
std::int32_t ETEffect_3_0_3_fill::GetVersion() { return 20240909; }

ETEffectParamList ETEffect_3_0_3_fill::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default is an opaque yellow-green, 208, 254, 24 in 8-bit steps.
    AddParamDesc(list, "_Color", ETParamType::Color, "0.8156862854957583,0.9960784316062927,0.09411764889955519,1.0", "填充颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "混合程度");
    // "透明" (999): the fill straight into the output, no blend.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式", ModeListWithTransparent());
    return list;
}

// The pass index is ignored. In mode 0 the fill goes into a temporary at opacity 1 and the blend
// alone applies _Opacity, so it does not count twice.
ETRenderStatus ETEffect_3_0_3_fill::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawOverInput(rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_0_3_fill);

}  // namespace ET
