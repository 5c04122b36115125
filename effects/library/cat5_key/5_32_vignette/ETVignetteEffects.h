#pragma once
// The vignettes driven by an amount ("AE晕影-暗角", 5_32_0 and 5_32_1): the picture's colour
// scaled by 2^(_Amount * t), t growing from 0 inside the midpoint radius to 1 past the feathered
// rim, in a shape set by "_Roundness" (vignette.glsl).
//
//   5_32_0  draws pass 0 of its shader, the base way.
//   5_32_1  chooses among three passes from the roundness and the input's aspect (DoBlit), keeps
//           the feather above a small minimum and has the one-call setter SetupParams, through
//           which composite looks drive it as a child.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

// The schema both versions share.
namespace vignette {
ETEffectParamList Parameters();
}  // namespace vignette

ET_EFFECT_VARIANT(ETEffect_5_32_0_vignette, ETEffect);

// Not final: tests log the setter calls of a subclass.
class ETEffect_5_32_1_vignette : public ETEffect {
public:
    using ETEffect::ETEffect;
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Roundness" v: roundness = v * 0.01, v stored unchanged. "_Feather" v: max(0.05, v) stored.
    // Every id then reaches the base setter.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Ignores passIndex. Pass 2 when roundness >= 0; otherwise, with the "_InputTex" size w x h and
    // d = |w - h| / max(w, h), pass 1 when d > -roundness, else pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (SetupUrlInputValue, texture name ""), then "_Amount", "_MidPoint",
    // "_Roundness" and "_Feather" through SetupDoubleValue, in this order.
    void SetupParams(const TexturePtr& _InputTex, double _Amount, double _MidPoint, double _Roundness, double _Feather);

    // The last "_Roundness" set, divided by 100; 0 before any.
    double Roundness() const { return roundness; }

private:
    double roundness = 0.0;
};

}  // namespace ET
