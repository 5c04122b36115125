#pragma once
// The corner pin family 1_34: the layer warped so that its four corners land on four freely
// placed points ("_LeftTop", "_RightTop", "_RightBottom", "_LeftBottom", in fractions of the layer
// from its top-left corner, y downward). Every frame the CPU solves the projective transform from
// four point pairs as an 8 x 8 linear system and hands the 3 x 3 homography to the shader as the
// 4 x 4 matrix "_MatrixSize"; the shader draws "_InputTex" through it.
//
// ETCCPowerPinEffect holds what every version shares: the schema, SetupParams, the "_Amount"
// check, Expand and the geometric routines. ETCCPowerPinGuardedEffect adds what versions 1 to 3
// share: the solve guarded by the determinant, the opening of their DoBlit and its common ending.
// The versions differ only in DoBlit (1_34_0 in ETEffect_1_34_0_CCPowerPin.h, 1_34_1 … 1_34_3 here).
//
// Spaces: corner space is the space of the parameters; solve space is corner space with y flipped,
// (x, 1 - y), where the solve, the matrix and the corner properties DoBlit writes live. With a size
// record the layer sits in the middle of an enlarged canvas: E(p) maps a corner-space point into it
// (0.5 - (0.5 - p) / (expandedSize / oriRenderSize) per axis, single precision), before the flip.
//
// Shader passes (one shader file for the four keys, corner_pin.glsl): 0 the warped input, its
// edges anti-aliased over "_Amount" pixels and transparent outside the quad; 1 the same with the
// four corner markers; 2 the degenerate quad (no solvable transform): transparent, with the markers
// on the corner properties when "_ShowPoint" is 1. The shader takes the layer's area as the box
// 0.5 +- 0.5 / "_Ratio" of the canvas (the whole input when "_Ratio" is 1) and the quad as that
// box's image under "_MatrixSize".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETCCPowerPinEffect : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    using Quad = std::array<orvik::Vector2, 4>;

    // The schema every version shares: "_InputTex", the four corners (positions) and "_Amount".
    static ETEffectParamList SharedParameters();

    // In this order, through the virtual setters: "_InputTex" (empty name), "_LeftTop",
    // "_RightTop", "_RightBottom", "_LeftBottom" unchanged; then keeps _enableShowUI.
    void SetupParams(const TexturePtr& inputTex, const orvik::Vector4& leftTop, const orvik::Vector4& rightTop,
                     const orvik::Vector4& rightBottom, const orvik::Vector4& leftBottom, bool _enableShowUI);

    // "_Amount" below 0 or NaN fails the assertion
    // "[外部设置参数错误] _Amount 不能小于0，现在它的值是：<value>" before anything is stored.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // The canvas grown symmetrically so that a corner leaving the layer by d still fits (1 + 2d),
    // plus the markers' margin when they show: expandedSize times f, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // The coincidence nudge: the first of leftTop (+0.0001 in x), rightTop (+0.0002), rightBottom
    // (+0.0003) that meets a later corner (squared distance below 9.99999944e-11) moves.
    static Quad Check(orvik::Vector2 leftTop, orvik::Vector2 rightTop, orvik::Vector2 rightBottom,
                      orvik::Vector2 leftBottom);
    // The angle fix, in place: one reflex vertex moves just across the diagonal of its neighbours;
    // with two, the two good vertices collapse onto their midpoint, 1/700 apart.
    static void CheckAngle(Quad& points);
    // Every angle replaced by 360 minus itself when three or four exceed 180.
    static std::array<float, 4> CheckAngles(float angle1, float angle2, float angle3, float angle4);
    // The angle at b in degrees, in [0, 360), single precision.
    static float GetAngle(orvik::Vector2 a, orvik::Vector2 b, orvik::Vector2 c);
    // The foot of the perpendicular from pointP on the line AB; when AB is axis-aligned, pointP moved
    // 1/100 straight away from p4 instead.
    static orvik::Vector2 VerticalIntersectionOfALineAndAPoint(orvik::Vector2 pointA, orvik::Vector2 pointB,
                                                               orvik::Vector2 pointP, orvik::Vector2 p4);
    // v / |v|, or (0, 0) for the zero vector.
    static orvik::Vector2 UnitVector(orvik::Vector2 v);
    // The clip-rectangle quad of a text or vector layer: four destination corners (the rectangle's
    // corner plus the user's offset of the paired corner from its begin point), then the four
    // rectangle corners, all normalised to the clip's render size.
    std::array<orvik::Vector2, 8> SPTR(std::int64_t nrfi, orvik::Vector2 leftTop, orvik::Vector2 rightTop,
                                       orvik::Vector2 rightBottom, orvik::Vector2 leftBottom,
                                       orvik::Vector2 begin_leftTop, orvik::Vector2 begin_rightTop,
                                       orvik::Vector2 begin_rightBottom, orvik::Vector2 begin_leftBottom);
    // The homography carrying src[i] onto dst[i], as the matrix with rows (h0, h1, h2, 0),
    // (h3, h4, h5, 0), (h6, h7, 1, 0), (0, 0, 0, 1); the 8 x 8 system is solved in double precision
    // with the dense matrix's inverse, whose failure ("解不出啊！") reaches the caller.
    static orvik::Matrix4x4 getPerspectiveTransform(const Quad& src, const Quad& dst);

    // The unit quad in corner space: (0, 0), (1, 0), (1, 1), (0, 1).
    static Quad UnitQuad();
    // Each point as (x, 1 - y).
    static Quad Flip(const Quad& q);

    bool enableShowUI = true;

protected:
    // The material's four corners (x and y), nudged by Check.
    Quad CheckedMaterialCorners() const;
    // E(p) of each point for the record.
    static Quad Expanded(const Quad& q, const Modrel::MdExpandSizeEntity& record);
    // Writes the four corner properties as (x, y, 0, 0).
    void WriteCorners(const Quad& solveSpace);
    // 1 when the frame shows the editing markers and this instance may draw them.
    std::int32_t MarkerFlag() const;
    void WriteRatioAndScale(const Modrel::MdExpandSizeEntity* record);
};

class ETCCPowerPinGuardedEffect : public ETCCPowerPinEffect {
public:
    // {true: the homography} when |det A| > 1e-10, else {false: the identity}; no inverse is tried then.
    static std::map<bool, orvik::Matrix4x4> getPerspectiveTransform(const Quad& src, const Quad& dst);

protected:
    // "_PreviewSize" and "_RatioWtoH"; answers the marker flag.
    std::int32_t Opening(const RenderTexturePtr& output);
    // The guarded solve of src onto dst (solve space): pass 2 with "_ShowPoint" when it fails, else
    // "_MatrixSize", "_Size" and the marker flag's pass.
    ETRenderStatus CommonEnding(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                std::int32_t markerFlag, const Quad& src, const Quad& dst, const ExtProducer& ext);
};

// 1_34_1: version 0's corners with the guarded solve.
ET_EFFECT_DRAWING_VARIANT(ETEffect_1_34_1_CCPowerPin, ETCCPowerPinGuardedEffect);
// 1_34_2: the clip-rectangle quad never mapped; the corner properties always written.
ET_EFFECT_DRAWING_VARIANT(ETEffect_1_34_2_CCPowerPin, ETCCPowerPinGuardedEffect);

// 1_34_3: the path chosen by the layer kind; empty and camera layers fail.
class ETEffect_1_34_3_CCPowerPin final : public ETCCPowerPinGuardedEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETCCPowerPinGuardedEffect)
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Text, vector and adjustment layers: the plain corners, never mapped.
    ETRenderStatus DoBlitForVorT(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                 std::int32_t passIndex, const ExtProducer& ext = {});
    // Resource and group layers: the corners on the expanded canvas (unmapped without a record).
    ETRenderStatus DoBlitForR(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              std::int32_t passIndex, const ExtProducer& ext = {});
};

}  // namespace ET
