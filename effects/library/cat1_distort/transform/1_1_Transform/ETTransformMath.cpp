/*
 * Does the matrix and size arithmetic for moving, scaling and turning a layer about an anchor. The
 * functions keep no state and fit together in sequence: CanvasOf and ReadMaterialTransform fetch
 * sizes and vectors, LayerMatrix joins them into one matrix, GrowCanvas finds a canvas that holds
 * the result, and SetupLayerPass hands matrix and sizes to the shader pass.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::transform {

orvik::Vector3 CanvasToLayer(const orvik::Vector3& point, const orvik::Vector2& size) {
    return {point.x * size.x, -point.y * size.y, point.z};
}

orvik::Matrix4x4 EulerRotation(float ax, float ay, float az) {
    const float cx = std::cos(ax), sx = std::sin(ax);
    const float cy = std::cos(ay), sy = std::sin(ay);
    const float cz = std::cos(az), sz = std::sin(az);
    orvik::Matrix4x4 rx = orvik::Matrix4x4::identity;
    rx(1, 1) = cx; rx(1, 2) = -sx;
    rx(2, 1) = sx; rx(2, 2) = cx;
    orvik::Matrix4x4 ry = orvik::Matrix4x4::identity;
    ry(0, 0) = cy; ry(0, 2) = sy;
    ry(2, 0) = -sy; ry(2, 2) = cy;
    orvik::Matrix4x4 rz = orvik::Matrix4x4::identity;
    rz(0, 0) = cz; rz(0, 1) = -sz;
    rz(1, 0) = sz; rz(1, 1) = cz;
    // The order matters. With az and ax both a quarter turn, (1, 0, 0) goes to (0, 1, 0) and then
    // to (0, 0, 1); with x first it would end at (0, 1, 0).
    return ry * rx * rz;
}

orvik::Matrix4x4 LayerMatrix(const orvik::Vector3& anchor, const orvik::Vector3& pos, const orvik::Vector3& sca,
                             const orvik::Vector3& rot, const orvik::Vector2& size) {
    // The anchor is measured from the top left corner, the position from no shift at all. On 400 x
    // 300 the anchor (0, 0) gives (-200, 150) and (0.5, 0.5) gives the centre, while the position
    // (0.25, 0.1) gives (100, -30).
    const orvik::Vector3 a{(anchor.x - 0.5f) * size.x, (0.5f - anchor.y) * size.y, anchor.z};
    const orvik::Vector3 p = CanvasToLayer(pos, size);
    const orvik::Matrix4x4 r = EulerRotation(rot.x * kNegDegToRad, rot.y * kNegDegToRad, rot.z * kNegDegToRad);
    const orvik::Matrix4x4 trs = orvik::Matrix4x4::Translate(p) * r * orvik::Matrix4x4::Scale(sca);
    // Read from the right: the anchor goes to the origin, the picture is scaled, turned and moved,
    // then the anchor is put back. The anchor point therefore lands at a + p whatever the scale
    // and turn.
    return orvik::Matrix4x4::Translate(a) * trs * orvik::Matrix4x4::Translate({-a.x, -a.y, -a.z});
}

orvik::Vector2Int GrowCanvas(const orvik::Vector2Int& expandedSize, const orvik::Matrix4x4& m, float& factor) {
    factor = 1.0f;
    // An empty canvas has nothing to hold (and would divide by zero): it stays as it is.
    if (expandedSize.x <= 0 || expandedSize.y <= 0) return expandedSize;
    const float w = static_cast<float>(expandedSize.x), h = static_cast<float>(expandedSize.y);
    const orvik::Vector4 corners[4] = {{-w / 2, h / 2, 0, 1}, {-w / 2, -h / 2, 0, 1}, {w / 2, h / 2, 0, 1}, {w / 2, -h / 2, 0, 1}};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const orvik::Vector4 c = m * corners[i];
        if (i == 0 || c.x < minX) minX = c.x;
        if (i == 0 || c.x > maxX) maxX = c.x;
        if (i == 0 || c.y < minY) minY = c.y;
        if (i == 0 || c.y > maxY) maxY = c.y;
    }
    // The reach from the centre counts, not the width, because the canvas grows evenly about its
    // centre. A 400 x 300 picture moved 100 to the right reaches 300, so x = 0.75, the factor is
    // 1.5 and the canvas 600 x 450.
    const float x = std::max(std::abs(maxX), std::abs(minX)) / w;
    const float y = std::max(std::abs(maxY), std::abs(minY)) / h;
    factor = std::max(2.0f * std::max(x, y), 1.0f);
    // A matrix with non-finite entries gives no factor: the canvas stays as it is.
    if (!std::isfinite(factor)) {
        factor = 1.0f;
        return expandedSize;
    }
    return {static_cast<int>(std::ceil(w * factor)), static_cast<int>(std::ceil(h * factor))};
}

LayerCanvas CanvasOf(const ETEffect& effect, const orvik::gpu::RenderTexture& output) {
    const orvik::Vector2 own{static_cast<float>(output.width()), static_cast<float>(output.height())};
    const auto record = effect.ExpandSize();
    if (!record) return {own, own};
    return {{static_cast<float>(record->expandedSize.x), static_cast<float>(record->expandedSize.y)},
            {static_cast<float>(record->privExpandedSize.x), static_cast<float>(record->privExpandedSize.y)}};
}

MaterialTransform ReadMaterialTransform(const ETEffect& effect) {
    using F = ETShaderFactory;
    const auto xyz = [&](std::int32_t id) {
        const orvik::Vector4 v = effect.GetMatVector(id);
        return orvik::Vector3{v.x, v.y, v.z};
    };
    // The order must match the members of MaterialTransform. All four have the same type, so a
    // swap would still compile.
    return {xyz(F::P_Anchor), xyz(F::P_Position), xyz(F::P_Scale), xyz(F::P_Rotation)};
}

// Callers pass the forward matrix, input to output; the inversion happens here.
void SetupLayerPass(ETEffect& effect, const orvik::Matrix4x4& m, const LayerCanvas& sizes) {
    using F = ETShaderFactory;
    // A singular matrix (a zero scale) inverts to the zero matrix: nothing of the input is drawn.
    effect.SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, m.inverse());
    effect.SetupVector4Value(F::S_Size, F::P_Size, {sizes.canvas.x, sizes.canvas.y, 0.0f, 0.0f});
    effect.SetupVector4Value(F::S_InputTexSize, F::P_InputTexSize, {sizes.input.x, sizes.input.y, 0.0f, 0.0f});
}

}  // namespace ET::transform
