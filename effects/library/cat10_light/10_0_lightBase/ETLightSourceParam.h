#pragma once
// LightSourceParam: one light element of the lens-light effects, a plain value record. A light
// source takes it field by field into its parameters (ETEffect_10_3_3_lightSource's
// SetupLightSourceParam); each field feeds the shader parameter of the same name with a leading
// underscore.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

struct LightSourceParam {
    orvik::Color Color;           // light colour
    orvik::Color GlowColors;      // colour handed to the compositing pass
    double Brightness = 0;        // brightness
    double Brightness0 = 0;       // brightness of the element
    orvik::Vector4 Offset;        // shift of the light point
    std::int32_t Type = 0;        // colour mode: 0 single colour, 1 spectrum
    double Angle = 0;             // direction of the light axis in degrees
    double Length = 0;            // length of the light axis
    double Density = 0;           // spectrum density
    double Phase = 0;             // spectrum phase
    double Distance = 0;          // how far the light point is drawn back toward the centre (0..1)
    std::int32_t ShowPoint = 0;   // 1 shows the handle points
    orvik::Vector4 Anchor;        // centre of the light axis (0..1 texture space)
    orvik::Vector4 Stretch;       // x and y stretch of the light shape
    std::int32_t Mode = 0;        // compositing mode
    double Scale = 0;             // size of the light shape
};

}  // namespace ET
