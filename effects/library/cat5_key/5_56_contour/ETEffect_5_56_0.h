#pragma once
// ETEffect_5_56_0_contour_轮廓线 ("轮廓线"): lines of one colour drawn around the layer's content at a
// distance, on a canvas twice as large as the one it is handed.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_56_0_contour_轮廓线 final : public ETEffectRVAdapter {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Pass 0 (the lines) into a temporary of output's size, "_InputTex2" = the temporary, pass 1
    // (the layer over its lines) into output; the temporary is released. The pass index is not
    // used; returns Rendered (a pass that reports another status is logged once).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // The previous enlargement privExpandedSize doubled (rounded up), whatever the parameters.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
