/*
 * Cuts the bottom layer to the alpha of the top one, by an adjustable amount. The schema is the
 * ShapeM one shared by the mask effects, and SetupParams sets the same inputs from code.
 */
#include "effects/library/cat2_blend/2_60_mask/ETEffect_2_60_0_mask.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

namespace ET {

ETEffectParamList ETEffect_2_60_0_mask::GetParameters() { return cat2_blend::ShapeM(); }
std::string ETEffect_2_60_0_mask::GetEffectDescription() { return "<2_60_0>[Mask遮罩]"; }
std::int32_t ETEffect_2_60_0_mask::GetVersion() { return 20221222; }

// Both textures have the same type, so a swap compiles but masks the shape with the content.
void ETEffect_2_60_0_mask::SetupParams(const TexturePtr& top, const TexturePtr& bottom, double opacity) {
    SetupUrlInputValue(ETShaderFactory::S_InputTexTop, ETShaderFactory::P_InputTexTop, top, "");
    SetupUrlInputValue(ETShaderFactory::S_InputTexBottom, ETShaderFactory::P_InputTexBottom, bottom, "");
    SetupDoubleValue(ETShaderFactory::S_Opacity, ETShaderFactory::P_Opacity, opacity);
}

ET_REGISTER_EFFECT(ETEffect_2_60_0_mask);

}  // namespace ET
