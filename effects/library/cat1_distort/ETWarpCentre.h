#pragma once
// The centre that a warp follows behind a motion tile. The package layer hands every warp of its
// chain the layer centre in texture coordinates of the enlarged canvas
// (IMdWarpEffect::TransformTextureCenterCoord). A warp built on ETWarpCentreFollower keeps that
// centre as an offset from the canvas middle and, from the first such call on, a ratio of 0.5:
// the point, radius and width / height ratio it sends while following the motion tile are the
// layer's own, scaled about the canvas middle by the layer scale times that ratio and moved by the
// offset.
// Before any call the ratio is 1 and the offset (0, 0). Everything is single precision.
//
// Used by the bulge 1_11_3 and the ripples 1_30_2 … 1_30_4.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "platform/math/Vector.h"

namespace ET {

// x and y of the clip transform's current scale, in single precision; (1, 1) when the clip
// carries no scale (its value is the zero vector).
inline orvik::Vector2 ETWarpLayerScale(const Modrel::MdPlanClipTransformEntity& sptr) {
    const ETVector4Entity& s = sptr.currentScale.pkgValue_Vector4;
    if (s.x == 0 && s.y == 0) return {1, 1};
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}
inline orvik::Vector2 ETWarpLayerScale(const ETEffect& effect) { return ETWarpLayerScale(effect.FrameContext().SPTR); }

class ETWarpCentreFollower : public IMdWarpEffect {
public:
    // centerOffset = newCenter - (0.5, 0.5); the ratio becomes 0.5 and stays so.
    void TransformTextureCenterCoord(const orvik::Vector2& newCenter) override {
        centerOffset = {newCenter.x - 0.5f, newCenter.y - 0.5f};
        ratioAfterTheMotionTile = 0.5f;
    }

    // (sx q, sy q): the layer scale times the ratio q.
    orvik::Vector2 FollowScale(const orvik::Vector2& layerScale) const {
        return {layerScale.x * ratioAfterTheMotionTile, layerScale.y * ratioAfterTheMotionTile};
    }
    // ((p.x - 0.5) sx q + 0.5 + offset.x, (p.y - 0.5) sy q + 0.5 + offset.y).
    orvik::Vector2 FollowPoint(const orvik::Vector2& p, const orvik::Vector2& layerScale) const {
        const orvik::Vector2 k = FollowScale(layerScale);
        return {(p.x - 0.5f) * k.x + 0.5f + centerOffset.x, (p.y - 0.5f) * k.y + 0.5f + centerOffset.y};
    }
    // (sy q W) / (sx q H): the output's width / height as the scaled layer sees it.
    float FollowRatio(const orvik::Vector2& layerScale, int width, int height) const {
        const orvik::Vector2 k = FollowScale(layerScale);
        return (k.y * static_cast<float>(width)) / (k.x * static_cast<float>(height));
    }

    // The layer centre minus (0.5, 0.5), from the last TransformTextureCenterCoord.
    orvik::Vector2 centerOffset{0, 0};
    // 1 until the first TransformTextureCenterCoord, 0.5 from then on.
    float ratioAfterTheMotionTile = 1.0f;
};

}  // namespace ET
