/*
 * Holds the base work shared by the guide shapes: it stores the mapping inputs and reports whether
 * they changed, projects 3D points to canvas coordinates and samples straight segments. A subclass
 * calls the base UpdateScreenMapping first and rebuilds its outlines from the stored members only
 * when that returns true.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "particles/ZRParticleShapeTypes.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

bool ZRParticleShapeData::UpdateScreenMapping(const Matrix4x4& mvp, const Vector2& canvasSize, float pointMultiplier,
                                              float coordScale, const Vector3& axisScale, float angle, float radius,
                                              float thick) {
    // Matrix4x4 and the vectors compare with a squared distance below 1e-10 (per column for
    // the matrix); the chain stops at the first difference.
    const bool same = mvp == mMvp && canvasSize == mCanvasSize && Equals(pointMultiplier, mPointMultiplier) &&
                      Equals(coordScale, mCoordScale) && axisScale == mAxisScale && Equals(angle, mAngle) &&
                      Equals(radius, mRadius) && Equals(thick, mThick);
    if (same) {
        dataChanged_ = false;
        return false;
    }
    // The inputs are stored only when a difference is found, so a slow drift is measured against
    // the last accepted values and adds up until it passes the tolerance.
    dataChanged_ = true;
    mMvp = mvp;
    mCanvasSize = canvasSize;
    mPointMultiplier = pointMultiplier;
    mCoordScale = coordScale;
    mAxisScale = axisScale;
    mAngle = angle;
    mRadius = radius;
    mThick = thick;
    return true;
}

Vector2 ZRParticleShapeData::WorldToScreenPoint(const Vector3& worldPos, const Matrix4x4& mvp,
                                                const Vector2& screenSize, bool& valid) {
    const Vector4 v = mvp * Vector4(worldPos, 1.0f);
    // Written as a negation so that a NaN w is refused too. (0, 0) is also the canvas centre, so a
    // caller needs the flag to tell the two apart.
    if (!(v.w > 0.0f)) {
        valid = false;
        return {0.0f, 0.0f};
    }
    const float nx = v.x / v.w;
    const float ny = v.y / v.w;
    // The limits are inclusive and depth is not tested. On an 800 x 600 canvas, (0.5, -1) is valid
    // and gives (200, -300); (1.5, 0) is invalid but still returns its position (600, 0).
    valid = std::fabs(nx) <= 1.0f && std::fabs(ny) <= 1.0f;
    return {screenSize.x * nx * 0.5f, screenSize.y * ny * 0.5f};
}

Vector2 ZRParticleShapeData::WorldToScreenPoint(const Vector3& worldPos, const Matrix4x4& mvp,
                                                const Vector2& screenSize) {
    bool valid = false;
    return WorldToScreenPoint(worldPos, mvp, screenSize, valid);
}

// Both ends are included: a count of 3 samples t = 0, 0.5 and 1.
std::vector<Vector3> ZRParticleShapeData::PaddingVertices(const Vector3& start, const Vector3& end, int paddingCount) {
    std::vector<Vector3> out;
    if (paddingCount <= 0) return out;
    out.reserve(static_cast<std::size_t>(paddingCount));
    const Vector3 d = end - start;
    for (int i = 0; i < paddingCount; ++i) {
        // A single point divides by zero: i / 0 for i = 0 is not a number, clamped here to 0.
        float t = paddingCount > 1 ? static_cast<float>(i) / static_cast<float>(paddingCount - 1) : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        out.push_back(start + d * t);
    }
    return out;
}

namespace {
// Rounds to the nearest integer, ties to even, and saturates to the 32-bit range.
std::int64_t RoundToInt32(float v) {
    const double r = std::nearbyint(static_cast<double>(v));
    if (std::isnan(r)) return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(r);
}
}  // namespace

// Compares at five decimals: 0.123456 and 0.123459 both become 12346 and count as equal.
bool ZRParticleShapeData::Equals(float a, float b) { return RoundToInt32(a * 100000.0f) == RoundToInt32(b * 100000.0f); }
