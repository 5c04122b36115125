#pragma once
// Spin blur with an unblurred core: the spin steps of 4_22_0 about "_Anchor" (layer UV, mapped
// into the layer's zone), then a pass that mixes the layer and the blur through a radial mask
// (inner radius "_RadiusA", feather "_RadiusB", stretched by "_Scale"). The canvas never grows.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETSpinStepIteration;

class ETEffect_4_22_1_radialBlur final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Prepares the layer zone Z, maps "_Anchor".xy into Z (z, w 0) and writes "_ScaleX" /
    // "_ScaleY" from "_Scale" s: (s, 1) below 1, else (1, 2 - s). Then an "_Amount" not above 0,
    // or an "_Iterations" below 1 (there would be no blur to mix), copies "_InputTex". Otherwise
    // writes "_RatioWtoH", draws N passes 0 alternately into temporaries A (even) and B (odd),
    // each reading the one before (the first the layer image), and pass 1 into output with
    // "_InputTex" = the layer image and "_InputTexGauss" = the last step. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // privExpandedSize unchanged.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

private:
    friend class ETSpinStepIteration;  // draws the steps through the temporaries and material
};

}  // namespace ET
