/*
 * Builds the view, look-at and projection matrices for the cameras and keeps two shared defaults,
 * one for 2D and one for 3D layers. The geometry rests on one distance: how far back a camera must
 * stand for the viewport height to fill its field of view. The default camera stands that far
 * along negative z, so the plane z = 0 maps to the frame size. The defaults begin as placeholders
 * and take real values only when UpdateDefaultMatrices receives a frame size.
 */
#include "project/transform/CameraMatrices.h"

#include <cmath>

#include "platform/math/Quaternion.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

constexpr float kDegToRad = 0.017453292f;

// For a height of 1080 and a fov of 90 degrees this gives 540 / tan(45°) = 540. The fov is in
// degrees and must lie between 0 and 180, both excluded, to give a usable positive distance.
float HalfHeightOverTan(float fov, const Vector2& viewportSize) {
    return viewportSize.y * 0.5f / std::tan(fov * kDegToRad * 0.5f);
}

// The camera's z axis flipped: the placement becomes one whose -z looks where +z looked.
Matrix4x4 NegateThirdColumn(Matrix4x4 m) {
    m(0, 2) = -m(0, 2);
    m(1, 2) = -m(1, 2);
    m(2, 2) = -m(2, 2);
    return m;
}

// Rz(z) * Rx(x) * Ry(y): y applies first.
Matrix4x4 RotationZXY(const Vector3& angles) {
    const Quaternion q = Quaternion::AngleAxis(angles.z, Vector3::forward) *
                         Quaternion::AngleAxis(angles.x, Vector3::right) *
                         Quaternion::AngleAxis(angles.y, Vector3::up);
    return Matrix4x4::Rotate(q);
}

// Has to stay constexpr, because the constinit defaults below are built from it. The 2D variant
// leaves the planes and fov at their member defaults.
constexpr CameraMatrices InitialDefaults(bool is3D) {
    CameraMatrices m;
    m.view = Matrix4x4::identity;
    m.lookAt = Matrix4x4::identity;
    m.projection = Matrix4x4::identity;
    m.relativeCameraTransformMatrix = Matrix4x4::identity;
    m.defalutView = Matrix4x4::zero;
    m.lookAtDistance = 10.0f;
    if (is3D) {
        m.farPlane = CameraMatrices::DefaultFarPlane;
        m.nearPlane = CameraMatrices::DefaultNearPlane;
        m.fov = CameraMatrices::DefaultFOV;
    }
    return m;
}

}  // namespace

// The same distance with a negative sign, ready to use as a z coordinate: height 1080 at 90
// degrees gives -540.
float CameraMatrix::GetLookAtDistance(float fov, const Vector2& viewportSize) {
    return viewportSize.y * -0.5f / std::tan(fov * kDegToRad * 0.5f);
}

Matrix4x4 CameraMatrix::GetLookAtMatrix(float distance, const Vector3& point, const Vector3& axisRotationAngle,
                                        float fov, const Vector2& viewportSize) {
    // The offset is applied in the rotated frame, so the camera orbits point. With distance 0 it
    // stands the full viewport distance away, 540 in the example above.
    const Matrix4x4 placement =
        Matrix4x4::TRS(point, Quaternion::Euler(axisRotationAngle), Vector3::one) *
        Matrix4x4::Translate({0.0f, 0.0f, distance - HalfHeightOverTan(fov, viewportSize)});
    return NegateThirdColumn(placement).inverse();
}

Matrix4x4 CameraMatrix::GetRelativeLookAtMatrix(float distance, const Vector3& axisRotationAngle) {
    return Matrix4x4::Translate({0.0f, 0.0f, distance}) * RotationZXY(axisRotationAngle);
}

Matrix4x4 CameraMatrix::GetViewMatrix(const Vector3& position, const Vector3& rotationAngle, float fov,
                                      const Vector2& viewportSize) {
    // position is an offset from the default stand point, not a world position: zero puts the
    // camera at z = -540 for height 1080 at 90 degrees.
    const Vector3 p(position.x, position.y, position.z - HalfHeightOverTan(fov, viewportSize));
    const Matrix4x4 placement = Matrix4x4::TRS(p, Quaternion::Euler(rotationAngle), Vector3::one);
    return NegateThirdColumn(placement).inverse();
}

Matrix4x4 CameraMatrix::GetRelativeViewMatrix(const Vector3& position, const Vector3& rotationAngle, float fov,
                                              const Vector2& viewportSize) {
    // l is negative, so Translate(-l) brings the default camera point to the origin; the shift and
    // the rotation happen there, and Translate(l) undoes the move. Rotation thus pivots on the
    // camera, and zero position and angles give the identity.
    const float l = GetLookAtDistance(fov, viewportSize);
    return Matrix4x4::Translate({0.0f, 0.0f, l}) * RotationZXY(rotationAngle) * Matrix4x4::Translate(position) *
           Matrix4x4::Translate({0.0f, 0.0f, -l});
}

Matrix4x4 CameraMatrix::GetProjectionMatrix(float fov, float aspect, float zNear, float zFar) {
    return Matrix4x4::Perspective(fov, aspect, zNear, zFar);
}

// Constant-initialised, so they hold their first values before any dynamic initialisation runs.
constinit CameraMatrices CameraMatrices::default2DMatrices = InitialDefaults(false);
constinit CameraMatrices CameraMatrices::default3DMatrices = InitialDefaults(true);

CameraMatrices CameraMatrices::Build2DDefault(const Vector2& fullFrameSize) {
    const float w = fullFrameSize.x;
    const float h = fullFrameSize.y;
    CameraMatrices m;
    // The look-at placement from the origin towards +z with up +y is the identity; the view is
    // its inverse with z flipped.
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                           Matrix4x4::LookAt(Vector3::zero, Vector3::forward, Vector3::up).inverse();
    m.view = view;
    m.defalutView = view;
    m.lookAt = Matrix4x4::zero;
    // One unit equals one pixel with the origin in the centre: 1920 x 1080 spans -960 to 960 and
    // -540 to 540. The depth range reaches DefaultFarPlane to both sides of zero, so content at
    // either sign of z fits.
    m.projection = Matrix4x4::Ortho(-w * 0.5f, w * 0.5f, -h * 0.5f, h * 0.5f, DefaultFarPlane, -DefaultFarPlane);
    m.relativeCameraTransformMatrix = Matrix4x4::identity;
    m.lookAtDistance = CameraMatrix::GetLookAtDistance(DefaultFOV, fullFrameSize);
    m.farPlane = DefaultFarPlane;
    m.nearPlane = DefaultNearPlane;
    m.fov = 0.0f;
    return m;
}

CameraMatrices CameraMatrices::Build3DDefault(const Vector2& fullFrameSize) {
    CameraMatrices m;
    const float d = CameraMatrix::GetLookAtDistance(DefaultFOV, fullFrameSize);
    m.view = CameraMatrix::GetViewMatrix(Vector3::zero, Vector3::zero, DefaultFOV, fullFrameSize);
    m.defalutView = m.view;
    m.lookAt = CameraMatrix::GetLookAtMatrix(d, Vector3::zero, Vector3::zero, DefaultFOV, fullFrameSize);
    // The frame height must not be zero, since it divides the width here.
    m.projection = CameraMatrix::GetProjectionMatrix(DefaultFOV, fullFrameSize.x / fullFrameSize.y,
                                                     DefaultNearPlane, DefaultFarPlane);
    m.relativeCameraTransformMatrix = Matrix4x4::identity;
    m.lookAtDistance = d;
    m.farPlane = DefaultFarPlane;
    m.nearPlane = DefaultNearPlane;
    m.fov = DefaultFOV;
    // Matches the point where GetViewMatrix puts the camera for a zero offset. Passing this value
    // back in as its position would apply the distance twice.
    m.position = Vector3(0.0f, 0.0f, d);
    return m;
}

// Replaces both shared defaults, so layers given default matrices afterwards use the new frame
// size. Sets filled earlier need the matrices assigned again if they hold copies.
void CameraMatrices::UpdateDefaultMatrices(const Vector2& fullFrameSize) {
    default2DMatrices = Build2DDefault(fullFrameSize);
    default3DMatrices = Build3DDefault(fullFrameSize);
}
