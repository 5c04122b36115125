#pragma once
// Curl circle: the layer rolled up around a circle whose centre moves across the layer, on a
// canvas grown so that the roll has room. The versions differ in when a vector layer's rotation is
// followed and in the ring shown by "_Anchor1": this base holds the schema they share, the canvas
// growth, the layer's zone and rotation, and the circle handed to the shader.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETCurlCircleBase : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    // The bounds of the "_Offset" slider reach this far beyond the layer on either side.
    static constexpr double _offsetCenterMaxRatio = 0.5;

    // The parameters both versions share, in order.
    static ETEffectParamList CurlCircleParameters();

    // "_Scale" (by property id) is stored times 1.93; every other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The layer's render size (oriRenderSize) times min(3.3, (r h + (r h + h) 3) / h), that is
    // min(3.3, 4 r + 3), computed in double precision and rounded to single precision, each
    // component rounded up; r the current "_Radius", h the layer's render height.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // (1, 0, 0, 0) unless the layer's rotation is followed (FollowsRotation); otherwise with a the
    // clip's rotation z mod 360 (sign kept) and t = (revert ? -a : a) / 57.29577951308232 in single
    // precision: (cos t, sin -t, -t, 0).
    orvik::Vector4 calRotation(std::int64_t nrfi, bool revert) const;
    // p turned about c by the record r; p unchanged when r.z mod 360 is 0.
    static orvik::Vector2 rotation(const orvik::Vector2& p, const orvik::Vector2& c, const orvik::Vector4& r);
    // The layer's zone (x0, y0, x1, y1) on the canvas: calEffectZone_R off vector layers, (0, 0, 1, 1)
    // on a vector layer in a motion tile (_rotate_center kept), calEffectZone_V on other vector layers.
    orvik::Vector4 calEffectZone(std::int64_t nrfi);
    // From the expand-size record (the whole canvas without one); _rotate_center (0.5, 0.5).
    orvik::Vector4 calEffectZone_R(std::int64_t nrfi);
    // From the vector layer's screen corners with its rotation undone about their midpoint, which
    // becomes _rotate_center (over the preview size).
    orvik::Vector4 calEffectZone_V(std::int64_t nrfi);

    // Zone, rotations and the circle: "_RatioWtoH" (of "_InputTex"), "_Anchor2" (_rotate_center),
    // "_RotationZ" (revert), "_RotationNext" (apply), "_Position1" (zone), "_Center" and "_RadiusA"
    // (r = zone height x "_Radius", the centre at "_Offset" across the zone, r above the top edge for
    // "_Direction" 0, below the bottom edge for 1), "_Anchor1Next" and "_Anchor2Prev" (the flat part
    // on the "_Anchor" side, when it has any width). Then pass 0 into the output, whatever
    // passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The layer's rotation centre over the preview; kept across frames.
    orvik::Vector4 _rotate_center{0.5f, 0.5f, 0, 0};

protected:
    // Whether calRotation follows the layer's rotation (on a vector layer).
    virtual bool FollowsRotation(std::int64_t nrfi) const = 0;
    // What a version sets before the shared values; nothing here.
    virtual void BeforeDoBlit(std::int64_t /*nrfi*/) {}
};

}  // namespace ET
