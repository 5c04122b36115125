#pragma once
// What the soft glows 3_29_0, 3_29_1 and 3_29_2 share: their schemas and the Gaussian-blurred
// version's base. Each renders a blurred copy of the layer into a temporary with one child and
// lays it over the layer with pass 0 of its shader (soft_glow.glsl documents the math).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

namespace soft_glow {

// 3_29_0 and 3_29_1: _InputTex, _BlurSize (扩散 0..200), _Brightness, _Contrast, _Luma, _Color,
// _OpacityColor, _Opacity and _OpacityMask, every default 0 (the colour red).
ETEffectParamList GaussParameters();
// 3_29_2: the same keys with the defaults 10, 1, 0.2, 0.5, red, 0.25, 1, 0, and last _Top
// (提速方案: 0 双重模糊, 1 快高斯, default 1).
ETEffectParamList FastParameters();

}  // namespace soft_glow

// 3_29_0 and 3_29_1: a 0..200 Gaussian child (created by key on first use) blurs the input in
// both directions into a temporary of the output's size.
class ETSoftGlowGaussBase : public ETEffect {
public:
    // _BlurSize goes to the blur child as its _Intensity (through the child's own setter, which maps
    // the 0..200 strength), not to this material; every other key to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The blur child, cached under its key.
    std::shared_ptr<ETEffect> blurEffect();

protected:
    // The blur child's key.
    virtual const char* BlurKey() const = 0;

    // The input I (required), the blur child (input I, _Mode `mode`) into a temporary T, then pass
    // 0 into the output with T on _InputTex and I on _InputTexGlow, or the other way round when
    // `glowOnGlowSlot`. Rendered.
    ETRenderStatus RenderGlow(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext,
                              std::int32_t mode, bool glowOnGlowSlot);
};

}  // namespace ET
