#pragma once
// Camera math of the layer drawing.
//
// 2D layers are drawn with an orthographic camera that maps the project canvas one pixel to one
// unit; 3D layers with a perspective camera whose distance makes the canvas exactly fill the view
// at the default field of view. CameraMatrix holds the camera math; CameraMatrices is the record
// of one camera that every layer parameter set carries, with the two process-wide defaults the
// layer renderer rebuilds from the project size (UpdateDefaultMatrices).
//
// Matrices act on column vectors (a point is transformed as M * (x, y, z, 1)). Angles are in
// degrees. A rotation from Euler angles (x, y, z) is the platform's: about z first, then x, then
// y (Ry * Rx * Rz). View space is right-handed, the camera looking down -z.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class CameraMatrix {
public:
    CameraMatrix() = delete;

    // The camera distance at which a viewport of this height fills a vertical field of view of
    // fov degrees: viewportSize.y * -0.5 / tan(fov / 2). Negative: the camera sits on the
    // negative z side of the canvas. Only the height of viewportSize is used.
    static float GetLookAtDistance(float fov, const orvik::Vector2& viewportSize);

    // View matrix of a camera orbiting `point` at `distance` (added to the distance that fills
    // the view), turned by axisRotationAngle about the point.
    static orvik::Matrix4x4 GetLookAtMatrix(float distance, const orvik::Vector3& point,
                                            const orvik::Vector3& axisRotationAngle, float fov,
                                            const orvik::Vector2& viewportSize);
    // T(0, 0, distance) * Rz * Rx * Ry of axisRotationAngle; not inverted.
    static orvik::Matrix4x4 GetRelativeLookAtMatrix(float distance, const orvik::Vector3& axisRotationAngle);
    // View matrix of a camera at `position` (moved back by the distance that fills the view)
    // turned by rotationAngle.
    static orvik::Matrix4x4 GetViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotationAngle,
                                          float fov, const orvik::Vector2& viewportSize);
    // T(0, 0, L) * Rz * Rx * Ry * T(position) * T(0, 0, -L) with L = GetLookAtDistance; not inverted.
    static orvik::Matrix4x4 GetRelativeViewMatrix(const orvik::Vector3& position, const orvik::Vector3& rotationAngle,
                                                  float fov, const orvik::Vector2& viewportSize);
    // Standard GL perspective projection (vertical field of view in degrees, aspect = width / height,
    // depth mapped to -1..1).
    static orvik::Matrix4x4 GetProjectionMatrix(float fov, float aspect, float zNear, float zFar);
};

// The camera of one layer in one frame, copied by value into every layer parameter set.
// A default-constructed record holds zero matrices and zero values, like any fresh value record;
// the defaults below are what layers get.
struct CameraMatrices {
    orvik::Matrix4x4 view;                          // view matrix used to draw
    orvik::Matrix4x4 lookAt;                        // view matrix of a camera orbiting a point
    orvik::Matrix4x4 projection;                    // projection matrix
    orvik::Matrix4x4 defalutView;                   // view matrix of the default camera
    orvik::Matrix4x4 relativeCameraTransformMatrix; // camera transform relative to the default camera
    float lookAtDistance = 0.0f;                    // distance filling the view (negative z side)
    float farPlane = 0.0f;
    float nearPlane = 0.0f;
    float fov = 0.0f;                               // vertical field of view in degrees
    orvik::Vector3 position;                        // camera position
    orvik::Vector3 rotation;                        // camera Euler angles in degrees

    static constexpr float DefaultFOV = 46.0f;
    static constexpr float DefaultNearPlane = 0.01f;
    static constexpr float DefaultFarPlane = 10000.0f;
    static constexpr float ZFighting = 0.1f;

    // The process-wide defaults for 2D and 3D layers (main thread). Until the first size update
    // they hold identity view, look-at, projection and relative matrices, a zero default view, a
    // look-at distance of 10, and clip planes and field of view 0 (2D) or 10000, 0.01, 46 (3D).
    static CameraMatrices default2DMatrices;
    static CameraMatrices default3DMatrices;

    // The defaults for a project (full frame) size.
    //  2D: view and defalutView diag(1, 1, -1, 1); lookAt zero; orthographic projection of
    //      [-w/2, w/2] x [-h/2, h/2] with near 10000 and far -10000; far 10000, near 0.01, fov 0.
    //  3D: view and defalutView GetViewMatrix(0, 0, 46, size); lookAt GetLookAtMatrix(d, 0, 0, 46,
    //      size); perspective 46 degrees, aspect w / h, 0.01 .. 10000; position (0, 0, d).
    // Both: relativeCameraTransformMatrix identity, lookAtDistance d = GetLookAtDistance(46, size).
    static CameraMatrices Build2DDefault(const orvik::Vector2& fullFrameSize);
    static CameraMatrices Build3DDefault(const orvik::Vector2& fullFrameSize);
    // Replaces both defaults whole for the project size; the layer renderer calls it at every
    // size update.
    static void UpdateDefaultMatrices(const orvik::Vector2& fullFrameSize);
};
