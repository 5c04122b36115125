#pragma once
// ETEffect_1_22_5_aeDisplaceMap: the composite displacement map. The picture is moved by the host
// layer's own input picture as the map (separate channels for x and y, wrap and tiling choices for
// picture, map and result, the map placed by size, stretch, angle and position), optionally shown
// as the map itself or blended with it; the canvas is twice the layer's size. On adjustment, text
// and vector layers and after a motion tile its child 1_22_6 draws the whole look.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_22_5_aeDisplaceMap final : public ETEffectRVAdapter, public Modrel::IMdDisplaceMapEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The pass is ETAeDisplaceMapCompositePass of the material's wrap values. Without a layer input
    // it throws std::runtime_error "置换图 GetLayerInputTexture 获取到 null". After a motion tile
    // or on an adjustment, text or vector layer the child "1_22_6" gets every value of the material,
    // the layer input as its map and the pass, and its status is returned. Otherwise the layer input
    // becomes _InputTexTransform and _Size its table (s = scale); then with _ShowTexture 0 the pass
    // is drawn; with _BlendMode 999 the child "1_22_7" draws the view of the map; else the pass and
    // the view go into two temporaries of the output's size, blended by the child "2_999_0" (mode
    // _BlendMode, alpha, displaced on top, opacity 1) into the output and released.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // (ceil(pw x scale), ceil(ph x scale)) for privExpandedSize (pw, ph), single-precision products.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // Transparent black.
    std::optional<orvik::Color> WillOverWriteEngineLayerInput() override;

    // The canvas factor and the divisor of the size table; never changed.
    float scale = 2.0f;
};

}  // namespace ET
