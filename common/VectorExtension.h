#pragma once
// VectorExtension: the size arithmetic the whole engine shares (fitting a size to a longest or
// shortest side, even sizes, float-to-integer sizes), swizzles and a few 2D geometry formulas.
//
// Sizes are 2D vectors whose x is the width and y the height. Arithmetic is single precision.
// Float-to-integer conversions expect values inside the 32-bit range; values outside saturate
// (NaN gives 0) rather than invoking undefined behaviour.
//
// Stateless; every operation may be called from any thread.
#include "platform/math/Vector.h"

class VectorExtension {
public:
    VectorExtension() = delete;

    // ---- Swizzles and conversions ------------------------------------------------------------
    static constexpr orvik::Vector2 xy(const orvik::Vector3& v) { return {v.x, v.y}; }
    static constexpr orvik::Vector2 xy(const orvik::Vector4& v) { return {v.x, v.y}; }
    static constexpr orvik::Vector2 zw(const orvik::Vector4& v) { return {v.z, v.w}; }
    static constexpr orvik::Vector3 xyz(const orvik::Vector4& v) { return {v.x, v.y, v.z}; }

    static constexpr orvik::Vector2 ToVectorFloat(const orvik::Vector2Int& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y)};
    }
    // roundOrFloor set: each component to the nearest integer, a fraction of exactly one half to
    // the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Clear: each component floored.
    static orvik::Vector2Int ToVectorInt(const orvik::Vector2& v, bool roundOrFloor);

    static constexpr float LargestElement(const orvik::Vector2& v) { return v.x > v.y ? v.x : v.y; }
    static constexpr int LargestElement(const orvik::Vector2Int& v) { return v.x > v.y ? v.x : v.y; }
    static constexpr float SmallestElement(const orvik::Vector2& v) { return v.x < v.y ? v.x : v.y; }
    static constexpr int SmallestElement(const orvik::Vector2Int& v) { return v.x < v.y ? v.x : v.y; }

    // Component-wise product.
    static constexpr orvik::Vector2 MultipliedBy(const orvik::Vector2& a, const orvik::Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }

    // ---- Size fitting ------------------------------------------------------------------------
    // The size scaled down so that its longer side is at most maxLength. A size with a zero side
    // (magnitude below 8 times the smallest positive float) is returned unchanged; a square larger
    // than maxLength becomes (maxLength, maxLength).
    static orvik::Vector2 SizeWithMaxSideLength(const orvik::Vector2& size, float maxLength);
    // SizeWithMaxSideLength, then each component truncated toward zero.
    static orvik::Vector2Int IntSizeWithMaxSideLength(const orvik::Vector2& size, float maxLength);
    // The size scaled up so that its shorter side is at least minLength (same zero rule).
    static orvik::Vector2 SizeWithMinSideLength(const orvik::Vector2& size, float minLength);
    // The size scaled so that its longer side equals fixedmaxLength exactly (no zero rule).
    static orvik::Vector2 SizeWithFixedMaxSideLength(const orvik::Vector2& size, float fixedmaxLength);
    // The size fitted into a square of side maxLength: unchanged while both sides are below
    // maxLength, otherwise the longer side becomes maxLength with the aspect kept.
    static orvik::Vector2 maxFitTo(const orvik::Vector2& size, float maxLength);
    // The same with the larger component of maxLength as the side.
    static orvik::Vector2 maxFitTo(const orvik::Vector2& size, const orvik::Vector2& maxLength);
    // The size scaled to fit inside fitTo with its aspect kept.
    static orvik::Vector2 bestFitTo(const orvik::Vector2& size, const orvik::Vector2& fitTo);
    // Each side made even by truncating division: 1081 -> 1080, -3 -> -2.
    static constexpr orvik::Vector2Int AdapterForEven(const orvik::Vector2Int& size) {
        return {(size.x / 2) * 2, (size.y / 2) * 2};
    }
    // Returns size unchanged; org and step are accepted for callers that pass them.
    static constexpr orvik::Vector2 FloorToRatio(const orvik::Vector2& size, const orvik::Vector2& /*org*/,
                                                 float /*step*/) {
        return size;
    }

    // ---- 2D geometry ---------------------------------------------------------------------------
    static float DistanceOfPoint(const orvik::Vector2& pointA, const orvik::Vector2& pointB);
    // Distance from originPoint to the infinite line through startVe2 and endVe2 (NaN when the
    // two line points coincide).
    static float DistanceOfSegDist(const orvik::Vector2& originPoint, const orvik::Vector2& startVe2,
                                   const orvik::Vector2& endVe2);
    // Angle between the vectors in radians (NaN when either is zero).
    static float AngleOfVector(const orvik::Vector2& orgv, const orvik::Vector2& otherv);
    // originPoint turned counter-clockwise about centerPoint by angle degrees.
    static orvik::Vector2 RotateWithPoint(const orvik::Vector2& originPoint, const orvik::Vector2& centerPoint,
                                          float angle);
};
