/*
 * Adds canvas enlargement to a slider-driven blur that a child effect carries out. The setters
 * pass values to the child without storing them on this effect's material, and DoBlit draws
 * through that same child. Expand works separately: it reads the slider value through FindParam
 * and turns it into a growth ratio for the canvas.
 */
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_6_guassBlur.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"

namespace ET {

std::string ETEffect_4_0_6_guassBlur::GetEffectDescription() { return "<4_0_6>[高斯模糊7x7, 边缘不黑, 含撑大计算]"; }

std::int32_t ETEffect_4_0_6_guassBlur::GetVersion() { return 20211021; }

std::shared_ptr<ETEffect_4_0_3_guassBlur> ETEffect_4_0_6_guassBlur::GetMainEffect() {
    // The cast gives null if the cached child is of another type, and the callers here dereference
    // the result directly, so "4_0_3" must stay registered to that class.
    return std::dynamic_pointer_cast<ETEffect_4_0_3_guassBlur>(GetOrCreateCacheEffect("4_0_3"));
}

void ETEffect_4_0_6_guassBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The raw slider value is passed on because the child does the mapping; mapping it here as
    // well would apply it twice.
    GetMainEffect()->SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_0_6_guassBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    GetMainEffect()->SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_0_6_guassBlur::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                  const std::string& name) {
    GetMainEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_4_0_6_guassBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto child = GetMainEffect();
    child->SetupIntegerValue(ETShaderFactory::S_BlurImageSize, ETShaderFactory::P_BlurImageSize, 1);
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

float ETEffect_4_0_6_guassBlur::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& /*sizeEntity*/,
                                       double intensity) {
    const auto a = static_cast<float>(intensity / 200.0);
    // Halves round to even: intensity 100 gives a = 0.5 and 7.5, which becomes 8, so the ratio is
    // about 1 + 8 x 0.05 = 1.4. Intensity 200 gives 15 steps and about 2.5. At zero or below the
    // loop does not run and the ratio stays 1.
    const auto n = static_cast<std::int32_t>(std::nearbyint(a * 15.0f));
    float ratio = 1.0f;
    for (std::int32_t i = 0; i < n; ++i) ratio += a * 0.1f;
    return ratio;
}

orvik::Vector2Int ETEffect_4_0_6_guassBlur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double intensity = FindParam<double>(ETShaderFactory::S_Intensity, nrfi);
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, Expand(nrfi, sizeEntity, intensity));
}

ET_REGISTER_EFFECT(ETEffect_4_0_6_guassBlur);
// The passes of 4_0_1.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_0_6_guassBlur, "ETEffect_4_0_1_guassBlur");

}  // namespace ET
