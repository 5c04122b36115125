/*
 * Offers the dual Kawase blur with a size and pass count set directly, on levels that follow the
 * input's format, and asks for a canvas one and a half times the original size.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"

#include "effects/framework/support/ETMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_7_dualKawaseBlur::GetEffectDescription() { return "<4_6_7>[DualKawase模糊,基于<4_6_4>支持 R8]"; }

std::int32_t ETEffect_4_6_7_dualKawaseBlur::GetVersion() { return 20230425; }

ETEffectParamList ETEffect_4_6_7_dualKawaseBlur::GetParameters() { return dual_kawase::SizeAndCountParameters(); }

void ETEffect_4_6_7_dualKawaseBlur::SetupParams(const TexturePtr& input, double blurSize, std::int32_t iterations) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    // The qualified call skips virtual dispatch, so no override in a derived class sees this value
    // on its way to the material.
    ETEffect::SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    ETEffect::SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
}

orvik::Vector2Int ETEffect_4_6_7_dualKawaseBlur::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Scales the original size, not the running one, and rounds up: a width of 1081 gives 1621.5
    // and so 1622.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.5f);
}

dual_kawase::DualKawaseRunSettings ETEffect_4_6_7_dualKawaseBlur::RunSettings() const {
    using namespace dual_kawase;
    return {true, BlurSizeRule::Double, true, LevelFormat::LikeInput, InputRule::RenderTexture};
}

ET_REGISTER_EFFECT(ETEffect_4_6_7_dualKawaseBlur);

}  // namespace ET
