/*
 * Implements the size fitting, rounding and 2D geometry on plain float vectors, without shared
 * state. The fitting functions pick the side that limits the result, set it to the target length
 * and scale the other by the same ratio. The integer form runs the float fit first and converts
 * last, so the fraction is dropped only once.
 */
#include "common/VectorExtension.h"

#include <cmath>

#include "platform/math/Mathf.h"

using orvik::Mathf;
using orvik::Vector2;
using orvik::Vector2Int;

namespace {

// A side counts as zero when its magnitude is below 8 times the smallest positive float.
bool IsZeroSide(float v) { return std::fabs(v) < Mathf::Epsilon * 8.0f; }

int TruncateToInt(float v) {
    // Truncation toward zero with the saturating conversion of Mathf.
    return v < 0.0f ? Mathf::CeilToInt(v) : Mathf::FloorToInt(v);
}

}  // namespace

Vector2Int VectorExtension::ToVectorInt(const Vector2& v, bool roundOrFloor) {
    if (roundOrFloor) return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
    // Flooring goes toward negative infinity: -2.5 becomes -3, where TruncateToInt gives -2.
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}

// Only ever shrinks: 1920x1080 with a limit of 1000 gives 1000x562.5, which the integer form cuts
// to 1000x562. Equal sides take the second branch.
Vector2 VectorExtension::SizeWithMaxSideLength(const Vector2& size, float maxLength) {
    if (IsZeroSide(size.x) || IsZeroSide(size.y)) return size;
    if (size.x > size.y) {
        if (size.x > maxLength) return {maxLength, size.y * maxLength / size.x};
        return size;
    }
    if (size.y > maxLength) return {size.x * maxLength / size.y, maxLength};
    return size;
}

Vector2Int VectorExtension::IntSizeWithMaxSideLength(const Vector2& size, float maxLength) {
    const Vector2 s = SizeWithMaxSideLength(size, maxLength);
    return {TruncateToInt(s.x), TruncateToInt(s.y)};
}

Vector2 VectorExtension::SizeWithMinSideLength(const Vector2& size, float minLength) {
    // The shorter side is the divisor below, so a zero side has to leave before the scaling.
    if (IsZeroSide(size.x) || IsZeroSide(size.y)) return size;
    if (size.x < size.y) {
        if (size.x < minLength) return {minLength, size.y * (minLength / size.x)};
        return size;
    }
    // For 100x50 with a minimum of 80 the factor is 1.6, giving 160x80.
    if (size.y < minLength) return {size.x * (minLength / size.y), minLength};
    return size;
}

// Scales up as well as down: 50x100 with 200 becomes 100x200.
Vector2 VectorExtension::SizeWithFixedMaxSideLength(const Vector2& size, float fixedmaxLength) {
    if (size.x > size.y) return {fixedmaxLength, size.y * fixedmaxLength / size.x};
    return {size.x * fixedmaxLength / size.y, fixedmaxLength};
}

Vector2 VectorExtension::maxFitTo(const Vector2& size, float maxLength) {
    // Both sides must be strictly below the limit; a side equal to it goes through the scaling.
    if (size.x < maxLength && size.y < maxLength) return size;
    const float r = size.x / size.y;
    if (r < 1.0f) return {r * maxLength, maxLength};
    return {maxLength, (1.0f / r) * maxLength};
}

Vector2 VectorExtension::maxFitTo(const Vector2& size, const Vector2& maxLength) {
    return maxFitTo(size, LargestElement(maxLength));
}

Vector2 VectorExtension::bestFitTo(const Vector2& size, const Vector2& fitTo) {
    const float r = size.x / size.y;
    // A size relatively at least as wide as the box is limited by the box's width: 200x100 in
    // 100x100 gives 100x50. The negated test also sends a NaN ratio this way.
    if (!(r < fitTo.x / fitTo.y)) return {fitTo.x, fitTo.x * (1.0f / r)};
    return {fitTo.y * r, fitTo.y};
}

float VectorExtension::DistanceOfPoint(const Vector2& pointA, const Vector2& pointB) {
    return Vector2::Distance(pointA, pointB);
}

float VectorExtension::DistanceOfSegDist(const Vector2& p, const Vector2& s, const Vector2& e) {
    // Twice the signed area of the triangle p, s, e; dividing its magnitude by the length of s-e
    // leaves the height. For p (0,3), s (0,0), e (4,0) that is 12 / 4 = 3.
    const float numerator = s.y * e.x - s.x * e.y + p.x * (e.y - s.y) + p.y * (s.x - e.x);
    const float dy = e.y - s.y;
    const float dx = s.x - e.x;
    return std::fabs(numerator) / std::sqrt(dy * dy + dx * dx);
}

float VectorExtension::AngleOfVector(const Vector2& orgv, const Vector2& otherv) {
    return std::acos(Vector2::Dot(orgv, otherv) / (orgv.magnitude() * otherv.magnitude()));
}

Vector2 VectorExtension::RotateWithPoint(const Vector2& p, const Vector2& c, float angle) {
    const float a = angle / 180.0f * 3.1415927f;
    // Rotation works on the offset from c, which is added back at the end: (1,0) about the origin
    // by 90 degrees lands at about (0,1).
    const Vector2 d = p - c;
    const float cs = std::cos(a);
    const float sn = std::sin(a);
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}
