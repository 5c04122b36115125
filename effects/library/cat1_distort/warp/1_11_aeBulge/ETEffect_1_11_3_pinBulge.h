#pragma once
// ETEffect_1_11_3_pinBulge: the pinch-bulge of 1_11_2 that can follow a motion tile: behind one,
// its centre, radius and width / height ratio follow the layer's scale and the layer centre that
// the package layer passes (ETWarpCentreFollower).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/ETWarpCentre.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_1_11_3_pinBulge final : public ETEffect, public ETWarpCentreFollower {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // A "_Radius" of exactly 0 copies "_InputTex" into the output and sets nothing. Otherwise,
    // with c = "_Center" and r = "_Radius": behind a motion tile, with (kx, ky) = the layer scale
    // times ratioAfterTheMotionTile (single precision), scale = (kx, ky, 0, 0), the centre
    // ((c - 0.5) k + 0.5 + centerOffset), the radius r kx, the ratio (ky W) / (kx H) and "_Mode"
    // 1; else the centre c, the radius r, W / H and "_Mode" 0. Sends them as "_PositionX",
    // "_PositionY", "_Radius", "_RatioWtoH", "_Mode" and draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The last (kx, ky, 0, 0) applied behind a motion tile.
    orvik::Vector4 scale{1, 1, 0, 0};
};

}  // namespace ET
