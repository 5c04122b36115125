#pragma once
// The radial gradients ("径向渐变", 5_26_0 and 5_26_1): "_ColorA" at a centre running out to
// "_ColorB", with size, stretch, turn, offset, softness ("柔和度"), inversion and a blend mode
// over the layer, all in the single pass of the shader.
//
//   5_26_0  measures the distance in texture space: on a layer that is not square the rings are
//           ellipses with the layer's aspect.
//   5_26_1  measures it in pixels (x scaled by width / height): the rings stay round. The two-pass
//           long shadow creates it as a child by key and sets it through SetupParams.
//
// Both draw the pass they are asked for through the base DoBlit; nothing is kept between renders
// beyond the material's properties.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

// What both versions do. Not registered under a key of its own.
class ETRadialGradientEffect : public ETEffect {
public:
    // "_Angle" v: "_Rotation" = ETEffectRVAdapter::BuildRotateInfo(v, 0, true) through
    // SetupVector4Value, and "_Angle" keeps v. "_Gradient" v: v * 0.099 + 1 below 0, else
    // v * 0.9 + 1 (the slider -10..0..10 becomes 0.01..1..10). Every other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Sets "_InputTex" (SetupUrlInputValue, texture name ""), "_ColorA", "_ColorB", "_Angle",
    // "_Size", "_Stretch", "_Offset", "_Opacity", "_Gradient", "_Reverse" and "_BlendMode", in
    // this order, through the virtual setters (so "_Angle" also yields "_Rotation" and
    // "_Gradient" is stored transformed).
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _ColorA, const orvik::Color& _ColorB,
                     double _Angle, double _Size, const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                     double _Opacity, double _Gradient, std::int32_t _Reverse, std::int32_t _BlendMode);
};

// The schema both versions share.
namespace radial_gradient {
ETEffectParamList Parameters();
}  // namespace radial_gradient

// Not final: tests log the setter calls of a subclass.
class ETEffect_5_26_0_RadialGradient : public ETRadialGradientEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETRadialGradientEffect)
};

class ETEffect_5_26_1_RadialGradient : public ETRadialGradientEffect {
public:
    ET_EFFECT_VARIANT_MEMBERS(ETRadialGradientEffect)
};

}  // namespace ET
