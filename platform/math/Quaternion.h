#pragma once
// Rotation quaternion (x, y, z imaginary, w real) with the runtime's conventions.
//
// Euler angles are in degrees and are applied about the fixed axes in the order z, then x,
// then y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward),
// which as a matrix acting on column vectors is Ry * Rx * Rz. In the left-handed frame
// (y up, z forward) a positive angle about y turns forward towards right, a positive angle
// about x turns forward towards down, and a positive angle about z turns right towards up.
//
// operator== is approximate as in the runtime: Dot(a, b) > 1 - 1e-6 (so q and -q, which
// are the same rotation, do NOT compare equal).
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vector.h"

namespace orvik {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Rotation from Euler angles in degrees, z then x then y (see the header comment).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    // The Euler angles (degrees) of this rotation in the same order, each in [0, 360).
    // At the poles (x = 90 or 270) the z angle is 0 and y carries the whole turn.
    Vector3 eulerAngles() const;

    // Rotation by angleDeg about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Rotation that maps forward (0,0,1) onto `forward` and up (0,1,0) as close as possible
    // onto `upwards`. Identity for a zero forward; when up is parallel to forward the
    // shortest rotation from (0,0,1) onto forward is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation whose matrix has these (orthonormal) columns.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Inverse rotation (conjugate divided by the squared norm); a zero quaternion stays zero.
    static Quaternion Inverse(const Quaternion& q);
    // Unit quaternion; identity when the norm is (near) zero.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    // Spherical interpolation along the shorter arc; t clamped to [0, 1] by Slerp.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalised linear interpolation along the shorter arc, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

    bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Composition: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates a vector (assumes a unit quaternion).
    constexpr Vector3 operator*(const Vector3& v) const {
        const float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        const float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
        const float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace orvik
