/*
 * Adapts two separate anchor doubles to 4_1_0, which does the drawing. Image and integer values go
 * to the cached child as they arrive, while the doubles stay on this effect's own material because
 * their setter is not overridden here. A render joins them into the child's vector first and then
 * hands over, so a changed anchor takes effect at the next render.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_1_radialBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

namespace ET {

std::string ETEffect_4_1_1_radialBlur::GetEffectDescription() { return "<4_1_1>[径向模糊]"; }
std::int32_t ETEffect_4_1_1_radialBlur::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_4_1_1_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "锚点 X");
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "锚点 Y");
    AddParamDesc(list, "_Amount", ETParamType::Int, "0", "数量");
    radial_blur::AddModeRow(list);
    return list;
}

// The cast gives null if the cached object is of another class.
std::shared_ptr<ETEffect_4_1_0_radialBlur> ETEffect_4_1_1_radialBlur::effect() {
    return std::dynamic_pointer_cast<ETEffect_4_1_0_radialBlur>(GetOrCreateCacheEffect("4_1_0"));
}

void ETEffect_4_1_1_radialBlur::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                   const std::string& name) {
    GetOrCreateCacheEffect("4_1_0")->SetupUrlInputValue(key, shaderID, value, name);
}

// Forwards under any key, so both the amount's copy threshold and the mode check are applied by
// the child.
void ETEffect_4_1_1_radialBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    GetOrCreateCacheEffect("4_1_0")->SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_1_1_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    const float x = GetMatFloat(ETShaderFactory::P_AnchorX);
    const float y = GetMatFloat(ETShaderFactory::P_AnchorY);
    const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect("4_1_0");
    // Must come before the child's draw, which takes the anchor from its own material: 0.2 and 0.7
    // arrive there as (0.2, 0.7, 0, 0).
    child->SetupVector4Value(ETShaderFactory::S_Center, ETShaderFactory::P_Center, orvik::Vector4(x, y, 0.0f, 0.0f));
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_1_1_radialBlur);

}  // namespace ET
