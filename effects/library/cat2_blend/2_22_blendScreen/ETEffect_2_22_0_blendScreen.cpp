/*
 * Screen blend of a top layer over a bottom one, with a single opacity. The schema comes from the
 * shared ShapeA builder, while SetupParams lets a parent effect set the same three inputs from
 * code.
 */
#include "effects/library/cat2_blend/2_22_blendScreen/ETEffect_2_22_0_blendScreen.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

namespace ET {

ETEffectParamList ETEffect_2_22_0_blendScreen::GetParameters() { return cat2_blend::ShapeA("不透明度(0～1)", false); }
std::string ETEffect_2_22_0_blendScreen::GetEffectDescription() { return "<2_22_0>[滤色]"; }
std::int32_t ETEffect_2_22_0_blendScreen::GetVersion() { return 20211021; }

// Opacity is handed on as given: the 0 to 1 range is stated in the schema label and not enforced
// here.
void ETEffect_2_22_0_blendScreen::SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity) {
    SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, top, "");
    SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, bottom, "");
    SetupDoubleValue(ETShaderFactory::S_Opacity, ETShaderFactory::P_Opacity, opacity);
}

ET_REGISTER_EFFECT(ETEffect_2_22_0_blendScreen);

}  // namespace ET
