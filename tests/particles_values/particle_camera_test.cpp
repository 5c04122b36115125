// The particle camera and quad utilities, against matrices and sizes worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "particles/Ext.h"
#include "particles/HyCamera.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace particle_camera_test {
namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

constexpr float kTol = 1e-3f;

void ExpectNear(const Vector4& v, float x, float y, float z, float w, const char* what) {
    EXPECT_NEAR(v.x, x, kTol) << what;
    EXPECT_NEAR(v.y, y, kTol) << what;
    EXPECT_NEAR(v.z, z, kTol) << what;
    EXPECT_NEAR(v.w, w, kTol) << what;
}

Vector4 Point(float x, float y, float z) { return Vector4(x, y, z, 1.0f); }

TEST(ParticleExt, FittingASizeInsideATargetKeepsItsAspect) {
    struct Case {
        Vector2 current, target;
        bool normalize;
        Vector2 expected;
    };
    const Case cases[] = {
        {{100, 50}, {200, 200}, true, {1.0f, 0.5f}},
        {{50, 100}, {200, 200}, false, {100, 200}},
        {{50, 100}, {200, 200}, true, {0.5f, 1.0f}},
        {{1920, 1080}, {1080, 1920}, false, {1080, 607.5f}},
        {{400, 400}, {300, 100}, false, {100, 100}},
    };
    for (const auto& c : cases) {
        const Vector2 r = Ext::CalculateMinSizeWithTargetSize(c.current, c.target, c.normalize);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
    }
}

TEST(ParticleExt, TheQuadIsTheUnitSquareAndIsMadeOnceForDrawing) {
    const auto quad = Ext::CreateQuadMesh();
    EXPECT_EQ(quad->name(), "quad");
    const std::vector<Vector3> vertices{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    const std::vector<Vector2> uvs{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_EQ(quad->vertices(), vertices);
    EXPECT_EQ(quad->uv(), uvs);
    EXPECT_EQ(quad->GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(quad->normals().size(), 4u);
    for (const auto& n : quad->normals()) EXPECT_NEAR(std::fabs(n.z), 1.0f, 1e-5f);

    auto material = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find("Render3D/NormalRender"));
    orvik::gpu::CommandBuffer list("quad draws");
    Ext::DrawQuad(list, Matrix4x4::identity, material, nullptr);
    const auto first = Ext::QuadMesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->vertices(), vertices);
    Ext::DrawQuad(list, Matrix4x4::identity, material, nullptr);
    EXPECT_EQ(Ext::QuadMesh(), first);
    EXPECT_EQ(list.sizeInCommands(), 2u);
}

TEST(ParticleCamera, LookAtDistanceFillsTheViewportHeight) {
    struct Case {
        float fov;
        Vector2 viewport;
        float expected;
    };
    const Case cases[] = {
        {90, {123, 200}, -100.0f},
        {90, {0, 1080}, -540.0f},
        {60, {100, 100}, -50.0f * std::sqrt(3.0f)},  // tan 30 = 1 / sqrt 3
    };
    for (const auto& c : cases) EXPECT_NEAR(HyCamera::GetLookAtDistance(c.fov, c.viewport), c.expected, 1e-3f);
}

// The default camera (position and rotation 0, fov 90, 200 x 200) sits 100 in front of the canvas:
// the canvas centre is 100 ahead of it and the canvas corners are the corners of the view.
TEST(ParticleCamera, TheDefaultCameraSeesTheCanvasExactly) {
    const auto [view, projection] =
        HyCamera::GetRenderMatrix({200, 200}, Vector3(0, 0, 0), Vector3(0, 0, 0), 90.0f, 1.0f, 1000.0f);
    ExpectNear(view * Point(0, 0, 0), 0, 0, -100, 1, "canvas centre in view space");
    ExpectNear(view * Point(100, 100, 0), 100, 100, -100, 1, "canvas corner in view space");
    const Vector4 corner = projection * (view * Point(100, 100, 0));
    EXPECT_NEAR(corner.x / corner.w, 1.0f, kTol);
    EXPECT_NEAR(corner.y / corner.w, 1.0f, kTol);
    const Vector4 left = projection * (view * Point(-100, -50, 0));
    EXPECT_NEAR(left.x / left.w, -1.0f, kTol);
    EXPECT_NEAR(left.y / left.w, -0.5f, kTol);

    // Moved by (10, 0, 0): the canvas point (10, 0, 0) is now straight ahead.
    const Matrix4x4 moved = HyCamera::GetViewMatrix({10, 0, 0}, {0, 0, 0}, 90.0f, {200, 200});
    ExpectNear(moved * Point(10, 0, 0), 0, 0, -100, 1, "moved camera");
}

// The far plane enters the perspective negated: with n = 1 and f = 3 the depth row is
// ((n - f) / (n + f), -2 f n / (n + f)) = (-0.5, -1.5).
TEST(ParticleCamera, TheProjectionTakesTheFarPlaneNegated) {
    const Matrix4x4 p = HyCamera::GetProjectionMatrix(90.0f, 2.0f, 1.0f, 3.0f);
    ExpectNear(p.GetColumn(0), 0.5f, 0, 0, 0, "column 0");
    ExpectNear(p.GetColumn(1), 0, 1.0f, 0, 0, "column 1");
    ExpectNear(p.GetColumn(2), 0, 0, -0.5f, -1.0f, "column 2");
    ExpectNear(p.GetColumn(3), 0, 0, -1.5f, 0, "column 3");
}

// A camera orbiting (10, 20, 0), turned 90 degrees about y: it sits at (-90, 20, 0) looking along
// +x, its right axis is -z. So the point itself is 100 ahead, and (10, 20, -50) is 50 to the right.
TEST(ParticleCamera, LookAtMatrixOrbitsThePoint) {
    const Matrix4x4 straight = HyCamera::GetLookAtMatrix(50.0f, {0, 0, 0}, {0, 0, 0}, 90.0f, {200, 200});
    ExpectNear(straight * Point(0, 0, 0), 0, 0, -50, 1, "distance 50 beyond the filling distance -100");
    const Matrix4x4 turned = HyCamera::GetLookAtMatrix(0.0f, {10, 20, 0}, {0, 90, 0}, 90.0f, {200, 200});
    ExpectNear(turned * Point(10, 20, 0), 0, 0, -100, 1, "the orbited point");
    ExpectNear(turned * Point(10, 20, -50), 50, 0, -100, 1, "a point on the camera's right");
    ExpectNear(turned * Point(-90, 20, 0), 0, 0, 0, 1, "the camera itself");
}

// A 100 x 50 picture fitted into a 200 x 200 canvas is 200 x 100; scaled by (2, 3) -> (400, 300).
TEST(ParticleCamera, ModelMatrixScalesByTheFittedSize) {
    const Matrix4x4 m = HyCamera::GetModelMatrix({100, 50}, {200, 200}, {1, 2, 3}, {0, 0, 0}, {2, 3, 4});
    ExpectNear(m.GetColumn(0), 400, 0, 0, 0, "x axis");
    ExpectNear(m.GetColumn(1), 0, 300, 0, 0, "y axis");
    ExpectNear(m.GetColumn(2), 0, 0, 1, 0, "z axis keeps scale 1");
    ExpectNear(m.GetColumn(3), 1, 2, 3, 1, "position");
    // Turned 90 degrees about z: the x axis points along +y.
    const Matrix4x4 r = HyCamera::GetModelMatrix({100, 50}, {200, 200}, {0, 0, 0}, {0, 0, 90}, {1, 1, 1});
    ExpectNear(r.GetColumn(0), 0, 200, 0, 0, "turned x axis");
}

}  // namespace
}  // namespace particle_camera_test
