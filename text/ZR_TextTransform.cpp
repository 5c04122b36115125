/*
 * Turns position, rotation, scale, size and pivot into matrices that place a rectangle about its
 * pivot. SetValue stores the parts and lets setLocalPivot work out the cached pivot offset, which
 * currentTransformMatrix adds to the plain transform. The offset is renewed only in setLocalPivot,
 * so after a direct write to localScale or localSize it keeps its old value until the next call.
 */
#include "text/ZR_TextTransform.h"

namespace ZR_Text {

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;

ZR_TextTransform::ZR_TextTransform(const Vector3& position, const Vector3& eulerAngles, const Vector3& scale,
                                   const Vector2& size, const Vector2& pivot) {
    SetValue(position, eulerAngles, scale, size, pivot);
}

void ZR_TextTransform::SetValue(const Vector3& position, const Vector3& eulerAngles, const Vector3& scale,
                                const Vector2& size, const Vector2& pivot) {
    localPosition = position;
    localScale = scale;
    localSize = size;
    m_LocalRotation = Quaternion::Euler(eulerAngles);
    // The held pivot equals the new one, so the setter only recomputes the offset.
    m_LocalPivot = pivot;
    setLocalPivot(pivot);
    const Vector2 offset = m_PivotOffsetInverse;
    const Matrix4x4 placed =
        Matrix4x4::TRS(position, m_LocalRotation, scale) * Matrix4x4::Translate({-offset.x, -offset.y, 0.0f});
    localPosition = placed.GetColumn(3).xyz();
}

void ZR_TextTransform::setLocalPivot(const Vector2& pivot) {
    // Pivot (0, 1) with scale 2 and size 200 x 50 gives (0.5 * 2 * 200, -0.5 * 2 * 50) = (200,
    // -50).
    const Vector2 offset{(0.5f - pivot.x) * localScale.x * localSize.x, (0.5f - pivot.y) * localScale.y * localSize.y};
    if ((m_LocalPivot - pivot).sqrMagnitude() >= 1e-10f) {
        // Mapped with the offset held before, so the rectangle keeps its place.
        localPosition =
            currentTransformMatrix().MultiplyPoint({-offset.x / localScale.x, -offset.y / localScale.y, 0.0f});
    }
    m_PivotOffsetInverse = offset;
    m_LocalPivot = pivot;
}

Vector3 ZR_TextTransform::runtimeSize() const {
    return {localScale.x * localSize.x, localScale.y * localSize.y, localScale.z};
}

Matrix4x4 ZR_TextTransform::localTransformMatrix() const {
    return Matrix4x4::TRS(localPosition, m_LocalRotation, localScale);
}

Matrix4x4 ZR_TextTransform::currentTransformMatrix() const {
    // The stored offset already contains the scale and the matrix on the left scales again, so it
    // is divided out here; the x and y scale must not be 0.
    return localTransformMatrix() * Matrix4x4::Translate({m_PivotOffsetInverse.x / localScale.x,
                                                          m_PivotOffsetInverse.y / localScale.y, 0.0f});
}

}  // namespace ZR_Text
