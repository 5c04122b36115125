#pragma once
// ZR_TextTransform: the small transform that turns a laid-out text and centres it on its pivot.
//
// The pivot is a fraction of the size ((0.5, 0.5) is the centre). Its offset from the centre,
// (0.5 - pivot) scaled by the x and y of localScale and by localSize, is kept as
// m_PivotOffsetInverse and applied after the translation-rotation-scale matrix.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace ZR_Text {

class ZR_TextTransform {
public:
    ZR_TextTransform(const orvik::Vector3& position, const orvik::Vector3& eulerAngles, const orvik::Vector3& scale,
                     const orvik::Vector2& size, const orvik::Vector2& pivot);

    orvik::Vector3 localPosition{0, 0, 0};
    orvik::Vector3 localScale{1, 1, 1};
    orvik::Vector2 localSize{0, 0};
    orvik::Quaternion m_LocalRotation = orvik::Quaternion::identity;
    orvik::Vector2 m_LocalPivot{0.5f, 0.5f};
    orvik::Vector2 m_PivotOffsetInverse{0, 0};

    // Position, Euler angles in degrees, scale, size and pivot.
    void SetValue(const orvik::Vector3& position, const orvik::Vector3& eulerAngles, const orvik::Vector3& scale,
                  const orvik::Vector2& size, const orvik::Vector2& pivot);

    // Euler angles in degrees, each in [0, 360).
    orvik::Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void setLocalEulerAngles(const orvik::Vector3& degrees) { m_LocalRotation = orvik::Quaternion::Euler(degrees); }

    orvik::Vector2 localPivot() const { return m_LocalPivot; }
    // Moves the pivot; when it really moves, localPosition follows so that the drawn rectangle
    // stays where it was.
    void setLocalPivot(const orvik::Vector2& pivot);

    // (sx * wx, sy * wy, sz).
    orvik::Vector3 runtimeSize() const;
    // Translation * rotation * scale of localPosition, m_LocalRotation and localScale.
    orvik::Matrix4x4 localTransformMatrix() const;
    // localTransformMatrix followed by the pivot offset divided by the scale.
    orvik::Matrix4x4 currentTransformMatrix() const;
    orvik::Matrix4x4 localToWorldMatrix() const { return currentTransformMatrix(); }
};

}  // namespace ZR_Text
