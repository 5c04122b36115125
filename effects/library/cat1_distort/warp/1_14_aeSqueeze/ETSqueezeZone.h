#pragma once
// What the squeezes 1_14_1 and 1_14_2 share: their parameter list and their draw, the squeeze of
// the layer's zone on a canvas that may be enlarged, adapted to the layer scale behind a motion
// tile and to the rotation of vector and text layers.
#include <cstdint>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/math/Vector.h"

namespace ET {

class ETSqueezeZoneBase : public ETEffectRVAdapter, public IMdWarpEffect {
public:
    // "_InputTex", "_Intensity" (-1 .. 1) and "_Color" with their defaults, labels and styles.
    static ETEffectParamList GetParameters();

    // adaptScale = behind a motion tile; the zone preparation for nrfi ("_VRRotateCenter",
    // "_VRRotateRevert", "_VRRotateApply", "_VREffectZone", "_VRVectorLayer"); "_Mode" 1 behind a
    // motion tile, else 0; "_Center" = _center; then pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The centre offset sent as "_Center" (layer centre minus (0.5, 0.5)).
    orvik::Vector4 _center{0, 0, 0, 0};
};

}  // namespace ET
