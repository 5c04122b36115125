/*
 * Draws a top layer over a bottom one, each with its own strength. The schema is the shared
 * two-layer one plus a second number, and SetupParams sets the same four inputs directly for a
 * parent effect.
 */
#include "effects/library/cat2_blend/2_2_blendAlphaOverlay/ETEffect_2_2_0_blendAlphaOverlay.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

namespace ET {

std::string ETEffect_2_2_0_blendAlphaOverlay::GetEffectDescription() { return "<2_2_0>[透明度叠加]"; }
std::int32_t ETEffect_2_2_0_blendAlphaOverlay::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_2_2_0_blendAlphaOverlay::GetParameters() {
    ETEffectParamList list = cat2_blend::ShapeA("上层程度(0～1)", false);
    // Appended after the ShapeA entries, so it comes last in the list; the default of 1 is the top
    // of its labelled range.
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "下层程度(0～1)");
    return list;
}

// The two strengths are adjacent doubles, so swapped arguments still compile: top comes first,
// then bottom.
void ETEffect_2_2_0_blendAlphaOverlay::SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity,
                                                   double opacityBottom) {
    SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, top, "");
    SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, bottom, "");
    SetupDoubleValue(ETShaderFactory::S_Opacity, ETShaderFactory::P_Opacity, opacity);
    SetupDoubleValue(ETShaderFactory::S_OpacityBottom, ETShaderFactory::P_OpacityBottom, opacityBottom);
}

ET_REGISTER_EFFECT(ETEffect_2_2_0_blendAlphaOverlay);

}  // namespace ET
