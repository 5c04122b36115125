#pragma once
// The light-axis arithmetic the two light bases share (family-internal).
#include <cmath>
#include <cstdint>
#include <numbers>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET::light_axis {

// An angle in degrees as the light elements keep it in the material: value x (-pi) / 180 + pi/2,
// so 0 degrees points along +y and 90 along +x.
inline double ConvertedAngle(double degrees) {
    return degrees * (-std::numbers::pi) / 180.0 + std::numbers::pi / 2.0;
}

// The transform with zero translation, unit scale and the rotation about z by degrees (the angle
// turned into radians in single precision with 0.017453292).
inline orvik::Matrix4x4 RotationZ(float degrees) {
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m(0, 0) = c;
    m(0, 1) = -s;
    m(1, 0) = s;
    m(1, 1) = c;
    return m;
}

// The far end and the light point of the axis through center (see calculateLightSource). The
// cosine and sine are taken in double precision; each product with a single is rounded to a
// single before it is added.
struct AxisPoints {
    orvik::Vector4 farEnd;
    orvik::Vector4 lightPoint;
};
inline AxisPoints Compute(const orvik::Vector4& center, double length, double angle, double distance,
                          const orvik::Vector4& offset) {
    const double c = std::cos(angle), s = std::sin(angle);
    const float L = static_cast<float>(length);
    AxisPoints p;
    p.farEnd = orvik::Vector4(center.x + static_cast<float>(c * L), center.y + static_cast<float>(s * L), 0, 0);
    const float k = L * (1.0f - static_cast<float>(distance));
    p.lightPoint = orvik::Vector4(offset.x + center.x + static_cast<float>(c * k),
                                  offset.y + center.y + static_cast<float>(s * k), center.z + offset.z,
                                  center.w + offset.w);
    return p;
}

// p mapped into the zone (x0, y0, x1, y1).
inline orvik::Vector4 IntoZone(const orvik::Vector4& zone, const orvik::Vector4& p) {
    return orvik::Vector4(zone.x + p.x * (zone.z - zone.x), zone.y + p.y * (zone.w - zone.y), p.z, p.w);
}

}  // namespace ET::light_axis
