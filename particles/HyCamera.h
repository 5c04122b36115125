#pragma once
// HyCamera: the view and projection matrices of the particle camera from a camera description.
//
// Angles are in degrees, sizes in pixels. Euler angles are the platform's (about z, then x, then
// y). A camera at position (0, 0, 0) with rotation (0, 0, 0) sits at the distance d = 0.5 x
// viewport height / tan(fov / 2) in front of the canvas plane z = 0, looking at it, and sees
// exactly the viewport height at that plane. No input is checked: a zero viewport height gives
// infinite or undefined values.
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class HyCamera {
public:
    HyCamera() = delete;

    // (GetViewMatrix(cameraPos, cameraRot, fov, canvasSize),
    //  GetProjectionMatrix(fov, canvas width / canvas height, nearPlane, farPlane)).
    static std::pair<orvik::Matrix4x4, orvik::Matrix4x4> GetRenderMatrix(const orvik::Vector2& canvasSize,
                                                                         const orvik::Vector3& cameraPos,
                                                                         const orvik::Vector3& cameraRot, float fov,
                                                                         float nearPlane, float farPlane);

    // The inverse of TRS((x, y, z - d), rotation, 1) with its z axis negated.
    static orvik::Matrix4x4 GetViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotation, float fov,
                                          const orvik::Vector2& viewportSize);

    // The perspective projection of (fov, aspect, nearPlane, -farPlane): the far plane enters
    // negated. The device's convention for drawing to the screen is GL's own, so no further
    // conversion applies.
    static orvik::Matrix4x4 GetProjectionMatrix(float fov, float aspect, float nearPlane, float farPlane);

    // -0.5 x viewport height / tan(fov / 2).
    static float GetLookAtDistance(float fov, const orvik::Vector2& viewportSize);

    // The inverse of TRS(point, axisRotation, 1) x T(0, 0, distance - d) with its z axis negated:
    // a camera orbiting `point` at `distance` beyond the distance that fills the view.
    static orvik::Matrix4x4 GetLookAtMatrix(float distance, const orvik::Vector3& point,
                                            const orvik::Vector3& axisRotation, float fov,
                                            const orvik::Vector2& viewportSize);

    // TRS(position, rotation, (scale.x f.x, scale.y f.y, 1)) with f the size fitted inside the
    // canvas (Ext::CalculateMinSizeWithTargetSize, not normalised).
    static orvik::Matrix4x4 GetModelMatrix(const orvik::Vector2& size, const orvik::Vector2& canvasSize,
                                           const orvik::Vector3& position, const orvik::Vector3& rotation,
                                           const orvik::Vector3& scale);
};
