/*
 * Turns the circle parameters into shader inputs for both versions of the effect. A draw first
 * lets the subclass hook set its values, then finds the layer's zone on the canvas, from the
 * expand-size record or from a vector layer's screen corners, and derives the circle and the flat
 * part from that zone in canvas fractions. The zone step may rewrite _rotate_center, so it has to
 * run before that centre is sent. Whether rotation counts is left to the subclass through
 * FollowsRotation, which affects both the zone and the two rotation records.
 */
#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETCurlCircleBase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

ETEffectParamList ETCurlCircleBase::CurlCircleParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The bounds come to -0.5 and 1.5, so the circle's centre can leave the layer by half its
    // width on either side.
    AddParamDesc(list, "_Offset", ETParamType::Double, "0.0", "偏移",
                 CreateSliderStyle(0 - _offsetCenterMaxRatio, _offsetCenterMaxRatio + 1));
    AddParamDesc(list, "_Radius", ETParamType::Double, "1.0", "半径", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Anchor", ETParamType::Int, "1", "卷曲自", CreateListStyle(Items{{"左", "0"}, {"右", "1"}}));
    AddParamDesc(list, "_Direction", ETParamType::Int, "0", "卷曲方向", CreateListStyle(Items{{"上", "0"}, {"下", "1"}}));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "拉伸", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Anchor1", ETParamType::Int, "1", "显示圆环", CreateListStyle(Items{{"显示", "1"}, {"隐藏", "0"}}));
    return list;
}

void ETCurlCircleBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The test is on the id, so the ratio and radius that DoBlit sends through this same override
    // pass unscaled; a "_Scale" of 2 is stored as 3.86.
    if (shaderID == ETShaderFactory::P_Scale) value *= 1.93;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

orvik::Vector2Int ETCurlCircleBase::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double r = FindParam<double>("_Radius", nrfi);
    const double h = sizeEntity.oriRenderSize.y;
    // The factor reduces to 4 r + 3, so a radius of 0.05 gives 3.2 and the cap holds from 0.075
    // on. A zero height gives 0 / 0, and std::min then returns its first argument, 3.3, so the
    // argument order matters.
    const double factor = std::min(3.3, (r * h + (r * h + h) * 3) / h);
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, static_cast<float>(factor));
}

orvik::Vector4 ETCurlCircleBase::calRotation(std::int64_t nrfi, bool revert) const {
    if (!FollowsRotation(nrfi)) return {1, 0, 0, 0};
    const double a = std::fmod(GetSPTR(nrfi).currentRotation.pkgValue_Vector4.z, 360.0);
    // A positive clip rotation is clockwise with y up: for revert the record's y is sin a, which
    // rotation() applies as a counterclockwise turn by a.
    const float t = static_cast<float>((revert ? -a : a) / 57.29577951308232);
    return {std::cos(t), std::sin(-t), -t, 0};
}

orvik::Vector2 ETCurlCircleBase::rotation(const orvik::Vector2& p, const orvik::Vector2& c, const orvik::Vector4& r) {
    if (std::fmod(r.z, 360.0f) == 0) return p;
    const float dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + dx * r.x - dy * r.y, c.y + dx * r.y + dy * r.x};
}

orvik::Vector4 ETCurlCircleBase::calEffectZone(std::int64_t nrfi) {
    if (!IsVectorLayer()) return calEffectZone_R(nrfi);
    // Returns without touching _rotate_center, so the draw uses the centre that the last zone
    // computation left there.
    if (GetSPTR(nrfi).MotionTileMode != 0) return {0, 0, 1, 1};
    return calEffectZone_V(nrfi);
}

orvik::Vector4 ETCurlCircleBase::calEffectZone_R(std::int64_t /*nrfi*/) {
    _rotate_center = {0.5f, 0.5f, 0, 0};
    const auto record = ExpandSize();
    if (!record) return {0, 0, 1, 1};
    using E = Modrel::MdExpandSizeEntity;
    const orvik::Vector2 lo = E::算法_计算点位_左下为0_右上为1({0, 0}, record->expandedSize, record->oriRenderSize);
    const orvik::Vector2 hi = E::算法_计算点位_左下为0_右上为1({1, 1}, record->expandedSize, record->oriRenderSize);
    return {lo.x, lo.y, hi.x, hi.y};
}

orvik::Vector4 ETCurlCircleBase::calEffectZone_V(std::int64_t nrfi) {
    const ETSizeEntity preview = PreviewSize();
    const float W = static_cast<float>(preview.width), H = static_cast<float>(preview.height);
    const Modrel::MdRectangleUIPoint& r = GetSPTR(nrfi).rectangleUiPoint;
    const orvik::Vector2 a(static_cast<float>(r.bottom_left.x) + W / 2, static_cast<float>(r.bottom_left.y) + H / 2);
    const orvik::Vector2 d(static_cast<float>(r.top_right.x) + W / 2, static_cast<float>(r.top_right.y) + H / 2);
    const orvik::Vector2 c(a.x + (d.x - a.x) / 2, a.y + (d.y - a.y) / 2);
    _rotate_center = {c.x / W, c.y / H, 0, 0};
    const orvik::Vector4 revert = calRotation(nrfi, true);
    // Turned in pixels, before the division by W and H: on a preview that isn't square, fractions
    // would skew the angle. Two opposite corners suffice, since the zone is axis-aligned once the
    // turn is undone.
    const orvik::Vector2 a2 = rotation(a, c, revert);
    const orvik::Vector2 d2 = rotation(d, c, revert);
    return {a2.x / W, a2.y / H, d2.x / W, d2.y / H};
}

ETRenderStatus ETCurlCircleBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    BeforeDoBlit(nrfi);
    const orvik::Vector4 z = calEffectZone(nrfi);
    const orvik::Vector4 revert = calRotation(nrfi, true);
    const orvik::Vector4 apply = calRotation(nrfi, false);

    double ratio = 1.0;
    if (const TexturePtr input = GetMatTexture(F::P_InputTex); input && input->height() > 0)
        ratio = static_cast<double>(input->width()) / static_cast<double>(input->height());
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ratio);
    SetupVector4Value(F::S_Anchor2, F::P_Anchor2, _rotate_center);
    SetupVector4Value(F::S_RotationZ, F::P_RotationZ, revert);
    SetupVector4Value(F::S_RotationNext, F::P_RotationNext, apply);
    SetupVector4Value(F::S_Position1, F::P_Position1, z);

    const float offset = GetMatFloat(F::P_Offset);
    const float radius = GetMatFloat(F::P_Radius);
    const std::int32_t anchor = GetMatInteger(F::P_Anchor);
    const std::int32_t direction = GetMatInteger(F::P_Direction);
    const float r = (z.w - z.y) * radius;
    const float cx = z.x + (z.z - z.x) * offset;
    const float cy = direction == 0 ? z.w + r : z.y - r;
    SetupVector4Value(F::S_Center, F::P_Center, orvik::Vector4(cx, cy, 0, 0));
    SetupDoubleValue(F::S_RadiusA, F::P_RadiusA, r);

    const bool left = anchor == 0;
    // Signed width of the flat part: with a zone from 0 to 1 and the centre at 0.25, the left
    // anchor leaves 0.25 and the right anchor 0.75.
    const float e = left ? cx - z.x : z.z - cx;
    if (e > 0) {
        SetupIntegerValue(F::S_Anchor1Next, F::P_Anchor1Next, 1);
        SetupVector4Value(F::S_Anchor2Prev, F::P_Anchor2Prev,
                          left ? orvik::Vector4(z.x, z.y, std::min(cx, z.z), z.w)
                               : orvik::Vector4(std::max(cx, z.x), z.y, z.z, z.w));
    } else {
        // Both keys are written in this branch too, so that a flat part set by an earlier draw
        // doesn't remain.
        SetupIntegerValue(F::S_Anchor1Next, F::P_Anchor1Next, 0);
        SetupVector4Value(F::S_Anchor2Prev, F::P_Anchor2Prev, orvik::Vector4(0, 0, 0, 0));
    }
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
