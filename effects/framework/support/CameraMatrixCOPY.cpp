/*
 * Builds the view and projection matrices of a camera whose distance follows from field of view
 * and viewport height. The view functions place a camera as a rigid transform, and two of them
 * then flip its z axis and invert it to map world to view space. The relative variants return
 * plain products of translations and rotations instead. All lengths share the unit of the viewport
 * height.
 */
#include "effects/framework/support/CameraMatrixCOPY.h"

#include <cmath>

#include "platform/math/Quaternion.h"

namespace ET {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;

namespace {
// Multiplying on the right negates the camera's local z axis and leaves its position alone.
Matrix4x4 Flip(const Matrix4x4& m) { return m * Matrix4x4::Scale(Vector3(1, 1, -1)); }

// The turn by `degrees` in the plane of axes i and j (from i toward j): (i, i) = (j, j) = cos,
// (j, i) = sin, (i, j) = -sin.
Matrix4x4 PlaneRotation(float degrees, int i, int j) {
    const float a = degrees * CameraMatrixCOPY::kDeg, c = std::cos(a), s = std::sin(a);
    Matrix4x4 r = Matrix4x4::identity;
    r(i, i) = c;
    r(i, j) = -s;
    r(j, i) = s;
    r(j, j) = c;
    return r;
}
}  // namespace

// At 90 degrees and height 1000 this is 500 / tan(45°) = 500. The result grows without bound as
// fov nears 0.
float CameraMatrixCOPY::Distance(float fov, const Vector2& viewportSize) {
    const float half = fov * 0.5f * kDeg;
    return (viewportSize.y * 0.5f) / std::tan(half);
}

Matrix4x4 CameraMatrixCOPY::RotateX(float degrees) { return PlaneRotation(degrees, 1, 2); }

// The axis order (2, 0) turns z toward x, which keeps the usual sign of a y rotation; (0, 2) would
// reverse it.
Matrix4x4 CameraMatrixCOPY::RotateY(float degrees) { return PlaneRotation(degrees, 2, 0); }

Matrix4x4 CameraMatrixCOPY::RotateZ(float degrees) { return PlaneRotation(degrees, 0, 1); }

Matrix4x4 CameraMatrixCOPY::Euler(const Vector3& angles) {
    return Matrix4x4::Rotate(orvik::Quaternion::Euler(angles.x, angles.y, angles.z));
}

Matrix4x4 CameraMatrixCOPY::TRS(const Vector3& t, const Vector3& angles, const Vector3& s) {
    return Matrix4x4::TRS(t, orvik::Quaternion::Euler(angles.x, angles.y, angles.z), s);
}

Matrix4x4 CameraMatrixCOPY::GetFrontViewMatrix(const Vector3& position, const Vector3& rotationAngle, float fov,
                                               const Vector2& viewportSize) {
    const float d = Distance(fov, viewportSize);
    return TRS(Vector3(position.x, position.y, position.z - d), rotationAngle, Vector3(1, 1, 1));
}

Matrix4x4 CameraMatrixCOPY::GetViewMatrix(const Vector3& position, const Vector3& rotationAngle, float fov,
                                          const Vector2& viewportSize) {
    // With D = 500 and no rotation, the origin is 500 ahead of the camera; the flip makes that z =
    // -500, the side where the projection's w = -z is positive.
    return Flip(GetFrontViewMatrix(position, rotationAngle, fov, viewportSize)).inverse();
}

Matrix4x4 CameraMatrixCOPY::GetProjectionMatrix(float fov, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fov * 0.5f * kDeg);
    Matrix4x4 p;
    p.m00() = f / aspect;
    p.m11() = f;
    // With zNear = 1 and zFar = 3, m22 = -2 and m23 = -3, so view z = -1 gives depth -1 / 1 = -1
    // and z = -3 gives 3 / 3 = 1. Equal planes would divide by zero.
    p.m22() = -(zFar + zNear) / (zFar - zNear);
    p.m23() = -2.0f * zFar * zNear / (zFar - zNear);
    p.m32() = -1.0f;
    return p;
}

float CameraMatrixCOPY::GetLookAtDistance(float fov, const Vector2& viewportSize) {
    const float half = fov * 0.5f * kDeg;
    return (viewportSize.y * -0.5f) / std::tan(half);
}

Matrix4x4 CameraMatrixCOPY::GetLookAtMatrix(float distance, const Vector3& point, const Vector3& axisRotationAngle,
                                            float fov, const Vector2& viewportSize) {
    const float d = Distance(fov, viewportSize);
    // The offset is applied before the rotation, so the camera swings around point. With D = 500
    // and distance = 100 it sits 400 away, and point lands at view z = -400.
    const Matrix4x4 placed = TRS(point, axisRotationAngle, Vector3(1, 1, 1)) *
                             Matrix4x4::Translate(Vector3(0, 0, distance - d));
    return Flip(placed).inverse();
}

Matrix4x4 CameraMatrixCOPY::GetRelativeLookAtMatrix(float distance, const Vector3& axisRotationAngle) {
    // Acts about y first, then x, then z, the reverse of Euler's order.
    return Matrix4x4::Translate(Vector3(0, 0, distance)) * RotateZ(axisRotationAngle.z) *
           RotateX(axisRotationAngle.x) * RotateY(axisRotationAngle.y);
}

Matrix4x4 CameraMatrixCOPY::GetRelativeViewMatrix(const Vector3& position, const Vector3& rotationAngle, float fov,
                                                  const Vector2& viewportSize) {
    const float l = GetLookAtDistance(fov, viewportSize);
    // Since l is -D, the rightmost factor moves z = -D to the origin, making that the rotation's
    // pivot, and the leftmost moves it back. Zero position and angles give the identity.
    return Matrix4x4::Translate(Vector3(0, 0, l)) * RotateZ(rotationAngle.z) * RotateX(rotationAngle.x) *
           RotateY(rotationAngle.y) * Matrix4x4::Translate(position) * Matrix4x4::Translate(Vector3(0, 0, -l));
}

}  // namespace ET
