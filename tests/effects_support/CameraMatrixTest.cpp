// The mesh effects' camera: distances, where the plane z = 0 lands, the mirrored front view, the
// projection, and the orbit helpers, against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/support/CameraMatrixCOPY.h"

namespace camera_matrix_test {
namespace {

using ET::CameraMatrixCOPY;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

// D(46, h = 1080) = 540 / tan(23 degrees) = 540 / 0.424474816 = 1272.1549...
constexpr double kD1080 = 1272.16;

void ExpectPoint(const Vector3& actual, const Vector3& expected, double tol, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

TEST(CameraMatrix, LookAtDistanceIsMinusTheFillingDistance) {
    EXPECT_NEAR(CameraMatrixCOPY::GetLookAtDistance(46, Vector2(1920, 1080)), -kD1080, 0.01);
    EXPECT_NEAR(CameraMatrixCOPY::Distance(46, Vector2(1920, 1080)), kD1080, 0.01);
    // Only the height counts; 90 degrees: tan 45 = 1, the distance is half the height.
    EXPECT_FLOAT_EQ(CameraMatrixCOPY::GetLookAtDistance(46, Vector2(7, 1080)),
                    CameraMatrixCOPY::GetLookAtDistance(46, Vector2(1920, 1080)));
    EXPECT_NEAR(CameraMatrixCOPY::GetLookAtDistance(90, Vector2(10, 200)), -100.0, 1e-3);
}

TEST(CameraMatrix, ViewAtZeroPutsThePlaneAtMinusD) {
    const Matrix4x4 view = CameraMatrixCOPY::GetViewMatrix(Vector3(0, 0, 0), Vector3(0, 0, 0), 46, Vector2(1920, 1080));
    ExpectPoint(view.MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(0, 0, -kD1080), 0.01, "origin");
    ExpectPoint(view.MultiplyPoint3x4(Vector3(960, 540, 0)), Vector3(960, 540, -kD1080), 0.01, "corner");
    // With the projection the rectangle of the viewport's size fills clip space exactly.
    const Matrix4x4 proj = CameraMatrixCOPY::GetProjectionMatrix(46, 1920.0f / 1080.0f, 0.001f, 10000);
    const Vector3 ndc = (proj * view).MultiplyPoint(Vector3(960, 540, 0));
    EXPECT_NEAR(ndc.x, 1.0, 1e-4);
    EXPECT_NEAR(ndc.y, 1.0, 1e-4);
    const Vector3 ndc2 = (proj * view).MultiplyPoint(Vector3(-960, -540, 0));
    EXPECT_NEAR(ndc2.x, -1.0, 1e-4);
    EXPECT_NEAR(ndc2.y, -1.0, 1e-4);
}

TEST(CameraMatrix, FrontViewMirrorsDepth) {
    const Vector2 vp(1920, 1080);
    const Matrix4x4 front = CameraMatrixCOPY::GetFrontViewMatrix(Vector3(0, 0, 0), Vector3(0, 0, 0), 46, vp);
    const Matrix4x4 view = CameraMatrixCOPY::GetViewMatrix(Vector3(0, 0, 0), Vector3(0, 0, 0), 46, vp);
    // The translation by (0, 0, -D).
    Matrix4x4 t = Matrix4x4::identity;
    t.m23() = static_cast<float>(-kD1080);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(front[i], t[i], 0.01) << i;
    ExpectPoint(front.MultiplyPoint3x4(Vector3(30, -40, 0)), view.MultiplyPoint3x4(Vector3(30, -40, 0)), 0.01, "plane");
    EXPECT_NEAR(front.MultiplyPoint3x4(Vector3(0, 0, 10)).z, -kD1080 + 10, 0.01);
    EXPECT_NEAR(view.MultiplyPoint3x4(Vector3(0, 0, 10)).z, -kD1080 - 10, 0.01);
}

TEST(CameraMatrix, ViewAtAPositionCentresThatPoint) {
    // The traces' camera: position (w/2, h/2, 0) for a 100 x 60 picture sees (0, 0)..(100, 60).
    const Matrix4x4 view = CameraMatrixCOPY::GetViewMatrix(Vector3(50, 30, 0), Vector3(0, 0, 0), 46, Vector2(100, 60));
    const Matrix4x4 proj = CameraMatrixCOPY::GetProjectionMatrix(46, 100.0f / 60.0f, 0.001f, 10000);
    const Vector3 a = (proj * view).MultiplyPoint(Vector3(0, 0, 0));
    const Vector3 b = (proj * view).MultiplyPoint(Vector3(100, 60, 0));
    EXPECT_NEAR(a.x, -1.0, 1e-4);
    EXPECT_NEAR(a.y, -1.0, 1e-4);
    EXPECT_NEAR(b.x, 1.0, 1e-4);
    EXPECT_NEAR(b.y, 1.0, 1e-4);
}

TEST(CameraMatrix, ProjectionIsTheGlPerspective) {
    // fov 90: cot 45 = 1; aspect 2; near 1, far 3: m22 = -4/2 = -2, m23 = -2*3*1/2 = -3.
    const Matrix4x4 p = CameraMatrixCOPY::GetProjectionMatrix(90, 2, 1, 3);
    const float expected[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};  // column-major
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(p[i], expected[i], 1e-6) << i;
}

TEST(CameraMatrix, EulerTurnsAboutZThenXThenY) {
    // E(90, 0, 90) = Rx(90) * Rz(90): x -> y under Rz, then y -> z under Rx.
    const Matrix4x4 e = CameraMatrixCOPY::Euler(Vector3(90, 0, 90));
    ExpectPoint(e.MultiplyVector(Vector3(1, 0, 0)), Vector3(0, 0, 1), 1e-5, "x axis");
    // Rotations about one axis: the usual matrices.
    ExpectPoint(CameraMatrixCOPY::RotateX(90).MultiplyVector(Vector3(0, 1, 0)), Vector3(0, 0, 1), 1e-5, "Rx");
    ExpectPoint(CameraMatrixCOPY::RotateY(90).MultiplyVector(Vector3(0, 0, 1)), Vector3(1, 0, 0), 1e-5, "Ry");
    ExpectPoint(CameraMatrixCOPY::RotateZ(90).MultiplyVector(Vector3(1, 0, 0)), Vector3(0, 1, 0), 1e-5, "Rz");
}

TEST(CameraMatrix, OrbitHelpers) {
    const Vector2 vp(100, 200);  // D(90) = 100
    // Relative look-at with no turn: a translation by the distance.
    const Matrix4x4 rel = CameraMatrixCOPY::GetRelativeLookAtMatrix(5, Vector3(0, 0, 0));
    ExpectPoint(rel.MultiplyPoint3x4(Vector3(1, 2, 3)), Vector3(1, 2, 8), 1e-5, "relative look-at");
    // Relative view with no turn: T(0,0,L) T(p) T(0,0,-L) = T(p).
    const Matrix4x4 rv = CameraMatrixCOPY::GetRelativeViewMatrix(Vector3(3, 4, 5), Vector3(0, 0, 0), 90, vp);
    ExpectPoint(rv.MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(3, 4, 5), 1e-4, "relative view");
    // Relative view turned 90 degrees about z: the position turns about the axis through (0,0,L).
    const Matrix4x4 rz = CameraMatrixCOPY::GetRelativeViewMatrix(Vector3(1, 0, 0), Vector3(0, 0, 90), 90, vp);
    ExpectPoint(rz.MultiplyPoint3x4(Vector3(0, 0, 0)), Vector3(0, 1, 0), 1e-4, "turned");
    // Look-at at distance 0 about the origin without a turn is the plain view matrix.
    const Matrix4x4 la = CameraMatrixCOPY::GetLookAtMatrix(0, Vector3(0, 0, 0), Vector3(0, 0, 0), 90, vp);
    const Matrix4x4 v = CameraMatrixCOPY::GetViewMatrix(Vector3(0, 0, 0), Vector3(0, 0, 0), 90, vp);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(la[i], v[i], 1e-4) << i;
    // Distance 40 moves the camera 40 closer: the plane lands at -(100 - 40).
    const Matrix4x4 la40 = CameraMatrixCOPY::GetLookAtMatrix(40, Vector3(0, 0, 0), Vector3(0, 0, 0), 90, vp);
    EXPECT_NEAR(la40.MultiplyPoint3x4(Vector3(0, 0, 0)).z, -60.0, 1e-3);
}

}  // namespace
}  // namespace camera_matrix_test
