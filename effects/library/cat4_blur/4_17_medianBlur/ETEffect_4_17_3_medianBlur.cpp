/*
 * Draws a median blur whose radius decides who does the work: large radii use this effect's own
 * pass pair, smaller ones are handed to a cached child, which may pass them on again. The radius
 * is checked when it is set, before drawing picks a pass from it.
 */
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_3_medianBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_17_medianBlur/ETEffect_4_17_2_medianBlur.h"

namespace ET {

std::string ETEffect_4_17_3_medianBlur::GetEffectDescription() {
    return "<4_17_3>[AE][中值模糊][横一次竖一次优化][半径到35]";
}
std::int32_t ETEffect_4_17_3_medianBlur::GetVersion() { return 20231221; }

ETEffectParamList ETEffect_4_17_3_medianBlur::GetParameters() { return median_blur::Parameters(35, "1", 0, 2); }

std::shared_ptr<ETEffect_4_17_2_medianBlur> ETEffect_4_17_3_medianBlur::Effect4_17_2() {
    return std::dynamic_pointer_cast<ETEffect_4_17_2_medianBlur>(GetOrCreateCacheEffect("4_17_2"));
}

void ETEffect_4_17_3_medianBlur::SetupParams(const TexturePtr& inputTex, std::int32_t blurSigma, double stretch) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    // Throws on a bad radius, at which point the new input is already bound but the stretch is
    // still the old one.
    SetupIntegerValue(F::S_BlurSigma, F::P_BlurSigma, blurSigma);
    SetupDoubleValue(F::S_Stretch, F::P_Stretch, stretch);
}

void ETEffect_4_17_3_medianBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Checked before the base class writes, so a rejected value leaves the previous radius in
    // place.
    if (shaderID == ETShaderFactory::P_BlurSigma) median_blur::AssertRadius(key, value, 35);
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETEffect_4_17_3_medianBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::int32_t r = GetMatInteger(F::P_BlurSigma);
    // 25 is the largest radius the child's own check accepts; 26 would throw there.
    if (r < 26) {
        const auto child = Effect4_17_2();
        child->SetupParams(GetMatTexture(F::P_InputTex), r, GetMatFloat(F::P_Stretch));
        return child->DoBlit(rfi, nrfi, output, passIndex, ext);
    }
    // r = 26 gives passes 0 and 1, r = 35 gives 18 and 19; a smaller r would make the index
    // negative.
    return median_blur::DrawPassPair(*this, rfi, nrfi, output, 2 * r - 52, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_17_3_medianBlur);

}  // namespace ET
