#pragma once
// ETEffectRVAdapter: base of the effects that adapt to the rotation of vector and text layers
// and may enlarge the layer's canvas.
//
// prepareEffectZoneInfo works out, for the current frame, the layer's rectangle in normalised
// coordinates (effectZone), the centre of rotation and the rotation that undoes and re-applies
// the layer's own rotation, and hands them to the shader as "_VRRotateCenter",
// "_VRRotateRevert", "_VRRotateApply", "_VREffectZone" and "_VRVectorLayer". The canvas grows
// (ExpandResourceLayer) so that the scaled layer still fits (or covers) the preview.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffectRVAdapter : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    ETEffectRVAdapter() = default;
    explicit ETEffectRVAdapter(std::string shaderName) : ETEffect(std::move(shaderName)) {}

    // The interface property, served by ETEffect's.
    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // ExpandResourceLayer(nrfi, sizeEntity).
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) final;
    // ExpandResourceLayer(nrfi, sizeEntity, false).
    virtual orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity);
    // privExpandedSize scaled by max(1, isFill ? max(a) : min(a)), a = preview / (scale x base),
    // rounded up: the canvas never shrinks.
    virtual orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity,
                                                  bool isFill);

    // The initial values, except the last two components of rotateCenter and the last of
    // rotateRevert and rotateApply, which keep what they held.
    void Reset();
    bool isVectorLayer() const { return IsVectorLayer(); }

    // (cos t, sin -t, -t, d) with t = (A mod 360) / 57.29577951308232 radians, A = angle + start,
    // d = angle.
    orvik::Vector4 buildRotateInfo(float angle) const { return BuildRotateInfo(angle, 0, true); }
    orvik::Vector4 buildRotateInfo(float angle, float start) const { return BuildRotateInfo(angle, start, true); }
    // A = angle + start when clockwise, else 360 - start - angle; d = angle.
    static orvik::Vector4 BuildRotateInfo(float angle, float start, bool clockwise);
    // point rotated about center by rota (unchanged when rota.z mod 360 is 0).
    static orvik::Vector2 Rotate(const orvik::Vector2& point, const orvik::Vector2& center, const orvik::Vector4& rota);
    orvik::Vector2 rotation(const orvik::Vector2& point, const orvik::Vector2& center, const orvik::Vector4& rota) const {
        return Rotate(point, center, rota);
    }

    // x and y of the clip's current scale; (1, 1) when it has none.
    orvik::Vector2 getScaleInfo(std::int64_t nrfi) const;
    void prepareEffectZoneInfo(std::int64_t nrfi);
    void prepareEffectZoneInfo(std::int64_t nrfi, bool adpV, bool adpS);
    void SetupRVParams(const orvik::Vector4& rotateCenter, const orvik::Vector4& rotateRevert,
                       const orvik::Vector4& rotateApply, const orvik::Vector4& effectZone, bool isVectorLayer);

    orvik::Vector4 rotateCenter{0.5f, 0.5f, 0, 0};
    orvik::Vector4 rotateRevert{1, 0, 0, 0};
    orvik::Vector4 rotateApply{1, 0, 0, 0};
    orvik::Vector4 effectZone{0, 0, 1, 1};
    orvik::Vector2 scaleInfo{1, 1};
    bool adaptVector = true;
    bool adaptScale = false;

protected:
    void OnFetchedAsCacheEffect() override { Reset(); }

private:
    // The layer's rotation: applying (revert false) or reverting; (1, 0, 0, 0) off vector layers.
    orvik::Vector4 calRotation(std::int64_t nrfi, bool revert) const;
};

}  // namespace ET
