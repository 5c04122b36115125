#pragma once
// Digital glitch: the layer warped in horizontal bands and broken into shifted blocks, with one
// adjustable block placed and sized by the user, and tiled or mirrored beyond the layer's edge.
// The animation stands at the keyframed "_Speed" integrated over the frames before the current
// one, plus "_Phase".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_6_9_0_glitch final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Evolution" (speed integral at nrfi + "_Phase" of the material) and "_PreviewSize"
    // (output width, height, 0, 0), then draws pass 0 into output and returns its status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Hands the speed keyframes to the speed integral, then the base (material, property block).
    void InitEffect() override;

private:
    // Created with the object, before the framework runs InitEffect.
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
