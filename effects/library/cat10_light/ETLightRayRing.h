#pragma once
// ETLightRayRing: what the chroma hoop (10_4_0) and the aperture ring (10_5_0) share, a light
// element on the second light base whose pass 1 draws a ring of rays into a light texture of the
// layer's size, closed by the base's output by mode.
//
// DoBlit (passIndex is not used; always Rendered):
//   1. vector adaptation off, the effect zone prepared for the frame; I = _InputTex (w x h);
//   2. C = _Anchor; calculateLightSource(C); E = _Anchor2, the far end of the axis;
//   3. the dynamic triggering at E (brightness, scale, rotation, stretch);
//   4. L = a temporary of w x h (default format, anti-aliasing 1, not cleared);
//   5. DrawLight renders the member's rays into L;
//   6. output by mode with L (a temporary of I's size for the on-black step; the handle step
//      copies output into L and marks C and E);
//   7. L is released.
#include <cstdint>

#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_1_lightBase.h"

namespace ET {

class ETLightRayRing : public ETEffect_10_0_1_lightBase {
public:
    using ETEffect_10_0_1_lightBase::ETEffect_10_0_1_lightBase;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // What the member draws into light (a w x h temporary): C the axis centre read when DoBlit
    // began, E the far end of the axis, layer the layer texture I.
    virtual void DrawLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& light,
                           const orvik::Vector4& center, const orvik::Vector4& farEnd, const TexturePtr& layer) = 0;
};

}  // namespace ET
