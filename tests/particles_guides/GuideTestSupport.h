#pragma once
// Shared pieces of the guide tests: an input record with a neutral transform, point checks and
// simple matrices whose projections are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "particles/ZRParticleShapeTypes.h"
#include "platform/math/Matrix4x4.h"

namespace guides_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

// Identity view and projection, a system and shape transform that compose to the identity:
// the guide's model space is clip space, a point (x, y, z) lands at (w/2 x, h/2 y).
inline ZRShapeInputData NeutralInput(Vector2 canvas = Vector2(200.0f, 100.0f)) {
    ZRShapeInputData in;
    in.canvasSize = canvas;
    in.shapePosition = Vector3(0, 0, 0);
    in.shapeRotation = Vector3(0, 0, 0);
    in.shapeScale = Vector3(1, 1, 1);
    in.lookAt = Matrix4x4::identity;
    in.project = Matrix4x4::identity;
    in.ptCountMult = 1.0f;
    in.coordScale = 1.0f;
    in.axisScale = Vector3(1, 1, 1);
    in.angle = 0.0f;
    in.radius = 0.5f;
    in.thick = 1.0f;
    in.sptrPosition = Vector3(0, 0, 0);
    in.sptrRotation = Vector3(0, 0, 0);
    in.sptrScale = Vector3(1, 1, 1);
    return in;
}

// A 90-degree square perspective (near 0.1, far 100): a view-space point (x, y, z) in front of
// the camera (z < 0) has w = -z and lands at (x / -z, y / -z) in normalised coordinates.
inline Matrix4x4 PlainPerspective() { return Matrix4x4::Perspective(90.0f, 1.0f, 0.1f, 100.0f); }

inline void ExpectPoint(const Vector2& got, const Vector2& want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
}

inline void ExpectLine(const std::vector<Vector2>& got, const std::vector<Vector2>& want, const std::string& what,
                       float tol = 1e-3f) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) ExpectPoint(got[i], want[i], what + " point " + std::to_string(i), tol);
}

// Maps a model point by the identity on a w x h canvas: (w/2 x, h/2 y).
inline Vector2 OnCanvas(const Vector3& p, const Vector2& canvas) { return {canvas.x * 0.5f * p.x, canvas.y * 0.5f * p.y}; }

}  // namespace guides_test
