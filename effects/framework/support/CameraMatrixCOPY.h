#pragma once
// CameraMatrixCOPY: the virtual camera of the mesh effects.
//
// A perspective camera with a vertical field of view (46 degrees for every caller), placed so far
// in front of the plane z = 0 that a rectangle of the viewport's pixel height in that plane fills
// the picture. Every operation is a pure function of its arguments, in single precision.
//
// Conventions: matrices act on column vectors; angles arrive in degrees and are turned into
// radians with kDeg; E(e) for Euler angles e = (x, y, z) turns about z first, then x, then y
// (Ry * Rx * Rz, Quaternion::Euler); TRS(t, e, s) = T(t) * E(e) * S(s); Flip(M) = M * S(1, 1, -1);
// D(fov, size) = (size.y * 0.5) / tan(fov * 0.5 * kDeg), the distance at which size.y fills the
// field of view. Only the y component of a viewport size enters any result.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class CameraMatrixCOPY {
public:
    CameraMatrixCOPY() = delete;

    // The single-precision degrees-to-radians factor of the mesh effects.
    static constexpr float kDeg = 0.017453292f;

    // inverse(Flip(TRS((p.x, p.y, p.z - D), rotationAngle, 1))): the camera at (p.x, p.y, p.z - D)
    // looking toward +z; a world point (x, y, 0) lands at view-space (x - p.x, y - p.y, -D).
    static orvik::Matrix4x4 GetViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotationAngle,
                                          float fov, const orvik::Vector2& viewportSize);
    // TRS((p.x, p.y, p.z - D), rotationAngle, 1), neither flipped nor inverted: the plane z = 0 lands
    // at the same view depth as with GetViewMatrix, but a world depth z lands at z - D (mirrored).
    static orvik::Matrix4x4 GetFrontViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotationAngle,
                                               float fov, const orvik::Vector2& viewportSize);
    // The GL perspective projection (gluPerspective) of a vertical field of view in degrees.
    static orvik::Matrix4x4 GetProjectionMatrix(float fov, float aspect, float zNear, float zFar);
    // -D(fov, viewportSize).
    static float GetLookAtDistance(float fov, const orvik::Vector2& viewportSize);
    // inverse(Flip(TRS(point, axisRotationAngle, 1) * T(0, 0, distance - D))): a camera orbiting point.
    static orvik::Matrix4x4 GetLookAtMatrix(float distance, const orvik::Vector3& point,
                                            const orvik::Vector3& axisRotationAngle, float fov,
                                            const orvik::Vector2& viewportSize);
    // T(0, 0, distance) * Rz * Rx * Ry of axisRotationAngle; not inverted.
    static orvik::Matrix4x4 GetRelativeLookAtMatrix(float distance, const orvik::Vector3& axisRotationAngle);
    // T(0, 0, L) * Rz * Rx * Ry * T(position) * T(0, 0, -L), with L = GetLookAtDistance(fov, viewportSize).
    static orvik::Matrix4x4 GetRelativeViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotationAngle,
                                                  float fov, const orvik::Vector2& viewportSize);

    // The pieces, for callers that compose their own: D(fov, size); E(e); TRS(t, e, s); rotations
    // about one axis by an angle in degrees.
    static float Distance(float fov, const orvik::Vector2& viewportSize);
    static orvik::Matrix4x4 Euler(const orvik::Vector3& angles);
    static orvik::Matrix4x4 TRS(const orvik::Vector3& t, const orvik::Vector3& angles, const orvik::Vector3& s);
    static orvik::Matrix4x4 RotateX(float degrees);
    static orvik::Matrix4x4 RotateY(float degrees);
    static orvik::Matrix4x4 RotateZ(float degrees);
};

}  // namespace ET
