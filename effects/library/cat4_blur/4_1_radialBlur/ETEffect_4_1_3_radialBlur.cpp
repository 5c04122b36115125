/*
 * Adapts a single anchor vector to 4_1_2, which takes two doubles and does the drawing. The image,
 * doubles and integers are stored on the cached child as they arrive, but the vector is held in a
 * member here and split only at render time. Between a setter call and the next render the child
 * can therefore still hold the previous anchor.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_3_radialBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

namespace ET {

std::string ETEffect_4_1_3_radialBlur::GetEffectDescription() { return "<4_1_3>[径向模糊][合XY]"; }
std::int32_t ETEffect_4_1_3_radialBlur::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_4_1_3_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点");
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", CreateSliderStyle(0, 100));
    radial_blur::AddModeRow(list);
    return list;
}

std::shared_ptr<ETEffect_4_1_2_radialBlur> ETEffect_4_1_3_radialBlur::Effect_4_1_2() {
    return std::dynamic_pointer_cast<ETEffect_4_1_2_radialBlur>(GetOrCreateCacheEffect("4_1_2"));
}

// The calls are virtual and land in the overrides below, so three of the values end up on the
// child and only the anchor stays here. Calling the base setters instead would leave the child
// without them.
void ETEffect_4_1_3_radialBlur::SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor1, double amount,
                                            std::int32_t mode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor1);
    SetupDoubleValue(F::S_Amount, F::P_Amount, amount);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

void ETEffect_4_1_3_radialBlur::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                   const std::string& name) {
    GetOrCreateCacheEffect("4_1_2")->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_4_1_3_radialBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    GetOrCreateCacheEffect("4_1_2")->SetupIntegerValue(key, shaderID, value);
}

// Carries the amount in practice. An "_AnchorX" or "_AnchorY" given this way also reaches the
// child, but the next render overwrites it.
void ETEffect_4_1_3_radialBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    GetOrCreateCacheEffect("4_1_2")->SetupDoubleValue(key, shaderID, value);
}

// The last vector wins, whichever key it came under; until one arrives the anchor is the centre,
// (0.5, 0.5).
void ETEffect_4_1_3_radialBlur::SetupVector4Value(const std::string& /*key*/, std::int32_t /*shaderID*/,
                                                  const orvik::Vector4& value) {
    _Anchor = value;
}

ETRenderStatus ETEffect_4_1_3_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect("4_1_2");
    // Written on every render, before the child draws. Only x and y are used: an anchor of (0.3,
    // 0.6, 0.9, 0.1) becomes 0.3 and 0.6.
    child->SetupDoubleValue(F::S_AnchorX, F::P_AnchorX, _Anchor.x);
    child->SetupDoubleValue(F::S_AnchorY, F::P_AnchorY, _Anchor.y);
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_1_3_radialBlur);

}  // namespace ET
