/*
 * Out-of-line matrix work: inversion, splitting a transform into rotation and scale, and building
 * placement and projection matrices. The determinant and the inverse share one set of 2x2 minors
 * computed in double, and results are narrowed to float at the end. Placement runs from Rotate
 * through TRS to LookAt, with the quaternion code choosing the axes; CameraViewMatrix then inverts
 * such a placement. Functions return new values and keep no state between calls.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace orvik {
namespace {

// Row-major double copy for the cofactor expansions.
struct M4d {
    double a[4][4];
    explicit M4d(const Matrix4x4& m) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) a[r][c] = m(r, c);
    }
};

// The s values are 2x2 minors of rows 0 and 1, the c values those of rows 2 and 3. Each s pairs
// with the c over the two remaining columns, so the indices add up to 5: s0 (columns 0, 1) goes
// with c5 (columns 2, 3). The signs in det() and inverse() depend on this numbering.
struct Minors {
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Minors(const double (&a)[4][4]) {
        s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }
    double det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

// Only the result is narrowed, so a tiny determinant can round to 0 here while inverse() still
// succeeds: a uniform 3D scale of 1e-16 has determinant 1e-48, below the float range but not the
// double range.
float Matrix4x4::determinant() const {
    const M4d d(*this);
    return static_cast<float>(Minors(d.a).det());
}

Matrix4x4 Matrix4x4::inverse() const {
    const M4d d(*this);
    const auto& a = d.a;
    const Minors k(a);
    const double det = k.det();
    if (det == 0.0 || !std::isfinite(det)) return zero;
    // The adjugate, already transposed: entry [row][c] is the cofactor of element (c, row), so
    // scaling by 1/det is all that remains.
    const double inv[4][4] = {
        {a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3, -a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3,
         a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3, -a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3},
        {-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1, a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1,
         -a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1, a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1},
        {a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0, -a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0,
         a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0, -a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0},
        {-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0, a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0,
         -a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0, a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0},
    };
    const double invDet = 1.0 / det;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            const double v = inv[row][c] * invDet;
            // The limit sits just under the largest float, so the cast below cannot overflow. One
            // bad element discards the whole result rather than returning a partly filled matrix.
            if (!std::isfinite(v) || std::fabs(v) > 3.4e38) return zero;
            r(row, c) = static_cast<float>(v);
        }
    return r;
}

// Exact comparison, unlike operator==; a matrix times its inverse may fail this through rounding
// alone.
bool Matrix4x4::isIdentity() const { return Equals(identity); }

// Column 0 is not read, so a mirrored matrix still yields a proper rotation; lossyScale() carries
// the mirroring as a negative x.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation(GetColumn(2).xyz(), GetColumn(1).xyz());
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude());
    const Vector3 c0 = GetColumn(0).xyz(), c1 = GetColumn(1).xyz(), c2 = GetColumn(2).xyz();
    // The triple product has the sign of the upper 3x3 determinant. A scale of (1, -1, 1)
    // therefore reads back as (-1, 1, 1), with rotation() supplying a half turn about z.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

bool Matrix4x4::ValidTRS() const {
    // This must come first: comparisons with NaN are false, so a NaN would slip through the
    // tolerance tests below.
    for (float v : m)
        if (!std::isfinite(v)) return false;
    if (std::fabs(m30()) > 1e-6f || std::fabs(m31()) > 1e-6f || std::fabs(m32()) > 1e-6f ||
        std::fabs(m33() - 1.0f) > 1e-6f)
        return false;
    const Vector3 c[3] = {GetColumn(0).xyz(), GetColumn(1).xyz(), GetColumn(2).xyz()};
    float len[3];
    for (int i = 0; i < 3; ++i) {
        len[i] = c[i].magnitude();
        if (len[i] < 1e-12f) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(Vector3::Dot(c[i], c[j])) > 1e-4f * len[i] * len[j]) return false;
    return true;
}

// Does not normalise q; a non-unit quaternion gives a matrix that is not a pure rotation.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m00() = 1 - (yy + zz); r.m01() = xy - wz;       r.m02() = xz + wy;
    r.m10() = xy + wz;       r.m11() = 1 - (xx + zz); r.m12() = yz - wx;
    r.m20() = xz - wy;       r.m21() = yz + wx;       r.m22() = 1 - (xx + yy);
    r.m33() = 1;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the columns equals multiplying by Scale(scale) on the right, so scale acts before
    // rotation. Row 3 keeps the (0, 0, 0, 1) set by Rotate.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m03() = pos.x;
    r.m13() = pos.y;
    r.m23() = pos.z;
    return r;
}

// With m32 = -1 and m33 left at 0, clip w is the distance in front of the camera. For near 1 and
// far 3, m22 = -2 and m23 = -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. Near and far
// must differ, and aspect must not be 0.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const double cot = 1.0 / std::tan(fovDeg * (3.14159265358979323846 / 180.0) * 0.5);
    const double dz = double(zNear) - double(zFar);
    Matrix4x4 r;
    r.m00() = static_cast<float>(cot / aspect);
    r.m11() = static_cast<float>(cot);
    r.m22() = static_cast<float>((double(zFar) + zNear) / dz);
    r.m23() = static_cast<float>(2.0 * zNear * zFar / dz);
    r.m32() = -1.0f;
    return r;
}

// Starts from identity so w stays 1 and depth is linear: near 1 and far 3 give z' = -z - 2, taking
// -1 to -1 and -3 to 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    r.m00() = 2.0f / (right - left);
    r.m11() = 2.0f / (top - bottom);
    r.m22() = -2.0f / (zFar - zNear);
    r.m03() = -(right + left) / (right - left);
    r.m13() = -(top + bottom) / (top - bottom);
    r.m23() = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When from equals to, the forward vector is zero and LookRotation returns identity, leaving
    // an unrotated placement at from.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::CameraViewMatrix(const Matrix4x4& cameraLocalToWorld) {
    // The flip is on the left so that it acts last, on camera-space coordinates: a point 5 units
    // ahead goes to z = 5, then to -5. A singular placement gives the zero matrix.
    return Scale({1.0f, 1.0f, -1.0f}) * cameraLocalToWorld.inverse();
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int r = 0; r < 4; ++r) {
        os << (r == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c) os << m(r, c) << (c < 3 ? "\t" : "");
        os << (r == 3 ? "]" : "\n");
    }
    return os;
}

}  // namespace orvik
