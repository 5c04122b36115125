/*
 * Draws a layer pinned to four movable corners by solving a perspective matrix between a source
 * and a destination quad and handing it to the shader. Each DoBlit sets the size values, reads the
 * corners from the material, separates coincident ones, remaps them for the layer kind or enlarged
 * canvas, bends straight, concave or crossed shapes into a solvable quad, then solves and draws.
 * Quads are ordered left-top, right-top, right-bottom, left-bottom, with y downwards until Flip
 * runs just before solving. The corners must be read before WriteCorners, which stores converted
 * values under the same property IDs.
 */
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETCCPowerPinShared.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "common/NumberText.h"
#include "common/numerics/Matrix.h"
#include "common/numerics/NumericsErrors.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/ETPerspectiveSolve.h"

namespace ET {

using F = ETShaderFactory;

namespace {

orvik::Vector2 PowerPinXY(const orvik::Vector4& v) { return {v.x, v.y}; }

bool PowerPinCoincide(orvik::Vector2 a, orvik::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Compares squared distances, so no square root is needed. The limit of about 1e-10
    // corresponds to corners roughly 0.00001 apart.
    return dx * dx + dy * dy < 9.99999944e-11f;
}

}  // namespace

ETEffectParamList ETCCPowerPinEffect::SharedParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    // The four defaults form the unit square with y downwards, so an untouched effect has equal
    // source and destination quads. Only x and y of each vector are used.
    AddParamDesc(list, "_LeftTop", ETParamType::Vector4, "0,0,0,0", "1-左上点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_RightTop", ETParamType::Vector4, "1,0,0,0", "2-右上点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_RightBottom", ETParamType::Vector4, "1,1,0,0", "3-右下点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_LeftBottom", ETParamType::Vector4, "0,1,0,0", "4-左下点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Amount", ETParamType::Double, "2", "抗锯齿像素", CreateSliderStyle(0, 10));
    return list;
}

// Leaves _Amount alone. The enableShowUI flag set here affects both the canvas size in Expand and
// the pass chosen through MarkerFlag.
void ETCCPowerPinEffect::SetupParams(const TexturePtr& inputTex, const orvik::Vector4& leftTop,
                                     const orvik::Vector4& rightTop, const orvik::Vector4& rightBottom,
                                     const orvik::Vector4& leftBottom, bool _enableShowUI) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    SetupVector4Value(F::S_LeftTop, F::P_LeftTop, leftTop);
    SetupVector4Value(F::S_RightTop, F::P_RightTop, rightTop);
    SetupVector4Value(F::S_RightBottom, F::P_RightBottom, rightBottom);
    SetupVector4Value(F::S_LeftBottom, F::P_LeftBottom, leftBottom);
    enableShowUI = _enableShowUI;
}

void ETCCPowerPinEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Amount) {
        // value >= 0 is false for NaN as well.
        ETDebug::Assert(value >= 0.0, [&] {
            return "[外部设置参数错误] " + key + " 不能小于0，现在它的值是：" + orvik::NumberText::FormatShortest(value);
        });
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// Finds one enlargement factor that keeps all four corners on the canvas. It reads the parameters
// for nrfi rather than the material values, which WriteCorners may already have replaced with
// converted positions.
orvik::Vector2Int ETCCPowerPinEffect::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const Quad c = Check(PowerPinXY(FindParam<orvik::Vector4>(F::S_LeftTop, nrfi)),
                         PowerPinXY(FindParam<orvik::Vector4>(F::S_RightTop, nrfi)),
                         PowerPinXY(FindParam<orvik::Vector4>(F::S_RightBottom, nrfi)),
                         PowerPinXY(FindParam<orvik::Vector4>(F::S_LeftBottom, nrfi)));
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The canvas grows equally on both sides, so an overshoot on one side counts twice. With minX
    // = -0.25 and maxY = 1.1 the candidates are 1.5 and 1.2, and the larger one, 1.5, is applied
    // to both axes. Corners inside the unit square leave the factor at 1.
    float f = 1.0f;
    if (minX < 0.0f) f = 2.0f * std::fabs(minX) + 1.0f;
    if (maxX > 1.0f) f = std::max(f, 2.0f * (maxX - 1.0f) + 1.0f);
    if (minY < 0.0f) f = std::max(f, 2.0f * std::fabs(minY) + 1.0f);
    if (maxY > 1.0f) f = std::max(f, 2.0f * (maxY - 1.0f) + 1.0f);
    if (ShowUIDots() && enableShowUI) {
        const ETSizeEntity preview = PreviewSize();
        // Extra room for the corner markers, scaled by how much larger the preview is than the
        // canvas. A preview height of 1080 over a canvas height of 540 gives 2 * 0.04 = 0.08. The
        // larger of the two axes is added.
        const double byHeight = static_cast<double>(preview.height) / sizeEntity.expandedSize.y * 0.04;
        const double byWidth = static_cast<double>(preview.width) / sizeEntity.expandedSize.x * 0.04;
        f += static_cast<float>(std::max(byHeight, byWidth));
    }
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, f);
}

// Moves one corner slightly to the right when two corners coincide, since coincident points give
// the perspective system no unique solution. The branches are exclusive, so at most one corner
// moves per call. Each shift is at least ten times the coincidence distance, so the moved corner
// no longer matches the one it was tested against.
ETCCPowerPinEffect::Quad ETCCPowerPinEffect::Check(orvik::Vector2 leftTop, orvik::Vector2 rightTop,
                                                   orvik::Vector2 rightBottom, orvik::Vector2 leftBottom) {
    if (PowerPinCoincide(leftTop, rightTop) || PowerPinCoincide(leftTop, rightBottom) ||
        PowerPinCoincide(leftTop, leftBottom)) {
        leftTop.x += 0.0001f;
    } else if (PowerPinCoincide(rightTop, rightBottom) || PowerPinCoincide(rightTop, leftBottom)) {
        rightTop.x += 0.0002f;
    } else if (PowerPinCoincide(rightBottom, leftBottom)) {
        rightBottom.x += 0.0003f;
    }
    return {leftTop, rightTop, rightBottom, leftBottom};
}

// Measures the angle at b, turning from the ray towards a to the ray towards c, in degrees. For
// (0,0), (1,0), (1,1) the rays point at 180 and 90, so the difference of -90 becomes 270. Walking
// the unit square in Quad order therefore yields 270 at each corner, not 90, which CheckAngles
// corrects.
float ETCCPowerPinEffect::GetAngle(orvik::Vector2 a, orvik::Vector2 b, orvik::Vector2 c) {
    float angle = (std::atan2(c.y - b.y, c.x - b.x) - std::atan2(a.y - b.y, a.x - b.x)) * 57.29578f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// Makes the angles independent of the direction in which the quad is wound. Three or more values
// above 180 mean the outside was measured, so all are mirrored: four times 270 becomes four times
// 90. A concave quad then keeps one angle above 180, and a self-crossing one with two such angles
// is left as it is.
std::array<float, 4> ETCCPowerPinEffect::CheckAngles(float angle1, float angle2, float angle3, float angle4) {
    std::array<float, 4> angles{angle1, angle2, angle3, angle4};
    const auto reflex = std::count_if(angles.begin(), angles.end(), [](float a) { return a > 180.0f; });
    if (reflex >= 3) {
        for (float& a : angles) a = 360.0f - a;
    }
    return angles;
}

orvik::Vector2 ETCCPowerPinEffect::UnitVector(orvik::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction. Returning zero keeps NaN out of the corner positions
    // computed from it.
    if (length == 0.0f) return {0.0f, 0.0f};
    return {v.x / length, v.y / length};
}

// Returns the foot of the perpendicular from pointP to the line through pointA and pointB. For A =
// (0,0), B = (1,1), P = (1,0) the slope is 1 and the result is (0.5, 0.5).
orvik::Vector2 ETCCPowerPinEffect::VerticalIntersectionOfALineAndAPoint(orvik::Vector2 pointA, orvik::Vector2 pointB,
                                                                        orvik::Vector2 pointP, orvik::Vector2 p4) {
    const float dx = pointB.x - pointA.x;
    const float dy = pointB.y - pointA.y;
    // A vertical line has no finite slope and a horizontal one would divide by zero below. These
    // cases return a point 0.01 away from pointP instead, on the side facing away from p4.
    if (dx == 0.0f || dy == 0.0f) {
        const orvik::Vector2 u = UnitVector(p4 - pointP);
        return pointP - u / 100.0f;
    }
    const float k = dy / dx;
    const float x = (pointP.x + pointP.y * k - k * (pointA.y - pointA.x * k)) / (k * k + 1.0f);
    const float y = pointP.y - (x - pointP.x) / k;
    return {x, y};
}

// Reshapes a quad with a straight, concave or crossed outline in place. It works on distances in
// layer units, so callers run it before Expanded. With no bad corner, or with more than two, the
// points stay unchanged.
void ETCCPowerPinEffect::CheckAngle(Quad& points) {
    ETDebug::Assert(points.size() == 4, [] { return std::string("points 必须4个"); });
    auto& p = points;
    const std::array<float, 4> t = CheckAngles(GetAngle(p[0], p[1], p[2]), GetAngle(p[1], p[2], p[3]),
                                               GetAngle(p[2], p[3], p[0]), GetAngle(p[3], p[0], p[1]));
    // t[0] belongs to p1, t[1] to p2, t[2] to p3, t[3] to p0.
    int badCount = 0;
    std::size_t bad = 0;
    orvik::Vector2 a, b, pp, p4;
    std::vector<std::size_t> good;
    for (std::size_t visit = 0; visit < 4; ++visit) {
        const std::size_t i = (visit + 1) % 4;
        // The limit sits just under 180 so that nearly straight corners count as bad too; three
        // collinear points would make the system singular.
        if (t[visit] > 179.99f) {
            ++badCount;
            bad = i;
            // Keeps the previous neighbour, the next neighbour and the opposite corner of the bad
            // one. These are used only when it is the single bad corner, so being overwritten by a
            // second one does no harm.
            a = p[(i + 3) % 4];
            b = p[(i + 1) % 4];
            pp = p[i];
            p4 = p[(i + 2) % 4];
        } else {
            good.push_back(i);
        }
    }
    if (badCount == 1) {
        // Pushes a dented corner out to the line between its neighbours and 0.001 past it. With
        // neighbours (1,0) and (0,1), a corner at (0.4,0.4) has its foot at (0.5,0.5) and ends
        // near (0.5007,0.5007), which makes the quad convex again.
        const orvik::Vector2 foot = VerticalIntersectionOfALineAndAPoint(a, b, pp, p4);
        p[bad] = foot + UnitVector(foot - pp) / 1000.0f;
    } else if (badCount == 2) {
        // Two bad corners indicate crossed edges. The two good corners collapse around their
        // midpoint with their sides swapped, which undoes the crossing. For (0,0), (1,0), (0,1),
        // (1,1) the good pair is the last two, moving to about (0.5014,1) and (0.4986,1). Both
        // originals are copied first because each new position depends on both.
        const orvik::Vector2 g0 = p[good[0]], g1 = p[good[1]];
        const orvik::Vector2 m = g0 + (g1 - g0) * 0.5f;
        p[good[0]] = m + UnitVector(g1 - g0) / 700.0f;
        p[good[1]] = m + UnitVector(g0 - g1) / 700.0f;
    }
}

// Applies the corner offsets to the clip's own rectangle. Entries 0 to 3 are the moved corners and
// 4 to 7 the unmoved rectangle, paired by index as destination and source. When each corner equals
// its begin value, both halves are equal.
std::array<orvik::Vector2, 8> ETCCPowerPinEffect::SPTR(std::int64_t nrfi, orvik::Vector2 leftTop, orvik::Vector2 rightTop,
                                                       orvik::Vector2 rightBottom, orvik::Vector2 leftBottom,
                                                       orvik::Vector2 begin_leftTop, orvik::Vector2 begin_rightTop,
                                                       orvik::Vector2 begin_rightBottom,
                                                       orvik::Vector2 begin_leftBottom) {
    const Modrel::MdPlanClipTransformEntity& clip = GetSPTR(nrfi);
    const Modrel::MdRectangleUIPoint& r = clip.rectangleUiPoint;
    const double w = clip.renderSize.width, h = clip.renderSize.height;
    // Converts centre-based coordinates to fractions of the render size. With a width of 200, x =
    // -100 becomes 0 and x = 50 becomes 0.75.
    auto n = [w, h](const ETVector2Entity& point) {
        return orvik::Vector2(static_cast<float>(point.x / w + 0.5), static_cast<float>(point.y / h + 0.5));
    };
    const orvik::Vector2 tl = n(r.top_left), tr = n(r.top_right), br = n(r.bottom_right), bl = n(r.bottom_left);
    // The rows are exchanged on purpose in this pairing: offsets of the bottom corners go to the
    // rectangle's top points, and offsets of the top corners to its bottom points.
    return {leftBottom - begin_leftBottom + tl, rightBottom - begin_rightBottom + tr, rightTop - begin_rightTop + br,
            leftTop - begin_leftTop + bl,       tl, tr, br, bl};
}

orvik::Matrix4x4 ETCCPowerPinEffect::getPerspectiveTransform(const Quad& src, const Quad& dst) {
    return perspective_solve::Solve(src, dst);
}

ETCCPowerPinEffect::Quad ETCCPowerPinEffect::UnitQuad() { return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}; }

// Mirrors y while keeping the corner order, so applying it twice restores the quad up to rounding.
// Source and destination must both be flipped, or the matrix would include a vertical mirror.
ETCCPowerPinEffect::Quad ETCCPowerPinEffect::Flip(const Quad& q) {
    Quad out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = {q[i].x, 1.0f - q[i].y};
    return out;
}

// Call this before WriteCorners in a draw, because both use the same four property IDs and a later
// read would convert the corners twice.
ETCCPowerPinEffect::Quad ETCCPowerPinEffect::CheckedMaterialCorners() const {
    return Check(PowerPinXY(GetMatVector(F::P_LeftTop)), PowerPinXY(GetMatVector(F::P_RightTop)),
                 PowerPinXY(GetMatVector(F::P_RightBottom)), PowerPinXY(GetMatVector(F::P_LeftBottom)));
}

// Moves points from layer fractions to fractions of the enlarged canvas. It expects y downwards,
// so Flip comes afterwards.
ETCCPowerPinEffect::Quad ETCCPowerPinEffect::Expanded(const Quad& q, const Modrel::MdExpandSizeEntity& record) {
    Quad out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = Modrel::MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(q[i], record.expandedSize, record.oriRenderSize);
    }
    return out;
}

// Expects corners that are already mapped and flipped. Callers pass the positions from before
// CheckAngle, so the stored corners stay where the user put them while the matrix uses the
// adjusted ones.
void ETCCPowerPinEffect::WriteCorners(const Quad& solveSpace) {
    auto v = [&solveSpace](std::size_t i) { return orvik::Vector4(solveSpace[i].x, solveSpace[i].y, 0, 0); };
    SetupVector4Value(F::S_LeftTop, F::P_LeftTop, v(0));
    SetupVector4Value(F::S_RightTop, F::P_RightTop, v(1));
    SetupVector4Value(F::S_RightBottom, F::P_RightBottom, v(2));
    SetupVector4Value(F::S_LeftBottom, F::P_LeftBottom, v(3));
}

std::int32_t ETCCPowerPinEffect::MarkerFlag() const { return ShowUIDots() && enableShowUI ? 1 : 0; }

// A null record means no canvas mapping, and both values are then written as 1 rather than
// skipped. Otherwise the ratio compares two canvas widths, for example 300 over 200 giving 1.5.
// The casts keep the division in floating point.
void ETCCPowerPinEffect::WriteRatioAndScale(const Modrel::MdExpandSizeEntity* record) {
    if (record) {
        SetupDoubleValue(F::S_Ratio, F::P_Ratio,
                         static_cast<double>(record->expandedSize.x) / static_cast<double>(record->privExpandedSize.x));
        SetupDoubleValue(F::S_Scale, F::P_Scale,
                         static_cast<double>(PreviewSize().width) / static_cast<double>(record->renderSize.x));
    } else {
        SetupDoubleValue(F::S_Ratio, F::P_Ratio, 1.0);
        SetupDoubleValue(F::S_Scale, F::P_Scale, 1.0);
    }
}

// Returns source first, then destination, both flipped. Unlike the later variants, it applies the
// clip rectangle and the canvas mapping together when a vector layer also has a size record, and
// it writes the corners back only when there is a record.
std::pair<ETCCPowerPinEffect::Quad, ETCCPowerPinEffect::Quad> ETCCPowerPinEffect::MappedClipQuad(std::int64_t nrfi) {
    const Quad c = CheckedMaterialCorners();
    Quad q = c, s = UnitQuad();
    if (IsVectorLayer()) {
        const auto r = SPTR(nrfi, c[0], c[1], c[2], c[3], s[0], s[1], s[2], s[3]);
        q = {r[0], r[1], r[2], r[3]};
        s = {r[4], r[5], r[6], r[7]};
    }
    Quad fixed = q;
    CheckAngle(fixed);
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    if (record) {
        WriteCorners(Flip(Expanded(q, *record)));
        fixed = Expanded(fixed, *record);
        s = Expanded(s, *record);
    }
    WriteRatioAndScale(record.get());
    return {Flip(s), Flip(fixed)};
}

// ---- versions 1 to 3 ----------------------------------------------------------------------------

std::map<bool, orvik::Matrix4x4> ETCCPowerPinGuardedEffect::getPerspectiveTransform(const Quad& src, const Quad& dst) {
    LinearAlgebra::Matrix a = LinearAlgebra::Matrix::Zeros(8, 8);
    LinearAlgebra::Matrix b = LinearAlgebra::Matrix::Zeros(8, 1);
    perspective_solve::BuildSystem(src, dst, a, b);
    double det = 0.0;
    try {
        det = a.Det();
    } catch (const LinearAlgebra::NumericsError& e) {
        // The decomposition stops at an exactly zero pivot column: the determinant is 0.
        if (std::strcmp(e.what(), LinearAlgebra::Messages::kLUSingular) != 0) throw;
    }
    if (std::fabs(det) > 1e-10) return {{true, perspective_solve::ResultMatrix(a.Inverse() * b)}};
    return {{false, orvik::Matrix4x4::identity}};
}

// Sets the values that do not depend on the corners and returns the marker flag, which
// CommonEnding later needs to choose the pass.
std::int32_t ETCCPowerPinGuardedEffect::Opening(const RenderTexturePtr& output) {
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return MarkerFlag();
}

ETRenderStatus ETCCPowerPinGuardedEffect::CommonEnding(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t markerFlag,
                                                       const Quad& src, const Quad& dst, const ExtProducer& ext) {
    const std::map<bool, orvik::Matrix4x4> solved = getPerspectiveTransform(src, dst);
    // Without a usable matrix, pass 2 draws instead. Since the pass number cannot carry the marker
    // choice here, it travels in a separate shader value.
    if (solved.contains(false)) {
        SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, markerFlag);
        return ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    }
    SetupMatrixValue(F::S_MatrixSize, F::P_MatrixSize, solved.at(true));
    SetupVector4Value(F::S_Size, F::P_Size,
                      orvik::Vector4(static_cast<float>(output->width()), static_cast<float>(output->height()), 0, 0));
    // In the normal case the marker flag is itself the pass index: 0 without markers, 1 with them.
    return ETEffect::DoBlit(rfi, nrfi, output, markerFlag, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_34_1_CCPowerPin, "<1_34_1>[AE][CC Power Pin 边角定位][处理4点共线]", 20230906,
                         ETCCPowerPinEffect::SharedParameters());
// All three variants name the same shader, so a change to its passes or properties affects each of
// them.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_34_1_CCPowerPin, "ETEffect_1_34_0_CCPowerPin");

// The incoming pass index is ignored because CommonEnding selects the pass.
ETRenderStatus ETEffect_1_34_1_CCPowerPin::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t marker = Opening(output);
    const auto [src, dst] = MappedClipQuad(nrfi);
    return CommonEnding(rfi, nrfi, output, marker, src, dst, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_34_2_CCPowerPin, "<1_34_2>[AE][CC Power Pin 边角定位][处理新引擎锚点错乱]", 20231008,
                         ETCCPowerPinEffect::SharedParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_34_2_CCPowerPin, "ETEffect_1_34_0_CCPowerPin");

ETRenderStatus ETEffect_1_34_2_CCPowerPin::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t marker = Opening(output);
    const Quad c = CheckedMaterialCorners();
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    const bool vector = IsVectorLayer();
    Quad q = c, s = UnitQuad();
    // A vector layer is mapped through its clip rectangle only, even if a size record exists.
    // Other layers use the record when present. Every branch writes the corners back, in the same
    // space as the quads used for solving.
    if (vector) {
        const auto r = SPTR(nrfi, c[0], c[1], c[2], c[3], s[0], s[1], s[2], s[3]);
        q = {r[0], r[1], r[2], r[3]};
        s = {r[4], r[5], r[6], r[7]};
        WriteCorners(Flip(q));
    } else if (record) {
        WriteCorners(Flip(Expanded(c, *record)));
    } else {
        WriteCorners(Flip(c));
    }
    Quad fixed = q;
    CheckAngle(fixed);
    // Here s is either the clip rectangle or the plain unit square, so no canvas mapping is
    // applied and the ratio and scale are set to 1.
    if (vector || !record) {
        WriteRatioAndScale(nullptr);
        return CommonEnding(rfi, nrfi, output, marker, Flip(s), Flip(fixed), ext);
    }
    WriteRatioAndScale(record.get());
    return CommonEnding(rfi, nrfi, output, marker, Flip(Expanded(UnitQuad(), *record)), Flip(Expanded(fixed, *record)),
                        ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_34_3_CCPowerPin, "<1_34_3>[AE][CC Power Pin 边角定位][处理新引擎锚点错乱]", 20240228,
                         ETCCPowerPinEffect::SharedParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_34_3_CCPowerPin, "ETEffect_1_34_0_CCPowerPin");

namespace {

const char* PowerPinLayerKindName(ETClipType kind) {
    // Having no default label lets compilers warn when a new enumerator is not listed. Values
    // outside the enumeration reach the final return.
    switch (kind) {
        case ETClipType::ResourceLayer: return "ResourceLayer";
        case ETClipType::AdjustmentLayer: return "AdjustmentLayer";
        case ETClipType::GroupLayer: return "GroupLayer";
        case ETClipType::VectorLayer: return "VectorLayer";
        case ETClipType::EmptyLayer: return "EmptyLayer";
        case ETClipType::CameraLayer: return "CameraLayer";
        case ETClipType::TextLayer: return "TextLayer";
    }
    return "Unknown";
}

}  // namespace

// Chooses the coordinate handling by layer kind. Empty and camera layers, like unknown values, end
// in an exception that names the kind.
ETRenderStatus ETEffect_1_34_3_CCPowerPin::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t passIndex, const ExtProducer& ext) {
    switch (LayerType()) {
        case ETClipType::TextLayer:
        case ETClipType::VectorLayer:
        case ETClipType::AdjustmentLayer: return DoBlitForVorT(rfi, nrfi, output, passIndex, ext);
        case ETClipType::ResourceLayer:
        case ETClipType::GroupLayer: return DoBlitForR(rfi, nrfi, output, passIndex, ext);
        default: break;
    }
    throw std::runtime_error(std::string("<1_34_3> 不支持这种类型的渲染：") + PowerPinLayerKindName(LayerType()));
}

// Treats the canvas as the layer itself: the source is the plain unit square, and neither the clip
// rectangle nor the size record is consulted.
ETRenderStatus ETEffect_1_34_3_CCPowerPin::DoBlitForVorT(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    const std::int32_t marker = Opening(output);
    const Quad c = CheckedMaterialCorners();
    WriteCorners(Flip(c));
    Quad fixed = c;
    CheckAngle(fixed);
    WriteRatioAndScale(nullptr);
    return CommonEnding(rfi, nrfi, output, marker, Flip(UnitQuad()), Flip(fixed), ext);
}

ETRenderStatus ETEffect_1_34_3_CCPowerPin::DoBlitForR(std::int64_t rfi, std::int64_t nrfi,
                                                      const RenderTexturePtr& output, std::int32_t passIndex,
                                                      const ExtProducer& ext) {
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    // Without the tree's size record the canvas is the layer itself: the unmapped path.
    if (!record) return DoBlitForVorT(rfi, nrfi, output, passIndex, ext);
    const std::int32_t marker = Opening(output);
    const Quad c = CheckedMaterialCorners();
    WriteCorners(Flip(Expanded(c, *record)));
    // The shape is adjusted in layer units and mapped to the canvas afterwards, together with the
    // unit square, so source and destination share one space.
    Quad fixed = c;
    CheckAngle(fixed);
    WriteRatioAndScale(record.get());
    return CommonEnding(rfi, nrfi, output, marker, Flip(Expanded(UnitQuad(), *record)), Flip(Expanded(fixed, *record)),
                        ext);
}

}  // namespace ET
