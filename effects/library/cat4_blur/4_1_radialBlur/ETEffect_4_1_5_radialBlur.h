#pragma once
// Zoom blur in "_Iterations" passes of one 15-sample step each (spaced by "_StepSize"),
// ping-ponging between the output and one temporary. The shader zooms whatever "_Mode" holds.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_1_5_radialBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The entry other effects call: sets, in this order, "_InputTex" (name ""), "_Anchor",
    // "_Amount", "_Mode", "_StepSize" and "_Iterations" through the base setters of each type.
    void SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor, double amount, std::int32_t mode,
                     double stepSize, std::int32_t iterations);

    // An "_Amount" not above 0 copies "_InputTex" (DoBlitByShaderID). Otherwise writes
    // "_RatioWtoH", copies the layer image into a temporary T and, N = "_Iterations" times,
    // draws pass 0 into the output and T alternately, each reading the one before (the first
    // the layer image); for an even N (0 included) T is then copied into the output. Always
    // Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
