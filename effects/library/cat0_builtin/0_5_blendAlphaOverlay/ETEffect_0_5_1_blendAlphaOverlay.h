#pragma once
// Alpha overlay, second version: mode 0 draws "_InputTex" over the solid colour "_Color", mode 1
// the input alone (both flipped vertically on request). The pass of the mode is drawn as one
// quad of _renderSize pixels at the centre of the output through the command-list helper; an
// empty render size draws over the whole output.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_5_1_blendAlphaOverlay final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Mode 0, no render size; sets "_FlipVertical", "_InputTex" and "_Color".
    void SetupValuesMode0(std::int32_t flipVertical, const RenderTexturePtr& inputTex, const orvik::Color& color);
    // Mode 1 with the given size, or the input's size when none is given; sets "_FlipVertical"
    // and "_InputTex".
    void SetupValuesMode1(std::int32_t flipVertical, const RenderTexturePtr& inputTex,
                          const std::optional<ETSizeEntity>& renderSize = std::nullopt);

    // Clears output, draws the quad with pass _mode (whatever passIndex says), then the blit
    // debug hook.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t Mode() const { return _mode; }
    const ETSizeEntity& RenderSize() const { return _renderSize; }

private:
    std::int32_t _mode = 0;
    ETSizeEntity _renderSize;
};

}  // namespace ET
