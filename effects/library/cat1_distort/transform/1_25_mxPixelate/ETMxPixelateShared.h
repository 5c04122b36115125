#pragma once
// What the pixelate versions 1_25_0 … 1_25_2 share: their parameter rows and the base class that
// turns the integer "_Size" and "_Angle" into the floats the passes read and draws the pass of the
// cell shape. The versions differ only in the turn of a positive angle.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

// "_InputTex", "_Size", "_Stretch", "_Offset", "_Angle", "_Pattern", "_EdgeShape", the rows of
// every version.
ETEffectParamList ETMxPixelateRows();

class ETMxPixelateBase : public ETEffect {
public:
    // "_Angle": the float ±value / 180 x π (the sign of AngleSign); "_Size": the float value x 0.001,
    // both through ETEffect::SetupDoubleValue; every other key (so "_EdgeShape") as an integer.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // Hands (s x |x|, s x |y|, 0, 0), s the material's "_Size" and (x, y) its "_Stretch", to the
    // virtual SetupVector4Value under "_Stretch" (so the values must be applied again before the next
    // DoBlit), then draws the pass of the material's "_EdgeShape"; the given pass index is not used.
    // An "_EdgeShape" outside 0..4 (no such pass; a negative one would draw every pass) throws
    // std::out_of_range naming the value and draws nothing.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // +1: a positive angle turns the grid counter-clockwise; -1: clockwise.
    virtual double AngleSign() const = 0;

    // The arguments, in this order, to the virtual SetupUrlInputValue (empty name), this effect's
    // SetupIntegerValue, the virtual SetupVector4Value (twice), SetupIntegerValue, the virtual
    // SetupDoubleValue and SetupIntegerValue.
    void SetupPixelateParams(const TexturePtr& _InputTex, std::int32_t _Size, const orvik::Vector4& _Stretch,
                             const orvik::Vector4& _Offset, std::int32_t _Angle, double _Pattern,
                             std::int32_t _EdgeShape);
};

}  // namespace ET
