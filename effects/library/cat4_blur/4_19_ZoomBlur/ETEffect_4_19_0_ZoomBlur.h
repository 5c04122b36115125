#pragma once
// Zoom blur: the layer blurred along the rays from "_Center" (layer UV, mapped into the layer's
// zone on the canvas) in one pass; the canvas grows like the rotation adapter's, by at most 2.
#include <cstdint>
#include <string>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_19_0_ZoomBlur final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Prepares the layer zone Z for frame nrfi, maps "_Center".xy into Z (z and w set to 0),
    // halves "_Strength" when "_Type" is 0 ("点"), then draws pass 0 into output whatever
    // passIndex is. Always Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // P = privExpandedSize, E = the adapter's size for the same arguments; k = E / P per axis
    // (float), the smaller when isFill, else the larger; returns ceil(P x min(2, k)).
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity,
                                          bool isFill) override;
};

}  // namespace ET
