#pragma once
// The layer-transform arithmetic shared by the transform effects (all in single precision).
//
// Layer space: origin at the centre of the canvas, x to the right, y upward, units in canvas
// pixels, z the depth. Matrices act on column vectors (orvik::Matrix4x4).
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET::transform {

// minus pi over 180 in single precision: angles in degrees are negated as they become radians.
inline constexpr float kNegDegToRad = -0.017453292f;

// A point in canvas fractions with y downward as a layer-space point: (x × w, −y × h, z).
orvik::Vector3 CanvasToLayer(const orvik::Vector3& point, const orvik::Vector2& size);

// Ry(ay) · Rx(ax) · Rz(az) for angles in radians: about z first, then x, then y.
orvik::Matrix4x4 EulerRotation(float ax, float ay, float az);

// The layer transform T(a) · TRS(p, R, sca) · T(−a) of a picture of the given canvas size:
// a = ((anchor.x − 0.5) w, (0.5 − anchor.y) h, anchor.z), p = (pos.x w, −pos.y h, pos.z),
// R = EulerRotation(rot × kNegDegToRad).
orvik::Matrix4x4 LayerMatrix(const orvik::Vector3& anchor, const orvik::Vector3& pos, const orvik::Vector3& sca,
                             const orvik::Vector3& rot, const orvik::Vector2& size);

// The canvas that holds the picture transformed by m on a canvas of `expandedSize`: the four
// corners (±W/2, ±H/2) mapped through m, X = max|x| / W, Y = max|y| / H, factor =
// max(2 max(X, Y), 1), result (ceil(W factor), ceil(H factor)). Writes the factor. An empty
// canvas, or a matrix that gives no finite factor, keeps its size (factor 1).
orvik::Vector2Int GrowCanvas(const orvik::Vector2Int& expandedSize, const orvik::Matrix4x4& m, float& factor);

// The sizes a layer-transform pass works with: the canvas (expandedSize of the chain's expansion
// record, else the output's size) and the input (privExpandedSize, else the output's size).
struct LayerCanvas {
    orvik::Vector2 canvas;
    orvik::Vector2 input;
};
LayerCanvas CanvasOf(const ETEffect& effect, const orvik::gpu::RenderTexture& output);

// The stored "_Anchor", "_Position", "_Scale" and "_Rotation" (x, y, z) of the effect's material.
struct MaterialTransform {
    orvik::Vector3 anchor, position, scale, rotation;
};
MaterialTransform ReadMaterialTransform(const ETEffect& effect);

// Hands the pass its sizes through the effect's own value operations: the inverse of m under
// "_TransformMatrix" (output layer space back to input layer space), (W, H, 0, 0) under "_Size" and
// the input's (w0, h0, 0, 0) under "_InputTexSize".
void SetupLayerPass(ETEffect& effect, const orvik::Matrix4x4& m, const LayerCanvas& sizes);

}  // namespace ET::transform
