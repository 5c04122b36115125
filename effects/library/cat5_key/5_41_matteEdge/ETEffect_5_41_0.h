#pragma once
// ETEffect_5_41_0_MX哑光边缘 ("哑光边缘"): coloured edges along the inner border of the layer's own
// picture, which it fetches from the host layer (the frame context's layer input) besides its
// effect input; or that picture alone, placed and tiled as a texture.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_5_41_0_MX哑光边缘 final : public ETEffect, public Modrel::IMdDisplaceMapEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Without a layer input in the frame context fails with "置换图 GetLayerInputTexture 获取到
    // null" before anything is drawn. Otherwise "_Size" = (U, V, W, H, fw - 1.5, fh - 1.5) for the
    // output W x H, U = W - 1.5, V = H - 1.5 and the layer input fitted into U x V keeping its
    // aspect (fw x fh), and "_InputTexTransform" = the layer input. "_ShowTexture" 1: pass 2 into
    // output, returning its status. Otherwise pass 0 (the edge) into a temporary of output's size,
    // "_InputTex1" = the temporary, pass 1 into output, the temporary released; returns Rendered
    // (a pass that reports another status is logged once). The pass index is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Always transparent black: the host may replace the layer's regular input, since the effect
    // reads the layer's picture itself.
    std::optional<orvik::Color> WillOverWriteEngineLayerInput() override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
