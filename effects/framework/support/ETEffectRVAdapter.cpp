/*
 * Computes the zone, centre and rotations that a shader needs to work on a rotated or enlarged
 * layer, and the size of the enlarged canvas. ExpandResourceLayer derives that size from the
 * preview and the clip's scale. prepareEffectZoneInfo then places the zone: for vector layers from
 * the clip's corner points, for others from the ExpandSize entity. Results stay in the public
 * fields and go to the shader through SetupRVParams, so prepareEffectZoneInfo has to run again
 * when the frame changes.
 */
#include "effects/framework/support/ETEffectRVAdapter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"

namespace ET {
namespace rvadapter_detail {

constexpr double kDegreesPerRadian = 57.29577951308232;

// A texture a material holds before anything is bound: none or one of the built-in defaults.
bool IsUnbound(const std::shared_ptr<orvik::gpu::Texture>& tex) {
    if (!tex) return true;
    using orvik::gpu::Texture2D;
    // Compared by address, not by content: another texture that happens to be all black still
    // counts as bound.
    const orvik::gpu::Texture* t = tex.get();
    return t == Texture2D::blackTexture().get() || t == Texture2D::whiteTexture().get() ||
           t == Texture2D::grayTexture().get() || t == Texture2D::bumpTexture().get();
}

}  // namespace rvadapter_detail

using namespace rvadapter_detail;

orvik::Vector2Int ETEffectRVAdapter::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Being final, this always goes through the virtual two-argument overload, which by default
    // calls the virtual three-argument one, so a subclass changes the size by overriding either.
    return ExpandResourceLayer(nrfi, sizeEntity);
}

orvik::Vector2Int ETEffectRVAdapter::ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ExpandResourceLayer(nrfi, sizeEntity, false);
}

orvik::Vector2Int ETEffectRVAdapter::ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity,
                                                         bool isFill) {
    const orvik::Vector2Int base = sizeEntity.privExpandedSize;
    // The size is a divisor below, so zero or negative sides are refused first.
    if (base.x <= 0 || base.y <= 0)
        throw std::invalid_argument("ETEffectRVAdapter::ExpandResourceLayer: the canvas size " + std::to_string(base.x) +
                                    "x" + std::to_string(base.y) + " is not positive");
    const orvik::Vector2 scale = getScaleInfo(nrfi);
    const ETSizeEntity preview = PreviewSize();
    const float ax = static_cast<float>(preview.width) / (scale.x * static_cast<float>(base.x));
    const float ay = static_cast<float>(preview.height) / (scale.y * static_cast<float>(base.y));
    // A 1000x500 base and preview with scale (0.5, 0.25) give ax = 2 and ay = 4: the minimum makes
    // the canvas 2000x1000, filling makes it 4000x2000. One ratio serves both axes, which keeps
    // the aspect apart from rounding up. A layer scaled above 1 yields a ratio below 1, which is
    // raised to 1.
    const float ratio = std::max(1.0f, isFill ? std::max(ax, ay) : std::min(ax, ay));
    return ETMath::CeilVector2Int(base, ratio);
}

// Runs through OnFetchedAsCacheEffect, so adaptVector and adaptScale set during an earlier use do
// not carry over to the next one.
void ETEffectRVAdapter::Reset() {
    rotateCenter.x = 0.5f;
    rotateCenter.y = 0.5f;
    rotateRevert = {1, 0, 0, rotateRevert.w};
    rotateApply = {1, 0, 0, rotateApply.w};
    effectZone = {0, 0, 1, 1};
    scaleInfo = {1, 1};
    adaptVector = true;
    adaptScale = false;
}

orvik::Vector4 ETEffectRVAdapter::BuildRotateInfo(float angle, float start, bool clockwise) {
    const float a = clockwise ? angle + start : 360.0f - start - angle;
    const float theta = static_cast<float>(std::fmod(a, 360.0f) / kDegreesPerRadian);
    // Angle 90 with start 0, clockwise, gives about (0, -1, -1.571, 90). The last component keeps
    // the angle as passed, without start, direction or the wrap to 360.
    return {std::cos(theta), std::sin(-theta), -theta, angle};
}

orvik::Vector2 ETEffectRVAdapter::Rotate(const orvik::Vector2& point, const orvik::Vector2& center,
                                         const orvik::Vector4& rota) {
    if (std::fmod(rota.z, 360.0f) == 0) return point;
    const float dx = point.x - center.x, dy = point.y - center.y;
    // With the 90 degree info above, the point (1, 0) about the origin moves to (0, -1). Both
    // results use the original dx and dy.
    return {center.x + dx * rota.x - dy * rota.y, center.y + dx * rota.y + dy * rota.x};
}

orvik::Vector2 ETEffectRVAdapter::getScaleInfo(std::int64_t nrfi) const {
    // A clip without a current scale carries the zero vector.
    const ETVector4Entity& s = GetSPTR(nrfi).currentScale.pkgValue_Vector4;
    if (s.x == 0 && s.y == 0) return {1, 1};
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

orvik::Vector4 ETEffectRVAdapter::calRotation(std::int64_t nrfi, bool revert) const {
    if (!IsVectorLayer()) return {1, 0, 0, 0};
    float d = static_cast<float>(std::fmod(GetSPTR(nrfi).currentRotation.pkgValue_Vector4.z, 360.0));
    // Negating the angle flips only the sine, so the revert and apply rotations cancel each other.
    if (revert) d = -d;
    return BuildRotateInfo(d, 0, true);
}

void ETEffectRVAdapter::prepareEffectZoneInfo(std::int64_t nrfi, bool adpV, bool adpS) {
    // The flags are stored, not just used for this call: the one-argument overload keeps following
    // them until they are set again or Reset runs.
    adaptVector = adpV;
    adaptScale = adpS;
    prepareEffectZoneInfo(nrfi);
}

void ETEffectRVAdapter::prepareEffectZoneInfo(std::int64_t nrfi) {
    rotateCenter = {0.5f, 0.5f, 0, 0};
    const Modrel::MdPlanClipTransformEntity& sptr = GetSPTR(nrfi);
    const ETSizeEntity preview = PreviewSize();
    const float W = static_cast<float>(preview.width), H = static_cast<float>(preview.height);

    if (IsVectorLayer()) {
        bool aspectOk = true;
        if (const MaterialPtr material = GetMaterial()) {
            const auto tex = material->GetTexture(ETShaderFactory::GetShaderPropertyID("_InputTex"));
            // An unbound input is skipped because the size of a default texture says nothing about
            // the layer. Otherwise the input must match the preview's aspect within 0.01 for the
            // corner points to be used.
            if (!IsUnbound(tex) && tex->height() > 0 && H > 0)
                aspectOk = std::fabs(W / H - static_cast<float>(tex->width()) / static_cast<float>(tex->height())) < 0.01f;
        }
        if (aspectOk && adaptVector && sptr.MotionTileMode == 0) {
            const orvik::Vector4 revert = calRotation(nrfi, true);
            // Corner points count from the preview's centre, so half the size moves the origin to
            // its corner. In a 400x200 preview, (-100, -50) becomes (100, 50), or 0.25 of each
            // side.
            orvik::Vector2 bl(static_cast<float>(sptr.rectangleUiPoint.bottom_left.x) + W / 2,
                              static_cast<float>(sptr.rectangleUiPoint.bottom_left.y) + H / 2);
            orvik::Vector2 tr(static_cast<float>(sptr.rectangleUiPoint.top_right.x) + W / 2,
                              static_cast<float>(sptr.rectangleUiPoint.top_right.y) + H / 2);
            const orvik::Vector2 centre(bl.x + (tr.x - bl.x) / 2, bl.y + (tr.y - bl.y) / 2);
            rotateCenter = {centre.x / W, centre.y / H, 0, 0};
            // Turning both corners back about their midpoint makes the rectangle axis-aligned, so
            // two corners are enough to describe the zone. The midpoint has to be taken before
            // this, from the unturned corners.
            bl = Rotate(bl, centre, revert);
            tr = Rotate(tr, centre, revert);
            effectZone = {bl.x / W, bl.y / H, tr.x / W, tr.y / H};
            rotateRevert = revert;
            rotateApply = calRotation(nrfi, false);
        } else {
            // Without usable corners the zone is the whole canvas, and the identity rotations
            // leave the picture unturned.
            effectZone = {0, 0, 1, 1};
            rotateRevert = rotateApply = {1, 0, 0, 0};
        }
    } else {
        const auto expand = ExpandSize();
        if (!expand) {
            effectZone = {0, 0, 1, 1};
        } else if (AfterTheMotionTile()) {
            // Both forms centre the original picture in the grown canvas, measured against the
            // preview here and against oriRenderSize below. Doubling the canvas gives a zone from
            // 0.25 to 0.75 either way.
            const float ex = static_cast<float>(expand->expandedSize.x), ey = static_cast<float>(expand->expandedSize.y);
            const float x0 = (1 - W / ex) / 2, y0 = (1 - H / ey) / 2;
            effectZone = {x0, y0, x0 + W / ex, y0 + H / ey};
        } else {
            const float kx = static_cast<float>(expand->expandedSize.x) / static_cast<float>(expand->oriRenderSize.x);
            const float ky = static_cast<float>(expand->expandedSize.y) / static_cast<float>(expand->oriRenderSize.y);
            effectZone = {0.5f - 0.5f / kx, 0.5f - 0.5f / ky, 0.5f + 0.5f / kx, 0.5f + 0.5f / ky};
        }
        rotateRevert = calRotation(nrfi, true);
        rotateApply = calRotation(nrfi, false);
    }

    scaleInfo = getScaleInfo(nrfi);
    if (adaptScale) {
        // Scales the zone's extent and centres it on 0.5, wherever it lay before: 0.25 to 0.75
        // with scale 1.5 becomes 0.125 to 0.875.
        const float x0 = (1 - (effectZone.z - effectZone.x) * scaleInfo.x) / 2;
        const float y0 = (1 - (effectZone.w - effectZone.y) * scaleInfo.y) / 2;
        effectZone = {x0, y0, 1 - x0, 1 - y0};
    }
    SetupRVParams(rotateCenter, rotateRevert, rotateApply, effectZone, IsVectorLayer());
}

void ETEffectRVAdapter::SetupRVParams(const orvik::Vector4& center, const orvik::Vector4& revert,
                                      const orvik::Vector4& apply, const orvik::Vector4& zone, bool vectorLayer) {
    // prepareEffectZoneInfo passes the fields themselves, which makes these self-assignments; for
    // a direct caller they keep the fields equal to what the shader receives. scaleInfo is not
    // sent.
    rotateCenter = center;
    rotateRevert = revert;
    rotateApply = apply;
    effectZone = zone;
    SetupVector4Value("_VRRotateCenter", ETShaderFactory::GetShaderPropertyID("_VRRotateCenter"), center);
    SetupVector4Value("_VRRotateRevert", ETShaderFactory::GetShaderPropertyID("_VRRotateRevert"), revert);
    SetupVector4Value("_VRRotateApply", ETShaderFactory::GetShaderPropertyID("_VRRotateApply"), apply);
    SetupVector4Value("_VREffectZone", ETShaderFactory::GetShaderPropertyID("_VREffectZone"), zone);
    SetupIntegerValue("_VRVectorLayer", ETShaderFactory::GetShaderPropertyID("_VRVectorLayer"), vectorLayer ? 1 : 0);
}

}  // namespace ET
