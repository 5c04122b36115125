#pragma once
// What the pixelate versions 1_25_0 … 1_25_2 share: their parameter rows and the base class that
// turns the integer "_Size" and "_Angle" into the floats the passes read and draws the pass of the
// cell shape. The versions differ only in the turn of a positive angle.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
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

// 1_25_0: the picture as a grid of flat cells of one of five shapes; a positive _Angle turns the
// grid counter-clockwise.
class ETMxPixelateCounterClockwise : public ETMxPixelateBase {
protected:
    double AngleSign() const override { return 1.0; }
};

// 1_25_1 and 1_25_2 (tuned for the composite look 9_18_2): the turn corrected, a positive _Angle
// turns the grid clockwise. Driven by composite looks through SetupParams.
class ETMxPixelateClockwise : public ETMxPixelateBase {
public:
    // Sets the parameters in argument order: the picture through the virtual SetupUrlInputValue
    // (empty name), _Size, _Angle and _EdgeShape through this effect's SetupIntegerValue (so
    // converted as there), _Stretch and _Offset through SetupVector4Value, _Pattern through
    // SetupDoubleValue. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Size, const orvik::Vector4& _Stretch,
                     const orvik::Vector4& _Offset, std::int32_t _Angle, double _Pattern, std::int32_t _EdgeShape) {
        SetupPixelateParams(_InputTex, _Size, _Stretch, _Offset, _Angle, _Pattern, _EdgeShape);
    }

protected:
    double AngleSign() const override { return -1.0; }
};

ET_EFFECT_VARIANT(ETEffect_1_25_0_mxPixelate, ETMxPixelateCounterClockwise);
ET_EFFECT_VARIANT(ETEffect_1_25_1_mxPixelate, ETMxPixelateClockwise);
ET_EFFECT_VARIANT(ETEffect_1_25_2_mxPixelate, ETMxPixelateClockwise);

}  // namespace ET
