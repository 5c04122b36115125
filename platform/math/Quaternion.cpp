/*
 * Builds rotations from angles, axes, directions and bases, reads angles back, and interpolates
 * between rotations. LookRotation derives three axes and hands them to FromBasis, falling back to
 * FromToRotation when the up vector is of no use; that in turn uses AngleAxis for opposite
 * directions. Many results pass through Normalize, which replaces degenerate or non-finite input
 * with identity. Trigonometry is mostly done in double and narrowed on return.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace orvik {
namespace {

struct QuatD {
    double x, y, z, w;
};

// Same order as Quaternion's operator*: b's rotation applies first, then a's.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// fmod keeps the sign of its input, so -90 stays -90 until 360 is added, giving 270. A tiny
// negative such as -1e-10 becomes just under 360 in double but rounds to 360.0f, hence the second
// test that keeps the result below 360.
float WrapDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const QuatD qx{std::sin(hx), 0, 0, std::cos(hx)};
    const QuatD qy{0, std::sin(hy), 0, std::cos(hy)};
    const QuatD qz{0, 0, std::sin(hz), std::cos(hz)};
    const QuatD q = Mul(Mul(qy, qx), qz);  // z first, then x, then y
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Vector3 Quaternion::eulerAngles() const {
    const double n = double(x) * x + double(y) * y + double(z) * z + double(w) * w;
    if (n <= 0.0) return {};
    // Dividing by the squared norm gives a proper rotation matrix even when the quaternion is not
    // of unit length.
    const double s = 2.0 / n;
    const double qx = x, qy = y, qz = z, qw = w;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qw * qy);
    const double m10 = s * (qx * qy + qw * qz);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qw * qx);
    const double m20 = s * (qx * qz - qw * qy);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);
    const double cx = std::hypot(m10, m11);  // |cos(x)|
    // m12 is -sin(x) and cx is not negative, so x comes out between -90 and 90 before wrapping.
    // Angles beyond that return as an equivalent triple: Euler(100, 0, 0) reads back as about (80,
    // 180, 180).
    const double ax = std::atan2(-m12, cx);
    double ay, az;
    // m02, m22, m10 and m11 all carry a factor cos(x), so near the poles both atan2 calls would
    // work on rounding noise.
    if (cx > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {  // looking straight up or down: z and y turn about the same axis
        az = 0.0;
        ay = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-12) return identity;
    const double h = angleDeg * kDeg2Rad * 0.5;
    // Dividing by len here normalises the axis: 90 degrees about (0, 2, 0) gives s = 0.3536 and y
    // = 0.7071.
    const double s = std::sin(h) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix columns r, u, f.
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    // The branches pick a component that is large enough to divide by. A positive trace makes s
    // greater than 2; otherwise the largest diagonal entry decides. A half turn about y has
    // diagonal (-1, 1, -1), so the m11 branch gets s = 4 and qy = 1.
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(std::max(0.0, 1.0 + m00 - m11 - m22)) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(std::max(0.0, 1.0 + m11 - m00 - m22)) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(std::max(0.0, 1.0 + m22 - m00 - m11)) * 2.0;
        // A NaN in m22 ends up here: the comparisons fail, and std::max(0.0, NaN) returns its
        // first argument, making s 0.
        if (s < 1e-12) return identity;  // not a rotation basis
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    // For opposite directions the cross product vanishes and so does 1 + d, so an axis
    // perpendicular to a is chosen instead. Crossing with right fails when a lies along x, where
    // up takes over.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle); their ratio is
    // tan(angle / 2), so normalising gives the half-angle quaternion without trigonometry. Forward
    // to right gives (0, 1, 0, 1), a 90 degree turn about y.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    // The threshold grows with the length of upwards, so a long up vector nearly parallel to f is
    // still caught.
    if (r.sqrMagnitude() < 1e-12f * std::max(1.0f, upwards.sqrMagnitude())) return FromToRotation(Vector3::forward, f);
    r = r.normalized();
    if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    // f and r are perpendicular unit vectors, so u needs no normalising.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as the same rotation, and the cap keeps rounding from
    // pushing acos out of its domain. The cutoff below reports angles under about 0.16 degrees as
    // 0.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return q;
    // Dividing by the squared norm makes q * Inverse(q) identity for non-unit input too: w = 2
    // gives 2 / 4 = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f || !std::isfinite(n)) return identity;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// A t outside [0, 1] extrapolates along the same arc. Halfway to a 90 degree turn, theta is 45
// degrees and both weights are sin(22.5) / sin(45) = 0.541.
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    double d = Dot(a, b);
    if (d < 0.0) {  // take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.9995) {  // nearly parallel: linear is exact enough and avoids dividing by sin ~ 0
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(std::min(d, 1.0));
        const double st = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / st;
        wb = std::sin(t * theta) / st;
    }
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b's sign keeps the blend on the shorter arc. Normalising restores unit length but
    // not constant angular speed, which Slerp provides.
    const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                      a.w + (s * b.w - a.w) * t});
}

}  // namespace orvik
