#pragma once
// 4x4 single-precision matrix acting on column vectors: in A * B, B applies first.
//
// Storage is column-major as GL expects it: element (row R, column C) is m[C * 4 + R], so
// `data()` can be handed to glUniformMatrix4fv with transpose = GL_FALSE. The accessor
// mRC() names row R, column C (m03() is the x translation).
//
// A default-constructed matrix is the ZERO matrix, as in the runtime; use Matrix4x4::identity.
//
// Camera conventions (as the runtime uses them with GL):
//  * World space is left-handed (y up, z forward). A camera's placement is an ordinary
//    TRS world matrix whose +z axis is its viewing direction.
//  * View space is right-handed with the camera looking down -z. The view matrix is the
//    inverse of the camera's world matrix with z negated: Scale(1, 1, -1) * world.inverse()
//    (CameraViewMatrix below).
//  * Perspective() and Ortho() map that view space to GL clip space (x, y, z in -1..1 after
//    the divide, near plane at z = -1).
#include <cmath>
#include <ostream>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace orvik {

struct Matrix4x4 {
    float m[16] = {};  // column-major: m[col * 4 + row]

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    float* data() { return m; }
    const float* data() const { return m; }

    // Element by row and column.
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    // Element by column-major index 0..15.
    constexpr float& operator[](int index) { return m[index]; }
    constexpr float operator[](int index) const { return m[index]; }

#define ORVIK_MATRIX_ELEMENT(R, C)                                      \
    constexpr float& m##R##C() { return m[(C) * 4 + (R)]; }             \
    constexpr float m##R##C() const { return m[(C) * 4 + (R)]; }
    ORVIK_MATRIX_ELEMENT(0, 0) ORVIK_MATRIX_ELEMENT(0, 1) ORVIK_MATRIX_ELEMENT(0, 2) ORVIK_MATRIX_ELEMENT(0, 3)
    ORVIK_MATRIX_ELEMENT(1, 0) ORVIK_MATRIX_ELEMENT(1, 1) ORVIK_MATRIX_ELEMENT(1, 2) ORVIK_MATRIX_ELEMENT(1, 3)
    ORVIK_MATRIX_ELEMENT(2, 0) ORVIK_MATRIX_ELEMENT(2, 1) ORVIK_MATRIX_ELEMENT(2, 2) ORVIK_MATRIX_ELEMENT(2, 3)
    ORVIK_MATRIX_ELEMENT(3, 0) ORVIK_MATRIX_ELEMENT(3, 1) ORVIK_MATRIX_ELEMENT(3, 2) ORVIK_MATRIX_ELEMENT(3, 3)
#undef ORVIK_MATRIX_ELEMENT

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) { m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w; }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r.m[c * 4 + row] = m[row] * b.m[c * 4] + m[4 + row] * b.m[c * 4 + 1] +
                                   m[8 + row] * b.m[c * 4 + 2] + m[12 + row] * b.m[c * 4 + 3];
        return r;
    }
    constexpr Vector4 operator*(const Vector4& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    // Full transform of the point (x, y, z, 1) followed by the divide by w (a w of 0 gives
    // infinities, as the runtime does).
    Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector4 r = *this * Vector4(p, 1.0f);
        const float inv = 1.0f / r.w;
        return {r.x * inv, r.y * inv, r.z * inv};
    }
    // Affine transform of a point: the bottom row is ignored, no divide.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transform of a direction: upper 3x3 only.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // General inverse (cofactors, computed in double). A singular matrix (determinant 0, or a
    // result that is not finite) gives the zero matrix, as in the runtime.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }
    float determinant() const;
    bool isIdentity() const;

    // Rotation part of a TRS matrix: the look rotation with forward = column 2 and up =
    // column 1 (so scale does not disturb it).
    Quaternion rotation() const;
    // Per-axis scale of a TRS matrix: the lengths of the first three columns; when the
    // upper 3x3 is mirrored (negative determinant) the x scale is negative, so that
    // TRS(GetColumn(3), rotation(), lossyScale()) reproduces the matrix.
    Vector3 lossyScale() const;
    // True when the matrix is a finite translation * rotation * scale: bottom row (0,0,0,1),
    // non-zero, mutually orthogonal upper columns (within 1e-4 relative).
    bool ValidTRS() const;

    bool Equals(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
    // Approximate, column by column with the vectors' rule.
    bool operator==(const Matrix4x4& o) const {
        return GetColumn(0) == o.GetColumn(0) && GetColumn(1) == o.GetColumn(1) &&
               GetColumn(2) == o.GetColumn(2) && GetColumn(3) == o.GetColumn(3);
    }
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    static Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 r = MakeIdentity();
        r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
        return r;
    }
    static Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z; r.m[15] = 1.0f;
        return r;
    }
    // Rotation matrix of a (unit) quaternion.
    static Matrix4x4 Rotate(const Quaternion& q);
    // Translate(pos) * Rotate(rot) * Scale(scale).
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    // GL perspective projection: vertical field of view in degrees, aspect = width / height.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // GL orthographic projection of the view-space box [l,r] x [b,t] x [-n,-f].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Placement (object-to-world) matrix of an object at `from` whose +z looks at `to`, with
    // x perpendicular to `up`: columns (right, up', forward, from). It is not a view matrix;
    // pass it to CameraViewMatrix for one.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // View matrix of a camera placed by `cameraLocalToWorld`: Scale(1,1,-1) * inverse.
    static Matrix4x4 CameraViewMatrix(const Matrix4x4& cameraLocalToWorld);

private:
    static constexpr Matrix4x4 MakeIdentity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity = Matrix4x4::MakeIdentity();
inline constexpr Matrix4x4 Matrix4x4::zero{};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace orvik
