#include <gtest/gtest.h>

#include "TestMath.h"
#include "project/transform/CameraMatrices.h"

namespace camera_matrices_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using testmath::Near;

namespace {

// Normalised device coordinates of a world point.
Vector3 Ndc(const CameraMatrices& camera, const Vector3& p) {
    const Vector4 clip = camera.projection * (camera.view * Vector4(p, 1.0f));
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

}  // namespace

TEST(CameraMatrix, LookAtDistanceFillsTheHeight) {
    EXPECT_NEAR(CameraMatrix::GetLookAtDistance(46, {1920, 1080}), -1272.16f, 0.01f);
    EXPECT_NEAR(CameraMatrix::GetLookAtDistance(46, {1080, 1920}), -2261.62f, 0.01f);
    // Only the height counts.
    EXPECT_FLOAT_EQ(CameraMatrix::GetLookAtDistance(46, {1, 1080}), CameraMatrix::GetLookAtDistance(46, {5000, 1080}));
}

TEST(CameraMatrices, DefaultsBeforeAndAfterSizeUpdate) {
    const CameraMatrices saved2D = CameraMatrices::default2DMatrices;
    const CameraMatrices saved3D = CameraMatrices::default3DMatrices;

    struct Initial {
        const CameraMatrices& m;
        float farPlane, nearPlane, fov;
    };
    for (const Initial& c : {Initial{saved2D, 0, 0, 0}, Initial{saved3D, 10000, 0.01f, 46}}) {
        EXPECT_TRUE(c.m.view.Equals(Matrix4x4::identity));
        EXPECT_TRUE(c.m.lookAt.Equals(Matrix4x4::identity));
        EXPECT_TRUE(c.m.projection.Equals(Matrix4x4::identity));
        EXPECT_TRUE(c.m.relativeCameraTransformMatrix.Equals(Matrix4x4::identity));
        EXPECT_TRUE(c.m.defalutView.Equals(Matrix4x4::zero));
        EXPECT_EQ(c.m.lookAtDistance, 10.0f);
        EXPECT_EQ(c.m.farPlane, c.farPlane);
        EXPECT_EQ(c.m.nearPlane, c.nearPlane);
        EXPECT_EQ(c.m.fov, c.fov);
        EXPECT_TRUE(c.m.position.Equals(Vector3::zero));
    }

    CameraMatrices::UpdateDefaultMatrices({1920, 1080});
    const float d = CameraMatrix::GetLookAtDistance(46, {1920, 1080});
    const CameraMatrices& m2 = CameraMatrices::default2DMatrices;
    const CameraMatrices& m3 = CameraMatrices::default3DMatrices;
    EXPECT_FLOAT_EQ(m2.lookAtDistance, d);
    EXPECT_FLOAT_EQ(m3.lookAtDistance, d);
    EXPECT_EQ(m2.fov, 0.0f);
    EXPECT_EQ(m3.fov, CameraMatrices::DefaultFOV);
    EXPECT_EQ(m2.farPlane, 10000.0f);
    EXPECT_EQ(m3.nearPlane, 0.01f);
    EXPECT_TRUE(Near(m3.position, {0, 0, d}));
    EXPECT_TRUE(m2.position.Equals(Vector3::zero));
    EXPECT_TRUE(m2.lookAt.Equals(Matrix4x4::zero));
    EXPECT_TRUE(m2.view.Equals(Matrix4x4::Scale({1, 1, -1})));
    EXPECT_TRUE(m2.defalutView.Equals(m2.view));
    EXPECT_TRUE(m3.defalutView.Equals(m3.view));
    EXPECT_TRUE(m3.relativeCameraTransformMatrix.Equals(Matrix4x4::identity));

    CameraMatrices::default2DMatrices = saved2D;
    CameraMatrices::default3DMatrices = saved3D;
}

// Both default cameras show the canvas plane z = 0 exactly: its corners land on the corners of the view.
TEST(CameraMatrices, DefaultCamerasFrameTheCanvas) {
    struct Case {
        Vector2 size;
        bool is3D;
    };
    for (const Case& c : {Case{{1920, 1080}, false}, Case{{1920, 1080}, true}, Case{{720, 1280}, true},
                          Case{{64, 64}, false}}) {
        const CameraMatrices cam = c.is3D ? CameraMatrices::Build3DDefault(c.size) : CameraMatrices::Build2DDefault(c.size);
        const float w = c.size.x, h = c.size.y;
        const Vector3 topRight = Ndc(cam, {w / 2, h / 2, 0});
        const Vector3 bottomLeft = Ndc(cam, {-w / 2, -h / 2, 0});
        const Vector3 centre = Ndc(cam, {0, 0, 0});
        EXPECT_TRUE(Near(Vector2(topRight.x, topRight.y), {1, 1}, 1e-4f)) << c.size << " 3D " << c.is3D;
        EXPECT_TRUE(Near(Vector2(bottomLeft.x, bottomLeft.y), {-1, -1}, 1e-4f)) << c.size << " 3D " << c.is3D;
        EXPECT_TRUE(Near(Vector2(centre.x, centre.y), {0, 0}, 1e-5f));
        EXPECT_GT(centre.z, -1.0f);
        EXPECT_LT(centre.z, 1.0f);
    }
    // The perspective camera sees nearer points (negative z, towards the camera) larger; the 2D
    // camera does not.
    const CameraMatrices cam3 = CameraMatrices::Build3DDefault({1920, 1080});
    EXPECT_GT(Ndc(cam3, {960, 540, -300}).x, 1.1f);
    const CameraMatrices cam2 = CameraMatrices::Build2DDefault({1920, 1080});
    EXPECT_NEAR(Ndc(cam2, {960, 540, -300}).x, 1.0f, 1e-5f);
}

TEST(CameraMatrix, ViewAndLookAtPlacement) {
    const Vector2 viewport(1920, 1080);
    const float d = CameraMatrix::GetLookAtDistance(46, viewport);
    // The look-at camera at distance d sits at z = 2d before the inversion.
    const Matrix4x4 lookAt = CameraMatrix::GetLookAtMatrix(d, Vector3::zero, Vector3::zero, 46, viewport);
    EXPECT_TRUE(Near(lookAt.inverse().GetColumn(3).xyz(), {0, 0, 2 * d}, 0.01f));

    // A moved and turned view camera: its own position goes to the view origin and a point ahead
    // of it (along its rotated +z) lies on the view's -z axis.
    const Vector3 position(10, 20, 30);
    const Vector3 angles(0, 90, 0);
    const Matrix4x4 view = CameraMatrix::GetViewMatrix(position, angles, 46, viewport);
    const Vector3 eye(10, 20, 30 + d);
    EXPECT_TRUE(Near(view.MultiplyPoint(eye), Vector3::zero, 1e-2f));
    // Turning +90 about y takes forward (+z) to +x.
    EXPECT_TRUE(Near(view.MultiplyPoint(eye + Vector3(100, 0, 0)), {0, 0, -100}, 1e-2f));

    // The look-at camera orbits its point: turned 90 about y it sits on the -x side at distance 2|d|.
    const Matrix4x4 orbit = CameraMatrix::GetLookAtMatrix(d, {5, 0, 0}, angles, 46, viewport);
    EXPECT_TRUE(Near(orbit.inverse().GetColumn(3).xyz(), {5 + 2 * d, 0, 0}, 0.05f));
}

TEST(CameraMatrix, RelativeMatricesApplyYThenXThenZ) {
    // T(0, 0, 5) * Rz * Rx * Ry: with (90, 90, 0) forward turns to +x about y first, which the x
    // turn leaves alone. The Euler order (z first) would give (0, -1, 0) instead.
    const Matrix4x4 rel = CameraMatrix::GetRelativeLookAtMatrix(5, {90, 90, 0});
    EXPECT_TRUE(Near(rel.MultiplyPoint({0, 0, 1}), {1, 0, 5}, 1e-5f));
    EXPECT_TRUE(Near(CameraMatrix::GetRelativeLookAtMatrix(5, {0, 0, 90}).MultiplyPoint({1, 0, 0}), {0, 1, 5}, 1e-5f));

    const Vector2 viewport(1920, 1080);
    EXPECT_TRUE(Near(CameraMatrix::GetRelativeViewMatrix(Vector3::zero, Vector3::zero, 46, viewport), Matrix4x4::identity));
    EXPECT_TRUE(Near(CameraMatrix::GetRelativeViewMatrix({1, 2, 3}, Vector3::zero, 46, viewport).MultiplyPoint(Vector3::zero),
                     {1, 2, 3}, 1e-3f));
    // The turn is about the default camera's place (0, 0, L): that point stays, the canvas centre
    // swings round it.
    const float l = CameraMatrix::GetLookAtDistance(46, viewport);
    const Matrix4x4 turned = CameraMatrix::GetRelativeViewMatrix(Vector3::zero, {90, 0, 0}, 46, viewport);
    EXPECT_TRUE(Near(turned.MultiplyPoint({0, 0, l}), {0, 0, l}, 1e-2f));
    EXPECT_TRUE(Near(turned.MultiplyPoint(Vector3::zero), {0, l, l}, 1e-2f));
}

}  // namespace camera_matrices_test
