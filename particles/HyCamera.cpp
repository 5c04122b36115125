/*
 * Turns camera and picture placements into view, projection and model matrices, keeping no state
 * between calls. Both view builders make a placement, set it back by FillDistance and pass it
 * through ViewOfPlacement, so they agree on what fills the viewport.
 */
#include "particles/HyCamera.h"

#include <cmath>

#include "particles/Ext.h"
#include "platform/math/Quaternion.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// The distance at which the viewport height fills the field of view.
float FillDistance(float fov, const Vector2& viewportSize) {
    // For a field of view of 60 degrees and a height of 1080 this is 540 / tan(30 degrees), about
    // 935.3.
    return static_cast<float>(0.5 * viewportSize.y / std::tan(fov * kDegToRad * 0.5));
}

// The view matrix of a camera placement: its z axis negated, then inverted.
Matrix4x4 ViewOfPlacement(Matrix4x4 m) {
    const Vector4 z = m.GetColumn(2);
    // Without rotation the camera stands at z = -935.3 in that case, facing positive z. Negating
    // the axis puts the canvas plane at view z = -935.3, in front of a GL camera, which looks
    // along negative z.
    m.SetColumn(2, Vector4(-z.x, -z.y, -z.z, z.w));
    return m.inverse();
}

}  // namespace

std::pair<Matrix4x4, Matrix4x4> HyCamera::GetRenderMatrix(const Vector2& canvasSize, const Vector3& cameraPos,
                                                          const Vector3& cameraRot, float fov, float nearPlane,
                                                          float farPlane) {
    return {GetViewMatrix(cameraPos, cameraRot, fov, canvasSize),
            GetProjectionMatrix(fov, canvasSize.x / canvasSize.y, nearPlane, farPlane)};
}

Matrix4x4 HyCamera::GetViewMatrix(const Vector3& position, const Vector3& rotation, float fov,
                                  const Vector2& viewportSize) {
    const float d = FillDistance(fov, viewportSize);
    return ViewOfPlacement(Matrix4x4::TRS(Vector3(position.x, position.y, position.z - d), Quaternion::Euler(rotation),
                                          Vector3(1.0f, 1.0f, 1.0f)));
}

Matrix4x4 HyCamera::GetProjectionMatrix(float fov, float aspect, float nearPlane, float farPlane) {
    return Matrix4x4::Perspective(fov, aspect, nearPlane, -farPlane);
}

float HyCamera::GetLookAtDistance(float fov, const Vector2& viewportSize) {
    return static_cast<float>(-0.5 * viewportSize.y / std::tan(fov * kDegToRad * 0.5));
}

Matrix4x4 HyCamera::GetLookAtMatrix(float distance, const Vector3& point, const Vector3& axisRotation, float fov,
                                    const Vector2& viewportSize) {
    const float d = FillDistance(fov, viewportSize);
    // The offset is applied before the rotation and so turns with it, which makes the camera
    // circle the point; at distance 0 it stands d away.
    const Matrix4x4 m = Matrix4x4::TRS(point, Quaternion::Euler(axisRotation), Vector3(1.0f, 1.0f, 1.0f)) *
                        Matrix4x4::Translate(Vector3(0.0f, 0.0f, distance - d));
    return ViewOfPlacement(m);
}

Matrix4x4 HyCamera::GetModelMatrix(const Vector2& size, const Vector2& canvasSize, const Vector3& position,
                                   const Vector3& rotation, const Vector3& scale) {
    const Vector2 f = Ext::CalculateMinSizeWithTargetSize(size, canvasSize, false);
    // A 1000 x 500 picture on a 500 x 500 canvas gives f = (500, 250), the size a unit quad takes
    // at scale 1; scale.z is not used.
    return Matrix4x4::TRS(position, Quaternion::Euler(rotation), Vector3(scale.x * f.x, scale.y * f.y, 1.0f));
}
