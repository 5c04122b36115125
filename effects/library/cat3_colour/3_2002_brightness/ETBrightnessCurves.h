#pragma once
// The two tone curves of the brightness versions: a darkening curve through (0, 0), (70, 8),
// (127, 37), (201, 123), (255, 255) and a brightening curve through (0, 0), (43, 112),
// (127, 217), (188, 247), (255, 255), each in the alpha channel of a 256 x 1 texture kept as a
// persistent texture of the root effect under minKey / maxKey. Both versions use the same keys,
// so brightness effects under one root share the two textures.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETBrightnessCurveBase : public ETEffect {
public:
    // For _InputTexCurveMin or _InputTexCurveMax: builds whichever curve texture is missing or
    // no longer alive, then binds both. Other properties go to the base.
    void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) override;
    // Frees the persistent curve textures that are alive, forgets both, then the base release.
    void DoRelease() override;

    std::string minKey = "3_2002_0_curveMinLightTex";
    std::string maxKey = "3_2002_0_curveMaxLightTex";
    RenderTexturePtr _texMin;
    RenderTexturePtr _texMax;
};

}  // namespace ET
