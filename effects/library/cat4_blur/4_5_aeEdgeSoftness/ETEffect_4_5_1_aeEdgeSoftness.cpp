/*
 * Adapts a centre given as two scalars to an effect that takes it as one vector. The setters
 * forward their values to one cached child, which so gathers the state for the draw, while the two
 * anchors also stay on the own material. The render reads them back, hands the child its centre
 * and returns the child's status, so values count only if set before it.
 */
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEffect_4_5_1_aeEdgeSoftness.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEdgeSoftness.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_5_1_aeEdgeSoftness::GetEffectDescription() { return "<4_5_1>[AE][边缘模糊拆XY][正圆]"; }
std::int32_t ETEffect_4_5_1_aeEdgeSoftness::GetVersion() { return 20220129; }
ETEffectParamList ETEffect_4_5_1_aeEdgeSoftness::GetParameters() { return edge_soft::Parameters(true); }

std::shared_ptr<ETEffect> ETEffect_4_5_1_aeEdgeSoftness::Child() { return GetOrCreateCacheEffect("4_5_0", "4_5_0"); }

void ETEffect_4_5_1_aeEdgeSoftness::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    Child()->SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_5_1_aeEdgeSoftness::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The transition is mapped by the child alone: 0.25 is stored there as 0.75, and mapping it
    // here too would turn it back into 0.25.
    if (key == F::S_AnchorX || key == F::S_AnchorY) ETEffect::SetupDoubleValue(key, shaderID, value);
    Child()->SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_5_1_aeEdgeSoftness::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                       const TexturePtr& value, const std::string& name) {
    Child()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_4_5_1_aeEdgeSoftness::SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) {
    Child()->SetupAutoCreateInputValue(key, shaderID);
}

ETRenderStatus ETEffect_4_5_1_aeEdgeSoftness::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t passIndex, const ExtProducer& ext) {
    const float x = GetMatFloat(F::P_AnchorX), y = GetMatFloat(F::P_AnchorY);
    const std::shared_ptr<ETEffect> child = Child();
    // Has to precede the child's DoBlit, which draws with this centre; anchors 0.3 and 0.7 give
    // (0.3, 0.7, 0, 0).
    child->SetupVector4Value(F::S_Center, F::P_Center, orvik::Vector4(x, y, 0, 0));
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_5_1_aeEdgeSoftness);

}  // namespace ET
