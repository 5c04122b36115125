/*
 * Turns the iris parameters into a row of ghosts. OpenGhostRow runs once per render: it draws the
 * ghost shape, binds it and gathers the settings in an Opening, which the effect then passes to
 * SetGhost for each ghost. After SetGhost the effect draws, and moves on with GhostStep and
 * NextGhost. The functions in the iris namespace depend on their arguments alone; what lasts
 * between calls is the material's values and the cached random row.
 */
#include "effects/library/cat10_light/10_1_iris/ETIrisGhosts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {
using F = ETShaderFactory;
}  // namespace

double ETIrisRandomRow::GetrValue(std::int32_t i, std::int32_t seed) {
    // Index 4 with seed 1 gives key 104. The amount slider ends at 50, below the factor 100, so
    // the rows of two seeds share no key; a larger amount limit than 100 would make them overlap.
    const std::int32_t k = i + seed * 100;
    const auto found = rValues.find(k);
    if (found != rValues.end()) return found->second;
    const double v = ETMath::readRandom11(k);
    rValues.emplace(k, v);
    return v;
}

namespace iris {

// Rows are added at the end, so the caller supplies a list that already holds the base's rows.
// Labels repeat (亮度 and 伸展 each name a plain and a random setting), so only the key tells rows
// apart. The spelling _RandomBightness is part of the key and has to match where it is read.
void AppendGhostRows(ETEffectParamList& list, const GhostRowDefaults& d, bool onFirstBase) {
    using E = ETEffect;
    using Items = std::vector<std::pair<std::string, std::string>>;
    E::AddParamDesc(list, "_Amount", ETParamType::Int, d.amount, "数量", E::CreateSliderStyle(1, 50));
    E::AddParamDesc(list, "_Spread", ETParamType::Double, d.spread, "伸展", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Number", ETParamType::Int, d.number, "边数", E::CreateSliderStyle(3, 6));
    if (onFirstBase) E::AddParamDesc(list, "_Brightness0", ETParamType::Double, "0.0", "亮度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Roundness", ETParamType::Double, d.roundness, "圆度",
                    onFirstBase ? E::CreateSliderStyle(0.0001, 1) : E::CreateSliderStyle(-1, 1));
    E::AddParamDesc(list, "_BlurSize", ETParamType::Double, d.blurSize, "模糊程度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_Style", ETParamType::Int, d.style, "旋转模式",
                    E::CreateListStyle(Items{{"全局旋转", "0"}, {"xz旋转", "1"}}));
    E::AddParamDesc(list, "_Seed", ETParamType::Int, d.seed, "随机种子", E::CreateSliderStyle(0, 10));
    E::AddParamDesc(list, "_RandomBightness", ETParamType::Double, d.randomBrightness, "亮度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_RandomSize", ETParamType::Double, d.randomSize, "大小", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_RandomSpread", ETParamType::Double, d.randomSpread, "伸展", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_RandomAngle", ETParamType::Double, d.randomAngle, "角度", E::CreateSliderStyle(0, 1));
    E::AddParamDesc(list, "_RandomOpacity", ETParamType::Double, d.randomOpacity, "不透明度", E::CreateSliderStyle(0, 1));
    if (!onFirstBase) E::AddParamDesc(list, "_RandomColor", ETParamType::Double, "0", "颜色", E::CreateSliderStyle(0, 1));
}

// The result stays at least 0.01 away from zero, and its sign goes with the pass. So 0.005 becomes
// 0.015 with pass 1, -0.01 is halved to -0.005 and becomes -0.015 with pass 3, and -0.5 becomes
// -0.25. Zero counts as positive.
ShapeRoundness RoundnessOfShape(double r) {
    if (r >= 0) {
        if (std::abs(r) < 0.01) return {r + 0.01, 1};
        return {r, 1};
    }
    const double half = r * 0.5;
    if (std::abs(half) < 0.01) return {half - 0.01, 3};
    return {half, 3};
}

std::int32_t ShapeSideOnCanvas(float zoneWidth, std::int32_t w, std::int32_t h, float scale) {
    // A zone half as wide as the layer, a 64 x 48 layer and a scale of 2 give 0.5 x (48 / 2) = 12.
    // A scale of 0 divides to infinity, which makes the side 0.
    const float side = zoneWidth * (static_cast<float>(std::min(w, h)) / (4.0f / scale));
    // A side below one pixel (or not a number, with S 0 and a zero layer) still draws a 1 x 1 shape.
    if (!(side >= 1.0f)) return 1;
    return static_cast<std::int32_t>(side);
}

std::int32_t ShapeSideAtRenderSize(std::int32_t W, std::int32_t H, float scale) {
    // The side stays between a tenth and a quarter of the shorter edge. A scale of 3.07 gives
    // ceil(1.30) = 2, raised to 4; 0.5 gives 8; 0.3 gives 14, lowered to 10. From a scale of 1
    // upward the texture no longer grows.
    const float divisor = std::clamp(std::ceil(4.0f / scale), 4.0f, 10.0f);
    const float side = static_cast<float>(std::min(W, H)) / divisor;
    // Written as a negated comparison so that a side that is not a number also ends here and is
    // not cast to an integer.
    if (!(side >= 1.0f)) return 1;
    return static_cast<std::int32_t>(side);
}

GhostRandom GhostRandomOf(double v) {
    GhostRandom g;
    // Narrowed first, so the other three derive from the same float. For v = 0.75 they are a =
    // 0.6, b = 1.5 and c = 0.5; c is centred on zero at v = 0.5, which lets it turn or brighten
    // either way.
    g.v = static_cast<float>(v);
    g.a = 0.8f * g.v;
    g.b = 2.0f * g.v;
    g.c = g.b - 1.0f;
    return g;
}

float GhostStep(float spread, float length, float randomSpread, float b) {
    // With randomSpread 1 the factor is 3 - 4v: three plain steps at v = 0, none at v = 0.75, and
    // one step backwards at v = 1. With randomSpread 0 it is 1 and the spacing is even.
    return spread * length * (randomSpread * ((1.0f - b) * 2.0f) + 1.0f);
}

orvik::Vector4 AxisDirection(const orvik::Vector4& C, const orvik::Vector4& E) {
    const orvik::Vector4 D(C.x - E.x, C.y - E.y, C.z - E.z, C.w - E.w);
    const float m = D.magnitude();
    // The threshold keeps nearly equal points from dividing by almost zero; the zero vector
    // returned instead makes NextGhost leave the ghosts in place.
    if (m > 0.00001f) return orvik::Vector4(D.x / m, D.y / m, D.z / m, D.w / m);
    return orvik::Vector4(0, 0, 0, 0);
}

RowAxis RowAxisOf(const orvik::Vector4& C, const orvik::Vector4& E, float length, bool horizontal) {
    // The length loses its sign because the direction already carries it: in the tests' reference
    // axis a negative length puts E on the other side of C, and a signed length would turn the row
    // around twice.
    if (!horizontal) return {AxisDirection(C, E), std::abs(length)};
    // For C.x = 0.5 and E.x = 0.75 the row steps along -x with length 0.25, so a steep axis gives
    // a short row.
    const float f = std::abs(C.x - E.x);
    return {f > 0.00001f ? orvik::Vector4((C.x - E.x) / f, 0, 0, 0) : orvik::Vector4(0, 0, 0, 0), f};
}

orvik::Vector4 NextGhost(const orvik::Vector4& p, const orvik::Vector4& d, float step) {
    return orvik::Vector4(p.x + d.x * step, p.y + d.y * step, p.z + d.z * step, p.w + d.w * step);
}

}  // namespace iris

orvik::Vector2Int ETIrisGhostsOnLightBase::RenderSizeOf(const TexturePtr& layer) const {
    // The layer is only looked at when there is no record, and the size can change between
    // renders, so callers ask again each time.
    if (const auto record = ExpandSize()) return record->oriRenderSize;
    // A layer without an expand-size record is not enlarged: it renders at its own size.
    return orvik::Vector2Int(layer->width(), layer->height());
}

ETIrisGhostsOnLightBase::Opening ETIrisGhostsOnLightBase::OpenGhostRow(std::int64_t rfi, std::int64_t nrfi,
                                                                      bool atRenderSize, std::int32_t renderW,
                                                                      std::int32_t renderH) {
    Opening o;
    adaptVector = false;
    prepareEffectZoneInfo(nrfi);
    o.zoneWidth = effectZone.z - effectZone.x;

    // Read before _Anchor is overwritten with the offset added. With an anchor of (0.5, 0.5) and
    // an offset of (0.1, -0.05) the material then holds (0.6, 0.45), while o.center stays (0.5,
    // 0.5) for the axis and the handles.
    o.center = GetMatVector(F::P_Anchor);
    o.light = calculateLightSource(o.center);
    const orvik::Vector4 offset = GetMatVector(F::P_Offset);
    SetupVector4Value(F::S_Anchor, F::P_Anchor,
                      orvik::Vector4(o.center.x + offset.x, o.center.y + offset.y, o.center.z + offset.z,
                                     o.center.w + offset.w));
    o.farEnd = GetMatVector(F::P_Anchor2);
    const float length = GetMatFloat(F::P_Length);
    o.layer = GetMatTexture(F::P_InputTex);
    o.scale = GetMatFloat(F::P_Scale);

    const std::int32_t g = atRenderSize ? iris::ShapeSideAtRenderSize(renderW, renderH, o.scale)
                                        : iris::ShapeSideOnCanvas(o.zoneWidth, o.layer->width(), o.layer->height(),
                                                                  o.scale);
    // Ownership passes to the caller with the Opening: it must release o.shape, and only after the
    // last ghost has been drawn.
    o.shape = GetTemporary(g, g, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    const iris::ShapeRoundness round = iris::RoundnessOfShape(GetMatFloat(F::P_Roundness));
    SetupDoubleValue(F::S_Roundness, F::P_Roundness, round.value);
    ETEffect::DoBlit(rfi, nrfi, o.shape, round.pass);
    // Bound after the shape is drawn and needed through the whole loop; the effects rebind
    // _InputTex1 only for the composite.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, o.shape, "");

    o.amount = GetMatInteger(F::P_Amount);
    // SetGhost names _Stretch as a property to set, so the ghosts start from this copy and not
    // from what the previous one left there.
    o.stretch = GetMatVector(F::P_Stretch);
    o.spread = GetMatFloat(F::P_Spread);

    const iris::RowAxis row = iris::RowAxisOf(o.center, o.farEnd, length, GetMatInteger(F::P_Style) != 0);
    o.direction = row.direction;
    o.length = row.length;

    o.rotation = GetMatFloat(F::P_Rotation);
    o.opacity = GetMatFloat(F::P_Opacity);
    o.brightness0 = GetMatFloat(F::P_Brightness0);
    o.randomSpread = GetMatFloat(F::P_RandomSpread);
    o.randomBrightness = GetMatFloat(F::P_RandomBightness);
    o.randomSize = GetMatFloat(F::P_RandomSize);
    o.randomAngle = GetMatFloat(F::P_RandomAngle);
    o.randomOpacity = GetMatFloat(F::P_RandomOpacity);
    o.randomColor = GetMatFloat(F::P_RandomColor);
    o.seed = GetMatInteger(F::P_Seed);
    return o;
}

iris::GhostRandom ETIrisGhostsOnLightBase::SetGhost(const Opening& o, std::int32_t i, const orvik::Vector4& p,
                                                   bool sizeInZone) {
    // One value drives the whole ghost, so its traits are linked: a larger v makes it smaller and
    // fainter together. Call this before the draw, which takes its values from here.
    const iris::GhostRandom r = iris::GhostRandomOf(GetrValue(i, o.seed));
    // Scale 2, randomSize 1 and v = 0.5 give 2 x 0.25 x (1 - 0.4) = 0.3. Because a is 0.8 v, a v
    // up to 1 leaves at least a fifth of the size.
    const float size = o.scale * 0.25f * (1.0f - o.randomSize * r.a);
    calculateDynamicTriggeringDouble(p, sizeInZone ? o.zoneWidth * size : size, F::P_Scale3, F::S_Scale2,
                                     F::P_Scale2);
    calculateDynamicTriggeringVector(p, o.stretch, F::P_Stretch3, F::S_Stretch, F::P_Stretch);
    SetupVector4Value(F::S_Anchor1, F::P_Anchor1, p);
    // In degrees: randomAngle 1 and v = 0.75 add 0.5 x 360 = 180.
    calculateDynamicTriggeringDouble(p, o.rotation + o.randomAngle * (r.c * 360.0f), F::P_Rotation3, F::S_Rotation2,
                                     F::P_Rotation2);
    SetupDoubleValue(F::S_Opacity2, F::P_Opacity2, o.opacity * (1.0f - o.randomOpacity * r.a));
    // The 0 to 1 setting is spread to -1 to 1, so 0.5 is neutral; randomBrightness 0.3 with v =
    // 0.75 then adds 0.3.
    calculateDynamicTriggeringDouble(p, 2.0f * o.brightness0 - 1.0f + o.randomBrightness * (2.0f * r.c),
                                     F::P_Brightness3, F::S_Brightness2, F::P_Brightness2);
    SetupDoubleValue(F::S_Hue, F::P_Hue, o.randomColor * r.v);
    return r;
}

}  // namespace ET
